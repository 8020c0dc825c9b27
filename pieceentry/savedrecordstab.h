#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ButtonEdit;
class DateEdit;
class ListGridView;
class PanelStatusBar;

// What sets the saved-records tab of one entry screen apart from the others.
struct SavedRecordsOptions
{
    bool nameContains = false;  // else the name or initials start with the text
    bool prefixFilters = false; // process number and model start with the text; else they are equal
    QString orderLabel = QStringLiteral("合同/订单号");
    bool orderPicker = true; // the order filter has a ">>>" order picker (BitBtn7)
    QString dateFromName = QStringLiteral("Edit12");
    QString dateToName = QStringLiteral("Edit13");
    QString modelName = QStringLiteral("Edit14");
    QString modelButtonName = QStringLiteral("BitBtn8");
    QString modelLabel = QStringLiteral("型号/名称");
    QString modelTitle = QStringLiteral("型号/名称"); // title of the grid's hh column
    QString modelSort = QStringLiteral(" order by hh collate pinyin,gxbh,iid ");
    bool monthNote = true;       // "(月份为空，则查询所有月份数据)" beside the month box
    bool recordNumbers = true;   // the "序号" column shows the record number
    bool clearWages = true;      // "清除工资"
    bool hiddenDateEdit = false; // a hidden date edit Edit8, preset to today
};

// The tab "计件工资查询" of the entry screens: the saved piece-wage records (jjgzbak on qsgcx) listed under filters
// with their count and total, deleted one by one, exported, and one employee's month cleared.
class SavedRecordsTab : public QWidget
{
    Q_OBJECT
public:
    explicit SavedRecordsTab(const SavedRecordsOptions &options, QWidget *parent = nullptr);

    // Filters as the screen's show presets them: the current year and month, the department list refilled.
    void presets();

    QLineEdit *Edit6;
    QLineEdit *Edit7;
    QComboBox *ComboBox3;
    QLineEdit *Edit9;
    QComboBox *ComboBox2;
    QLineEdit *Edit2; // the order filter, a ButtonEdit when it has a picker
    DateEdit *dateFrom;
    DateEdit *dateTo;
    ButtonEdit *modelEdit;
    QLineEdit *Edit8 = nullptr;
    QRadioButton *rbb1;
    QRadioButton *rbb2;
    QRadioButton *rbb3;
    QRadioButton *rbb4;
    QPushButton *BitBtn4;
    QPushButton *spSkinButton11;
    QPushButton *spSkinButton9; // "返回": the screen closes itself
    ListGridView *DBGrid2;
    PanelStatusBar *sb1;

    void BitBtn4Click();

private:
    void spSkinButton7Click();
    void spSkinButton8Click();
    void spSkinButton11Click();
    void spSkinButton12Click();
    void BitBtn7Click();
    void modelButtonClick();
    void DBGrid2CellClick();

    SavedRecordsOptions m_options;
};
