// The entry screens on a large workshop's year. Entry mode 1: saving a full sheet of 100 rows, accepting
// quantities one by one with the over-quantity check on, and the saved-records tab listing one month (about
// 85,000 rows) with its total. Entry modes 2, 3 and 4: saving a full sheet of 100 rows; mode 3 also listing the
// processes of a model that has 30. Last, mode 1's save of 100 rows under an order of 100,000 saved records with
// the over-quantity reminder on, beside the same save with it off. Goal: on takes at most twice as long as off.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "common/benchworkshop.h"
#include "common/workshopdata.h"
#include "core/data/tdbhouse.h"
#include "core/messageservice.h"
#include "core/widgets/buttonedit.h"
#include "core/widgets/panelstatusbar.h"
#include "core/widgets/sheetgridview.h"
#include "pieceentry/entrysheet.h"
#include "pieceentry/tformgzlr2.h"
#include "pieceentry/tformgzlr3.h"
#include "pieceentry/tformgzlr4.h"
#include "pieceentry/tformsglr.h"

namespace {

const int Year = 2024;
const int Month = 6;
const int Rounds = 5;

// Answers every question with Yes and shows nothing.
class QuietMessages : public MessageService
{
public:
    void showMessage(const QString &text) override { last = text; }
    void messageBox(const QString &text, const QString &, Icon) override { last = text; }
    bool ask(const QString &, const QString &) override { return true; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString pickFolder(const QString &, const QString &) override { return {}; }
    void openWithDesktop(const QString &) override {}
    QString last;
};

int count(const QString &sql)
{
    QSqlQuery query(dbhouse->database());
    query.exec(sql);
    return query.next() ? query.value(0).toInt() : -1;
}

// Every sheet row gets an employee, a model, a process of it and a quantity, as the clerk's lookups would leave
// them; a sheet with fewer than 100 rows (mode 3 after a save) is given blank rows first.
void fillSheet(bool withQuantity)
{
    const int missing = 100 - count(QStringLiteral("select count(*) from jjgz_sgk"));
    if (missing > 0)
        EntrySheet::AddBlankRows(missing);
    QSqlQuery rows(dbhouse->database());
    rows.exec(QStringLiteral("select iid from jjgz_sgk order by iid"));
    QList<qlonglong> ids;
    while (rows.next())
        ids << rows.value(0).toLongLong();
    QSqlQuery process(dbhouse->database());
    process.prepare(QStringLiteral("select gxbh, gxmc, gxdj from sgkgx where hh=? order by gxbh"));
    process.addBindValue(WorkshopData::model(0));
    process.exec();
    QList<QStringList> processes;
    while (process.next())
        processes << QStringList{process.value(0).toString(), process.value(1).toString(), process.value(2).toString()};
    QSqlQuery update(dbhouse->database());
    update.prepare(QStringLiteral("update jjgz_sgk set ygbh=?, ygxm=?, bmmc=?, hh=?, gxbh=?, gxmc=?, dw='件', gxdj=?, "
                                  "sl=? where iid=?"));
    dbhouse->database().transaction();
    for (int i = 0; i < ids.size(); ++i) {
        const QStringList &p = processes[i % processes.size()];
        update.addBindValue(WorkshopData::employeeNumber(i % 50));
        update.addBindValue(WorkshopData::employeeName(i % 50));
        update.addBindValue(WorkshopData::department(i % 50));
        update.addBindValue(WorkshopData::model(0));
        update.addBindValue(p[0]);
        update.addBindValue(p[1]);
        update.addBindValue(p[2].toDouble());
        update.addBindValue(withQuantity ? QVariant(double(1 + i % 9)) : QVariant(QMetaType::fromType<double>()));
        update.addBindValue(ids[i]);
        update.exec();
    }
    dbhouse->database().commit();
    EntrySheet::Reopen();
}

void setHeader(TFormgzlr2 *form)
{
    form->Edit1->setText(WorkshopData::employeeNumber(0));
    form->Edit10->setText(WorkshopData::employeeName(0));
    form->Edit11->setText(WorkshopData::department(0));
    form->Edit3->setText(WorkshopData::orderNumber(0));
}

// Saving a full sheet of 100 rows (F2) on an open entry screen, `Rounds` times; false when a save did not
// complete.
bool benchSave(EntryScreen *form, const std::function<void()> &setHeader, const char *label, QuietMessages &quiet)
{
    QElapsedTimer timer;
    QList<double> saves;
    for (int round = 0; round < Rounds; ++round) {
        setHeader();
        fillSheet(true);
        timer.restart();
        form->N1->trigger();
        saves << timer.nsecsElapsed() / 1e6;
        if (quiet.last != QStringLiteral("数据保存成功！")) {
            std::fprintf(stderr, "%s: the save did not complete: %s\n", label, qPrintable(quiet.last));
            return false;
        }
    }
    std::printf("%s, saving a full sheet of 100 rows: median %.1f ms (%d rounds)\n", label, median(saves), Rounds);
    return true;
}

template <class Screen> Screen *openScreen()
{
    auto *form = new Screen;
    form->resize(1280, 900);
    form->show();
    return form;
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);

