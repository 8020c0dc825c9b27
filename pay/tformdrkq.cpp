/*
 * Imports attendance records from a workbook, which is either a hand-filled sheet or an attendance
 * machine's report. Each button picks a file and passes it to readSheet with the matching
 * AttendanceImport reader, under a busy notice. The resulting Sheet goes to writeRecords, which
 * drives pg1 while AttendanceImport::write stores the rows, then shows the summary. The machine
 * path also counts the stored records the sheet would replace and asks before writing. That path
 * then closes the dialog with mrYes, while the manual path leaves it open. The two underlined
 * labels open the sample folder through the event filter.
 */
#include "pay/tformdrkq.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/files/workbook.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/programfolder.h"
#include "core/widgets/busynotice.h"
#include "core/widgets/dialoglayout.h"

namespace {

// Both file pickers use this filter, so only .xls and .xlsx workbooks are offered.
const QString WorkbookFilter = QStringLiteral("excel (*.xls *.xlsx)");
// Every BusyNotice here shows this text, both while a workbook is read and while the records to
// replace are counted.
const QString ReadingNotice = QStringLiteral("正在读取工作簿，请稍候……");

// Builds one of the two identical link-styled labels. A QLabel has no clicked signal, so a click
// only does something once the caller installs the event filter.
QLabel *formatLabel(const QString &name)
{
    auto *label = new QLabel(QStringLiteral("考勤记录导入格式"));
    label->setObjectName(name);
    label->setCursor(Qt::PointingHandCursor);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: blue"));
    return label;
}

} // namespace

