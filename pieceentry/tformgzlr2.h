#pragma once

#include <QHash>
#include <QWidget>

#include "core/formshownonce.h"

#include "core/data/entrysheetscreen.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class ButtonEdit;
class DateEdit;
class ListGridView;
class PanelStatusBar;
class SheetGridView;

// "计件工资录入方式1": one employee per sheet; each row a model, a process and a quantity. The second tab lists the
// saved piece-wage records.
class TFormgzlr2 : public FormShownOnce<QWidget>, public EntrySheetScreen
{
    Q_OBJECT
public:
    explicit TFormgzlr2(QWidget *parent = nullptr);
    ~TFormgzlr2() override;

    // EntrySheetScreen
    int entryScreenId() const override { return 1; }
    QString headerText(const QString &component) const override;
    void focusSheetColumn(int position) override;
    bool confirmOverQuantity(const QString &line1, const QString &line2) override;

    QTabWidget *pg1;
    // Sheet tab.
    ButtonEdit *Edit1;
    QLineEdit *Edit10;
    QLineEdit *Edit11;
    ButtonEdit *Edit3;
    DateEdit *Edit4;
    QLineEdit *Edit5;
    QComboBox *ComboBox1;
    SheetGridView *DBGrid1;
    PanelStatusBar *sb2;
    QMenu *popsave;
    QAction *N1;
    QAction *N501;
    // Query tab.
    QLineEdit *Edit6;
    QLineEdit *Edit7;
    QComboBox *ComboBox3;
    QLineEdit *Edit9;
    QComboBox *ComboBox2;
    ButtonEdit *Edit2;
    DateEdit *Edit12;
    DateEdit *Edit13;
    ButtonEdit *Edit14;
    QRadioButton *rbb1;
    QRadioButton *rbb2;
    QRadioButton *rbb3;
    QRadioButton *rbb4;
    QPushButton *BitBtn4;
    ListGridView *DBGrid2;
    PanelStatusBar *sb1;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildSheetTab();
    QWidget *buildQueryTab();

    // Sheet tab.
    void FormShow() override;
    bool FormCloseQuery();
    void FormClose();
    void Edit1KeyPress();
    void BitBtn5Click();
    void Edit3KeyPress();
    void BitBtn6Click();
    void Edit4KeyPress();
    void spSkinButton1Click();
    void N1Click();
    void spSkinButton4Click();
    void spSkinButton5Click();
    void N501Click();
    void DBGrid1KeyPress(int column);
    void DBGrid1EditButtonClick(int column);
    void DBGrid1CellClick();
    void pg1Change(int index);
    // Query tab.
    void BitBtn4Click();
    void DBGrid2CellClick();
    void spSkinButton7Click();
    void spSkinButton8Click();
    void spSkinButton12Click();
    void BitBtn7Click();
    void BitBtn8Click();

    bool startChecks();
    bool orderChecks();
    void gridStep(int position);
    void modelLookup();
    void processLookup();
    void multiSelectProcesses();
    void clearProcessTicks(const QString &model);
    void acceptQuantity();
    bool postPendingRow();
    void clearHeader();

    QHash<QString, QWidget *> m_header;
    bool m_closed = false;
};

extern TFormgzlr2 *Formgzlr2;