    BenchWorkshop workshop(Year);
    QuietMessages quiet;
    MessageService::install(&quiet);
    // The over-quantity prompt, when it comes, is answered "继续保存".
    QTimer keep;
    QObject::connect(&keep, &QTimer::timeout, [] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            if (auto *button = dialog->findChild<QPushButton *>(QStringLiteral("BitBtn1")))
                button->click();
        }
    });
    keep.start(0);

    QElapsedTimer timer;
    timer.start();
    auto *form = new TFormgzlr2;
    form->resize(1280, 900);
    form->show();
    std::printf("showing the screen with its 100 blank rows: %.1f ms\n", timer.nsecsElapsed() / 1e6);

    // Saving a full sheet of 100 rows (F2).
    dbhouse->MaxQtyReminder = QStringLiteral("否");
    QList<double> saves;
    for (int round = 0; round < Rounds; ++round) {
        setHeader(form);
        fillSheet(true);
        timer.restart();
        form->N1->trigger();
        saves << timer.nsecsElapsed() / 1e6;
        if (quiet.last != QStringLiteral("数据保存成功！") || count("select count(*) from jjgz_sgk") != 100) {
            std::fprintf(stderr, "the save did not complete: %s\n", qPrintable(quiet.last));
            return 1;
        }
    }
    std::printf("saving a full sheet of 100 rows: median %.1f ms (%d rounds); jjgzbak now holds %d rows\n",
                median(saves), Rounds, count("select count(*) from jjgzbak"));

    // Accepting 100 quantities one by one (Enter on the quantity) with the over-quantity check on.
    dbhouse->MaxQtyReminder = QStringLiteral("是");
    setHeader(form);
    fillSheet(false);
    SheetGridView *grid = form->DBGrid1;
    QList<double> accepts;
    for (int r = 0; r < 100; ++r) {
        grid->setCurrentIndex(grid->model()->index(dbhouse->qsg->currentRow(), 8));
        grid->model()->setData(grid->currentIndex(), QStringLiteral("5"), Qt::EditRole);
        timer.restart();
        QTest::keyClick(grid, Qt::Key_Return);
        accepts << timer.nsecsElapsed() / 1e6;
    }
    std::printf("accepting a quantity (post, over-quantity check, totals): median %.2f ms, slowest %.2f ms; "
                "sheet total %s\n",
                median(accepts), *std::max_element(accepts.begin(), accepts.end()),
                qPrintable(form->sb2->panelText(1)));

    // The saved-records tab: one month of the year, sorted by name, with its total.
    form->Edit7->setText(QString::number(Year));
    form->ComboBox3->setEditText(QStringLiteral("%1").arg(Month, 2, 10, QLatin1Char('0')));
    QList<double> lists;
    for (int round = 0; round < Rounds; ++round) {
        form->pg1->setCurrentIndex(0);
        timer.restart();
        form->pg1->setCurrentIndex(1);
        lists << timer.nsecsElapsed() / 1e6;
    }
    std::printf("opening the saved-records tab on %d-%02d: median %.1f ms for %s records, total %s\n", Year, Month,
                median(lists), qPrintable(form->sb1->panelText(1)), qPrintable(form->sb1->panelText(3)));

    dbhouse->qsg->cancel();
    QSqlQuery(dbhouse->database()).exec(QStringLiteral("update jjgz_sgk set sl=null"));
    form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dbhouse->MaxQtyReminder = QStringLiteral("否");

    // Entry mode 2: the model and order in the header, an employee per row.
    auto *mode2 = openScreen<TFormsglr>();
    const bool mode2Saved = benchSave(
        mode2,
        [mode2] {
            mode2->Edit1->setText(WorkshopData::model(0));
            mode2->Edit3->setText(WorkshopData::orderNumber(0));
        },
        "entry mode 2", quiet);
    mode2->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!mode2Saved)
        return 1;

    // Entry mode 4: the employee in the header, an order per row.
    auto *mode4 = openScreen<TFormgzlr4>();
    const bool mode4Saved = benchSave(
        mode4,
        [mode4] {
            mode4->Edit1->setText(WorkshopData::employeeNumber(0));
            mode4->Edit10->setText(WorkshopData::employeeName(0));
            mode4->Edit11->setText(WorkshopData::department(0));
        },
        "entry mode 4", quiet);
    mode4->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!mode4Saved)
        return 1;

    // Entry mode 3: a listed sheet, saved; then "列出工序" on a model of 30 processes, over a listed sheet.
    auto *mode3 = openScreen<TFormgzlr3>();
    const auto mode3Header = [mode3] {
        mode3->Edit1->setText(WorkshopData::model(0));
        mode3->Edit3->setText(WorkshopData::orderNumber(0));
    };
    if (!benchSave(mode3, mode3Header, "entry mode 3", quiet))
        return 1;
    // A model of 30 processes, the most a generated model has.
    QSqlQuery add(dbhouse->database());
    add.exec(QStringLiteral("insert into x_hhb (hh) values ('HH-30')"));
    add.prepare(QStringLiteral("insert into sgkgx (hh, gxbh, gxmc, dw, gxdj, xs, pyzjh, sfxz) "
                               "values ('HH-30', ?, ?, '件', ?, 1, '', 0)"));
    for (int i = 1; i <= 30; ++i) {
        add.addBindValue(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
        add.addBindValue(QStringLiteral("工序%1").arg(i));
        add.addBindValue(0.05 * i);
        add.exec();
    }
    mode3->Edit1->setText(QStringLiteral("HH-30"));
    QList<double> listings;
    for (int round = 0; round < Rounds; ++round) {
        timer.restart();
        mode3->BitBtn6->click();
        listings << timer.nsecsElapsed() / 1e6;
    }
    std::printf("entry mode 3, 列出工序 on a model of 30 processes over a listed sheet: median %.1f ms (%d rounds); "
                "sheet holds %d rows\n",
                median(listings), Rounds, dbhouse->qsg->recordCount());
    mode3->close();

    // What any save pays the disk: one transaction that writes a single sheet row and commits. A save within
    // 10 ms needs this floor well below it.
    QList<double> commits;
    for (int round = 0; round < Rounds; ++round) {
        QSqlQuery query(dbhouse->database());
        timer.restart();
        query.exec(QStringLiteral("begin"));
        query.exec(QStringLiteral("insert into jjgz_sgk(ygbh) values('')"));
        query.exec(QStringLiteral("commit"));
        commits << timer.nsecsElapsed() / 1e6;
    }
    count(QStringLiteral("delete from jjgz_sgk"));
    std::printf("a bare transaction writing one sheet row, beside the saves: median %.1f ms (%d rounds)\n",
                median(commits), Rounds);
    // The over-quantity weighing of a save, with the reminder on as the program ships, beside the same save with it
    // off: 100 rows, none weighed yet, under a header order that holds about 100,000 saved records. The order allows
    // more than it holds, so that no question is asked.
    QSqlQuery(dbhouse->database())
        .exec(QStringLiteral("update jjgzbak set hh='%1', djh='%2' where iid in (select iid from jjgzbak limit 100000)")
                  .arg(WorkshopData::model(0), WorkshopData::orderNumber(0)));
    QSqlQuery(dbhouse->database())
        .exec(QStringLiteral("update x_ddb set zsl=1e12 where htbh='%1'").arg(WorkshopData::orderNumber(0)));
    auto *weighed = openScreen<TFormgzlr2>();
    QList<double> reminderOn;
    QList<double> reminderOff;
    for (int round = 0; round < 3 * Rounds; ++round) {
        for (const bool on : {false, true}) {
            dbhouse->MaxQtyReminder = on ? QStringLiteral("是") : QStringLiteral("否");
            setHeader(weighed);
            fillSheet(true);
            timer.restart();
            weighed->N1->trigger();
            (on ? reminderOn : reminderOff) << timer.nsecsElapsed() / 1e6;
            if (quiet.last != QStringLiteral("数据保存成功！")) {
                std::fprintf(stderr, "the weighed save did not complete: %s\n", qPrintable(quiet.last));
                return 1;
            }
        }
    }
    dbhouse->MaxQtyReminder = QStringLiteral("否");
    weighed->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double ratio = median(reminderOn) / median(reminderOff);
    std::printf("saving 100 rows of an order of 100,000 records, the reminder on: median %.1f ms; off: median %.1f ms "
                "(%lld pairs); on/off %.2f (goal: at most 2)\n",
                median(reminderOn), median(reminderOff), qlonglong(reminderOn.size()), ratio);
    MessageService::install(nullptr);
    return ratio <= 2 ? 0 : 1;
}