TFormdrkq::TFormdrkq(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formdrkq"));
    setWindowTitle(QStringLiteral("导入考勤记录"));

    Label1 = formatLabel(QStringLiteral("Label1"));
    Label2 = formatLabel(QStringLiteral("Label2"));
    // Without these filters the labels never react; eventFilter turns a mouse release on either of
    // them into LabelClick.
    Label1->installEventFilter(this);
    Label2->installEventFilter(this);
    auto *machineText =
        new QLabel(QStringLiteral("导入考勤机生成的考勤报表，先到考勤机里把数据导出到U盘，再拷到电脑上，"
                                  "然后再导入到软件里就可以了．"));
    machineText->setWordWrap(true);
    QPushButton *manual = CommandButton(QStringLiteral("spSkinButton2"), QStringLiteral("导入手工填写的考勤记录"));
    QPushButton *machine = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("导入考勤机生成的考勤记录"));
    QPushButton *back = CommandButton(QStringLiteral("spSkinButton3"), QStringLiteral("返回"));
    auto *hint1 =
        new QLabel(QStringLiteral("提示：将事先以Excel编辑好的固定格式导入到软件相应的资料档案中，请严格参照"));
    auto *hint2 = new QLabel(QStringLiteral("上方的样例格式进行编辑后再导入,如格式不同，则会发生数据导入错误！"));
    for (QLabel *hint : {hint1, hint2})
        hint->setStyleSheet(QStringLiteral("color: red"));
    pg1 = new QProgressBar;
    pg1->setObjectName(QStringLiteral("pg1"));
    // A range of 0..1 at value 0 shows an empty bar until writeRecords sets the real range.
    pg1->setRange(0, 1);
    pg1->setValue(0);

    auto *manualRow = new QHBoxLayout;
    manualRow->addWidget(Label1);
    manualRow->addStretch();
    manualRow->addWidget(manual);
    auto *machineRow = new QHBoxLayout;
    machineRow->addWidget(Label2);
    machineRow->addWidget(machineText, 1);
    machineRow->addWidget(machine);
    auto *backRow = new QHBoxLayout;
    backRow->addStretch();
    backRow->addWidget(back);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(manualRow);
    layout->addLayout(machineRow);
    layout->addWidget(hint1);
    layout->addWidget(hint2);
    layout->addStretch();
    layout->addLayout(backRow);
    layout->addWidget(pg1);
    resize(620, 260);

    connectCommand(manual, &QPushButton::clicked, this, [this] { spSkinButton2Click(); });
    connectCommand(machine, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    // 返回 ends the dialog with mrNo, whereas a finished machine import ends it with mrYes.
    connectCommand(back, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

bool TFormdrkq::eventFilter(QObject *watched, QEvent *event)
{
    // Only a release on one of the two labels is consumed. Returning true keeps the label from
    // seeing it, and every other event goes on to the base filter.
    if ((watched == Label1 || watched == Label2) && event->type() == QEvent::MouseButtonRelease) {
        runCommand([this] { LabelClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The sample workbooks lie in dyexcel beside the program.
void TFormdrkq::LabelClick() { messages().openWithDesktop(programFolder() + QStringLiteral("/dyexcel")); }

// "导入手工填写的考勤记录": the dialog stays open for the next workbook.
void TFormdrkq::spSkinButton2Click()
{
    // The picker opens on the dyexcel sample folder for manual sheets. An empty path means the
    // picker was cancelled, and nothing is read.
    const QString path =
        messages().openFileName(QString(), programFolder() + QStringLiteral("/dyexcel"), WorkbookFilter);
    if (path.isEmpty())
        return;
    writeRecords(readSheet(path, AttendanceImport::readManualSheet));
}

// "导入考勤机生成的考勤记录": the question names the month the report is filed under and what it replaces, so it
// comes after the report is read; the dialog closes after the import.
void TFormdrkq::spSkinButton1Click()
{
    // The picker for machine reports opens on the program folder itself rather than on dyexcel.
    const QString path = messages().openFileName(QString(), programFolder(), WorkbookFilter);
    if (path.isEmpty())
        return;
    const AttendanceImport::Sheet sheet = readSheet(path, AttendanceImport::readMachineReport);
    // The count of records to replace is worked out under its own busy notice, which ends at the
    // closing brace before the question appears.
    int replaced = 0;
    {
        const BusyNotice busy(this, ReadingNotice);
        replaced = AttendanceImport::storedToReplace(sheet);
    }
    // Declining leaves the database untouched and the dialog open.
    if (!messages().ask(AttendanceImport::machineQuestion(sheet, replaced), QStringLiteral("询问")))
        return;
    writeRecords(sheet);
    done(ModalResult::mrYes);
}

AttendanceImport::Sheet TFormdrkq::readSheet(const QString &path, AttendanceImport::Sheet (*read)(const Workbook &))
{
    // Reading and checking a large workbook takes a moment before the bar can move.
    const BusyNotice busy(this, ReadingNotice);
    // The notice lives until the reader returns, so it covers both opening the workbook and
    // reading it.
    return read(Workbook::open(path));
}

void TFormdrkq::writeRecords(const AttendanceImport::Sheet &sheet)
{
    // qMax keeps the maximum at 1 or more. An empty sheet would otherwise give a range of 0..0,
    // which QProgressBar shows as a busy indicator instead of an empty bar.
    pg1->setRange(0, qMax(int(sheet.records.size()), 1));
    pg1->setValue(0);
    AttendanceImport::Result result;
    try {
        // The bar is drawn now and then: a repaint for every one of thousands of rows would cost more than the rows.
        result = AttendanceImport::write(sheet, dbhouse->CurrentUserCode, [this](int written) {
            pg1->setValue(written);
            // With 1000 rows the bar is forced to repaint at 200, 400, 600, 800 and 1000; the
            // other calls only set the value.
            if (written % 200 == 0)
                pg1->repaint();
        });
    } catch (...) {
        // On failure the bar is emptied and the exception goes on to the caller, so no summary is
        // shown.
        pg1->setValue(0);
        throw;
    }
    messages().showMessage(AttendanceImport::summary(result));
    // The bar is emptied again once the summary has been shown, ready for the next workbook.
    pg1->setValue(0);
}
