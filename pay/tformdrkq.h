#pragma once

#include <QDialog>

#include "pay/attendanceimport.h"

class QLabel;
class Workbook;
class QProgressBar;

// "导入考勤记录": imports attendance records from the hand-filled sheet or from the attendance machine's report.
class TFormdrkq : public QDialog
{
    Q_OBJECT
public:
    explicit TFormdrkq(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LabelClick();
    void spSkinButton2Click();
    void spSkinButton1Click();
    AttendanceImport::Sheet readSheet(const QString &path, AttendanceImport::Sheet (*read)(const Workbook &));
    // Writes the records read from a workbook, advancing the progress bar, and says what was done.
    void writeRecords(const AttendanceImport::Sheet &sheet);

    QLabel *Label1, *Label2;
    QProgressBar *pg1;
};
