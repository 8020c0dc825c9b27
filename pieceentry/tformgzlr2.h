#pragma once

#include "pieceentry/entryscreen.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ButtonEdit;
class DateEdit;
class ListGridView;

// "计件工资录入方式1": one employee per sheet; each row a model, a process and a quantity. The second tab lists the
// saved piece-wage records.
class TFormgzlr2 : public EntryScreen
{
    Q_OBJECT
public:
    explicit TFormgzlr2(QWidget *parent = nullptr);

    // Sheet tab.
    ButtonEdit *Edit1;
    QLineEdit *Edit10;
    QLineEdit *Edit11;
    ButtonEdit *Edit3;
    // The query tab's filters and list, as savedRecords holds them.
    QLineEdit *Edit6;
    QLineEdit *Edit7;
    QComboBox *ComboBox3;
    QLineEdit *Edit9;
    QComboBox *ComboBox2;
    QLineEdit *Edit2;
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

private:
    void BitBtn6Click();
    bool saveChecks() override;
    bool gridReady() override;
    bool readyToPostOnLeave() const override;

    void modelLookup();
    void processLookup();
    void fillProcess(Dataset *process);
};
