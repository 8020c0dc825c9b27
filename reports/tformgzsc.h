#pragma once

#include <QDateTime>
#include <QHash>
#include <optional>

#include "core/listscreen.h"

class DateEdit;
class ListGridView;
class PanelStatusBar;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The wage-slip screen: rebuilds the slips in hfsck from one month (or one date range) of piece wages, time
// wages, overtime, full-attendance bonuses and deductions, and lists them.
class TFormgzsc : public ListScreen
{
    Q_OBJECT
public:
    explicit TFormgzsc(QWidget *parent = nullptr);

    void FormShow() override;

private:
    // The period and name filter of one run, read from the edits before anything is written.
    struct Period
    {
        bool byMonth = true;
        int nf = 0;
        int yf = 0;
        QString name;  // empty: every name (month run only)
        QDateTime rq0; // invalid: open on that side
        QDateTime rq1;
    };
    // One source of the run: its statement for a month run and for a date-range run.
    struct Source
    {
        QString monthSelect;
        QString monthName;
        QString monthGroup;
        QString rangeSelect;
        QString rangeFrom;
        QString rangeTo;
        QString rangeGroup;
    };
    static const Source PieceWages, TimeWages, AttendanceBonus, Deductions, Overtime;

    void rb1Click();
    void rb2Click();
    void spSkinButton2Click();
    void spSkinButton4Click();
    void prtClick();
    void spSkinButton5Click();
    void BitBtn3Click();
    void openDesigner(const QString &templateFile, const QString &title);
    void fillDetailTables(const QString &ygbh, const QString &ygxm, const QString &bmmc);

    Period readPeriod() const;
    static QString periodText(const Period &period);
    QHash<QString, QString> templateParameters() const;
    void openGroups(const Source &source, const Period &period);
    void addPieceWages(const Period &period);
    void addToSlips(const Source &source, const QString &column, const Period &period);
    void addToExistingSlips(const Source &source, const QString &column, double sign, const Period &period);
    // Adds `sum` to the slip's `column` and `pay` to its net pay.
    void addToSlip(const QString &column, double sum, double pay, const QString &ygbh);
    void addOverProductionBonus();
    void showSlips();
    void reopenSlips(); // the slip list and its count
    bool hasSlip(const QString &ygbh);
    // jsje Null leaves the column Null (a piece-wage row).
    void insertSlip(const Period &period, double je, std::optional<double> jsje, double jbje);
    void startProgress(int rows);
    void setDateRangeControlsVisible(bool visible);

    QRadioButton *rb1, *rb2;
    QSpinBox *SpinEdit1, *SpinEdit2;
    QLineEdit *Edit1, *Edit2;
    DateEdit *Edit3, *Edit4;
    QLabel *m_nameLabel2, *m_fromLabel, *m_toLabel;
    QProgressBar *pg1;
    QPushButton *prt;
    ListGridView *DBGrid1;
    PanelStatusBar *StatusBar1;
    QString m_runPeriod; // of the last run on this screen
};
