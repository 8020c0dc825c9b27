// Takes the screenshots of the user manual: starts the program on a copy of the shipped database filled with a
// small sample workshop (eight employees: six on the floor, a salesman and a clerk; two models, a month of piece
// work and the other pay of that month), logs in as admin, opens each screen through its menu item and saves what
// the clerk sees.
// Run by tools/manual-screenshots.sh on a virtual display; never by the test suite.
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/programfont.h"
#include "app/screenfactory.h"
#include "app/tformmain.h"
#include "basicdata/sampleworkbooks.h"
#include "core/data/tdbhouse.h"
#include "core/programfolder.h"
#include "core/text/pinyininitials.h"
#include "core/text/tglobal.h"

namespace {

// What a shot saves: the main window with the screen in it, or the next modal dialog (closed again afterwards).
enum class Take
{
    Screen,
    Dialog
};

struct Shot
{
    const char *action; // menu item or navigation button that opens the screen; empty for the main window as it is
    const char *file;
    Take take = Take::Screen;
    // Run on the opened screen before the picture (or before the dialog shows): a query, a tab, a button.
    std::function<void(QWidget *)> prepare = {};
    // Run on the dialog before its picture.
    std::function<void(QDialog *)> prepareDialog = {};
    // The screen opens behind a dialog that is confirmed first (the attendance rule).
    bool confirmFirst = false;
};

void click(QObject *root, const char *button)
{
    if (auto *found = root->findChild<QPushButton *>(QString::fromLatin1(button)))
        found->click();
    else
        std::fprintf(stderr, "no button %s\n", button);
}

std::function<void(QWidget *)> clicking(const char *button)
{
    return [button](QWidget *screen) { click(screen, button); };
}

std::function<void(QWidget *)> onTab(int tab, const char *button = nullptr)
{
    return [tab, button](QWidget *screen) {
        screen->findChild<QTabWidget *>()->setCurrentIndex(tab);
        if (button)
            click(screen, button);
    };
}

// Clicks the first row of a list, as the clerk picks an order.
void clickFirstRow(QWidget *screen, const char *grid)
{
    auto *view = screen->findChild<QTableView *>(QString::fromLatin1(grid));
    if (!view || !view->model() || view->model()->rowCount() == 0)
        return;
    const QModelIndex first = view->model()->index(0, 1);
    view->setCurrentIndex(first);
    emit view->clicked(first);
}

// Calls `then` with the next modal dialog once it is up.
void whenModal(std::function<void(QDialog *)> then)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, then] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || qobject_cast<QMessageBox *>(dialog))
            return;
        poll->stop();
        poll->deleteLater();
        QTimer::singleShot(300, dialog, [dialog, then] { then(dialog); });
    });
    poll->start(50);
}

// Types into whatever has the focus in `window`, key by key as the clerk does, and lets the screen answer each key.
// The virtual display has no window manager to activate the window, so the keys go to its focus widget directly.
void type(QWidget *window, const QString &text)
{
    for (const QChar c : text + QLatin1Char('\r')) {
        QApplication::processEvents();
        QWidget *target = window->focusWidget();
        if (!target) {
            std::fprintf(stderr, "nothing has the focus for %s\n", qPrintable(text));
            return;
        }
        if (c == QLatin1Char('\r'))
            QTest::keyClick(target, Qt::Key_Return);
        else
            QTest::keyClick(target, c.toLatin1());
    }
    QApplication::processEvents();
}

// A sheet half typed: the employee and the order, then process and quantity row by row; each row keeps the order's
// model that the order put into it (Enter on the model cell takes it as it is).
void typeSheet(QWidget *screen)
{
    QWidget *window = screen->window();
    const auto typeInto = [screen, window](const char *edit, const QString &text) {
        screen->findChild<QWidget *>(QString::fromLatin1(edit))->setFocus();
        type(window, text);
    };
    typeInto("Edit1", QStringLiteral("0001"));
    typeInto("Edit3", QDate::currentDate().toString(QStringLiteral("'HM-'yyyyMM")));
    typeInto("Edit4", QString()); // Enter on the date starts the sheet
    const QStringList rows[] = {{QString(), QStringLiteral("01"), QStringLiteral("250")},
                                {QString(), QStringLiteral("02"), QStringLiteral("120")},
                                {QString(), QStringLiteral("03"), QStringLiteral("95")}};
    for (const QStringList &row : rows) {
        for (const QString &cell : row)
            type(window, cell);
    }
}

// One line per picture of the manual.
const QList<Shot> &shots()
{
    static const QList<Shot> list = {
        {"", "main.png"},
        {"s_czy", "operators.png"},
        {"s_czysqgl", "rights.png"},
        {"N2", "models.png"},
        {"s_zggx", "baseprocesses.png"},
        {"s_sgkgx", "processes.png"},
        {"s_rysz", "employees.png"},
        {"N16", "orders.png"},
        {"N17", "reminder.png"},
        {"s_zgjjlr", "entry1.png", Take::Screen, typeSheet},
        {"s_zgjjlr", "savedrecords.png", Take::Screen, onTab(1, "spSkinButton6")},
        {"s_zgjjlr", "wagecheck.png", Take::Dialog, onTab(1, "spSkinButton11"),
         [](QDialog *dialog) { click(dialog, "spSkinButton1"); }},
        {"N21", "entry2.png"},
        {"N12", "importdate.png", Take::Dialog},
        {"s_gzkk", "deductions.png"},
        {"s_jblr", "overtime.png"},
        {"N8", "timewages.png"},
        {"N5", "sales.png"},
        {"N6", "adminpay.png"},
        {"N14", "attendancerule.png", Take::Dialog},
        {"N14", "attendance.png", Take::Screen, {}, {}, true},
        {"N14", "attendanceimport.png", Take::Dialog, clicking("BitBtn11"), {}, true},
        {"N15", "brackets.png"},
        {"s_gzbb", "wageslips.png", Take::Screen, clicking("spSkinButton2")},
        {"s_gzbb", "slippreview.png", Take::Dialog,
         [](QWidget *screen) {
             click(screen, "spSkinButton2");
             click(screen, "spSkinButton3");
         }},
        {"spSkinButton3", "employeesummary.png", Take::Screen, clicking("spSkinButton1")},
        {"spSkinButton2", "workshopsummary.png", Take::Screen, clicking("spSkinButton1")},
        {"spSkinButton10", "modelsummary.png", Take::Screen, clicking("spSkinButton1")},
        {"N19", "progress.png", Take::Screen, [](QWidget *screen) { clickFirstRow(screen, "DBGrid1"); }},
        {"s_sjbf", "backup.png"},
        {"s_csh", "initialise.png"},
        {"N9", "help.png"},
    };
    return list;
}

QString outFolder;

void save(QWidget *widget, const char *file)
{
    const QString path = QDir(outFolder).filePath(QString::fromLatin1(file));
    if (!widget->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

QWidget *openScreen(TFormmain &mainWindow)
{
    QMdiSubWindow *frame = mainWindow.mdiArea()->activeSubWindow();
    return frame ? frame->widget() : nullptr;
}

// Takes shot `index`, then the next one once this one is saved: a screen with keys typed into it may take a while.
void takeShot(TFormmain &mainWindow, int index)
{
    if (index == shots().size()) {
        QApplication::exit(0);
        return;
    }
    const Shot &shot = shots()[index];
    const auto next = [&mainWindow, index] {
        QTimer::singleShot(500, &mainWindow, [&mainWindow, index] { takeShot(mainWindow, index + 1); });
    };
    if (!*shot.action) {
        save(&mainWindow, shot.file);
        next();
        return;
    }
    const QString name = QString::fromLatin1(shot.action);
    QAction *menuItem = mainWindow.findChild<QAction *>(name);
    QPushButton *button = mainWindow.findChild<QPushButton *>(name);
    if (!menuItem && !button) {
        std::fprintf(stderr, "no menu item or button %s\n", shot.action);
        next();
        return;
    }
    const auto takeDialog = [&shot, next] {
        whenModal([&shot, next](QDialog *dialog) {
            if (shot.prepareDialog)
                shot.prepareDialog(dialog);
            QTimer::singleShot(300, dialog, [dialog, &shot, next] {
                save(dialog, shot.file);
                dialog->reject();
                next();
            });
        });
    };
    if (shot.confirmFirst)
        whenModal([](QDialog *dialog) { click(dialog, "BitBtn1"); });
    if (shot.take == Take::Dialog && !shot.prepare && !shot.confirmFirst)
        takeDialog();
    menuItem ? menuItem->trigger() : button->click();
    QTimer::singleShot(300, &mainWindow, [&mainWindow, &shot, takeDialog, next] {
        QWidget *screen = openScreen(mainWindow);
        if (shot.take == Take::Dialog && (shot.prepare || shot.confirmFirst))
            takeDialog();
        if (shot.prepare && screen)
            shot.prepare(screen);
        if (shot.take == Take::Screen)
            QTimer::singleShot(400, &mainWindow, [&mainWindow, &shot, next] {
                QWidget *help = mainWindow.findChild<QWidget *>(QStringLiteral("HelpWindow"));
                save(help && help->isVisible() ? help : &mainWindow, shot.file);
                next();
            });
    });
}

// The sample workshop, in the current month so that every screen opens on it.
class SampleWorkshop
{
public:
    explicit SampleWorkshop(QSqlDatabase db) : m_db(db) {}

    bool fill()
    {
        m_db.transaction();
        const QDate today = QDate::currentDate();
        const int year = today.year();
        const int month = today.month();
        const auto day = [&](int d) { return QDate(year, month, d).toString(QStringLiteral("yyyy-MM-dd 00:00:00")); };

        struct Worker
        {
            const char *number, *name, *workshop;
            double hourly, daysWorked;
        };
        const Worker workers[] = {
            {"0001", "张三", "裁剪车间", 15, 26},   {"0002", "李四", "缝制车间", 15, 25},
            {"0003", "王五", "缝制车间", 14, 26},   {"0004", "赵六", "缝制车间", 14, 23.5},
            {"0005", "孙七", "包装车间", 12.5, 26}, {"0006", "周八", "包装车间", 12.5, 25.5},
            {"0007", "陈静", "销售部", 0, 26},      {"0008", "刘洋", "行政部", 0, 26},
        };
        for (const Worker &w : workers)
            exec("insert into ryk(ygbh,ygxm,pyzjh,bmmc,jsdj) values(?,?,?,?,?)",
                 {t(w.number), t(w.name), PinyinInitials(t(w.name)), t(w.workshop), w.hourly});

        struct Process
        {
            const char *model, *number, *name, *unit;
            double price;
        };
        const Process processes[] = {
            {"T100", "01", "裁片", "件", 0.35},    {"T100", "02", "缝合侧缝", "件", 1.2},
            {"T100", "03", "锁边", "件", 0.5},     {"T100", "04", "钉商标", "件", 0.2},
            {"T100", "05", "整烫包装", "件", 0.4}, {"C200", "01", "裁片", "件", 0.5},
            {"C200", "02", "上领", "件", 1.8},     {"C200", "03", "上袖", "件", 1.5},
            {"C200", "04", "钉扣", "件", 0.3},     {"C200", "05", "整烫包装", "件", 0.6},
        };
        for (const char *model : {"T100", "C200"})
            exec("insert into x_hhb(hh) values(?)", {t(model)});
        int baseNumber = 1;
        for (const Process &p : processes) {
            exec("insert into sgkgx(hh,gxbh,gxmc,dw,gxdj,pyzjh,xs,sfxz) values(?,?,?,?,?,?,1,0)",
                 {t(p.model), t(p.number), t(p.name), t(p.unit), p.price, PinyinInitials(t(p.name))});
            if (QLatin1String(p.model) == QLatin1String("T100"))
                exec("insert into x_jzgxb(gxbh,gxmc,dw,gxdj,pyzjh,sfxz) values(?,?,?,?,?,0)",
                     {QStringLiteral("%1%2%3")
                          .arg(year % 100, 2, 10, QLatin1Char('0'))
                          .arg(month, 2, 10, QLatin1Char('0'))
                          .arg(baseNumber++, 9, 10, QLatin1Char('0')),
                      t(p.name), t(p.unit), p.price, PinyinInitials(t(p.name))});
        }
        const QString orderPrefix = QStringLiteral("%1%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
        exec("insert into x_ddb(zdhtbh,htbh,khmc,hh,zsl,drq,jhrq,sfwc,bzsm) values(?,?,?,?,?,?,?,?,?)",
             {orderPrefix + QStringLiteral("00001"), QStringLiteral("HM-%1").arg(orderPrefix), t("华美服饰"),
              QStringLiteral("T100"), 5000, day(1), day(28), t("否"), t("白色，印花")});
        exec("insert into x_ddb(zdhtbh,htbh,khmc,hh,zsl,drq,jhrq,sfwc,bzsm) values(?,?,?,?,?,?,?,?,?)",
             {orderPrefix + QStringLiteral("00002"), QStringLiteral("XF-%1").arg(orderPrefix), t("新丰商贸"),
              QStringLiteral("C200"), 2000, day(2), day(25), t("否"), QString()});

        // Each worker's processes and a day's usual quantity of each.
        struct Work
        {
            const char *number;
            const char *model, *process;
            int perDay;
        };
        const Work work[] = {
            {"0001", "T100", "01", 260}, {"0001", "C200", "01", 90},  {"0002", "T100", "02", 110},
            {"0002", "T100", "03", 60},  {"0003", "C200", "02", 55},  {"0003", "C200", "03", 60},
            {"0004", "T100", "04", 240}, {"0004", "C200", "04", 150}, {"0005", "T100", "05", 180},
            {"0006", "C200", "05", 110},
        };
        for (int d = 1; d <= 10; ++d) {
            for (const Work &w : work) {
                const Worker &worker = *std::find_if(std::begin(workers), std::end(workers),
                                                     [&](const Worker &x) { return qstrcmp(x.number, w.number) == 0; });
                const Process &p = *std::find_if(std::begin(processes), std::end(processes), [&](const Process &x) {
                    return qstrcmp(x.model, w.model) == 0 && qstrcmp(x.number, w.process) == 0;
                });
                const int quantity = w.perDay + ((d * 7 + w.perDay) % 11) * 3 - 15;
                const QString order = QLatin1String(w.model) == QLatin1String("T100")
                                          ? QStringLiteral("HM-%1").arg(orderPrefix)
                                          : QStringLiteral("XF-%1").arg(orderPrefix);
                exec("insert into jjgzbak(ygbh,ygxm,pyzjh,hh,gxbh,gxmc,gxdj,sl,je,nf,yf,rq,bmmc,czy,dw,djh) "
                     "values(?,?,?,?,?,?,?,?,?,?,?,?,?,'admin',?,?)",
                     {t(worker.number), t(worker.name), PinyinInitials(t(worker.name)), t(w.model), t(w.process),
                      t(p.name), p.price, quantity, p.price * quantity, year, month, day(d), t(worker.workshop),
                      t(p.unit), order});
            }
        }

        exec("insert into x_jsgzb(nf,yf,ygbh,ygxm,xss,jsdj,jsje,drq,bmmc,bzsm) values(?,?,'0005',?,8,12.5,100,?,?,?)",
             {year, month, t("孙七"), day(4), t("包装车间"), t("仓库整理")});
        exec("insert into x_jsgzb(nf,yf,ygbh,ygxm,xss,jsdj,jsje,drq,bmmc,bzsm) values(?,?,'0006',?,16,12.5,200,?,?,?)",
             {year, month, t("周八"), day(6), t("包装车间"), t("返工")});
        exec("insert into x_bzb(bzsm) values(?)", {t("仓库整理")});
        exec("insert into x_bzb(bzsm) values(?)", {t("返工")});
        exec("insert into gzjb(ygbh,ygxm,pyzjh,jbje,nf,yf,rq,yy,bmmc,dj,sl) values('0002',?,?,120,?,?,?,?,?,20,6)",
             {t("李四"), QStringLiteral("ls"), year, month, day(8), t("赶货"), t("缝制车间")});
        exec("insert into gzjb(ygbh,ygxm,pyzjh,jbje,nf,yf,rq,yy,bmmc,dj,sl) values('0003',?,?,80,?,?,?,?,?,20,4)",
             {t("王五"), QStringLiteral("ww"), year, month, day(8), t("赶货"), t("缝制车间")});
        exec("insert into gzkk(ygbh,ygxm,pyzjh,kkje,nf,yf,rq,yy,bmmc) values('0004',?,?,50,?,?,?,?,?)",
             {t("赵六"), QStringLiteral("zl"), year, month, day(5), t("损坏面料"), t("缝制车间")});
        exec("insert into gzkk(ygbh,ygxm,pyzjh,kkje,nf,yf,rq,yy,bmmc) values('0001',?,?,20,?,?,?,?,?)",
             {t("张三"), QStringLiteral("zs"), year, month, day(9), t("迟到"), t("裁剪车间")});

        // Full attendance: 26 days, a bonus of 100, one day's shortfall tolerated.
        exec("update x_kqcs set qqts=26,je=100,hcts=1", {});
        for (const Worker &w : workers) {
            if (w.hourly == 0)
                continue;
            const double bonus = 26 - w.daysWorked > 1 ? 0 : 100;
            exec("insert into x_kqjlb(ygbh,ygxm,nf,yf,kqts,ycqts,je,czy,bmmc,rq) values(?,?,?,?,?,26,?,'admin',?,?)",
                 {t(w.number), t(w.name), year, month, w.daysWorked, bonus, t(w.workshop), day(10)});
        }
        exec("insert into x_ccje(je,fw1,fw2) values(50,800,1199.99)", {});
        exec("insert into x_ccje(je,fw1,fw2) values(100,1200,99999)", {});

        exec("insert into x_xsgzb(nf,yf,ygbh,ygxm,dxje,hsxsje,bhsxsje,sfje,xsll,tcds,xstc,jjje,jbje,kkje,zgzje,drq) "
             "values(?,?,'0007',?,2000,117000,100000,17000,30000,0.05,1500,200,0,0,3700,?)",
             {year, month, t("陈静"), day(10)});
        exec("insert into x_xzgzb(nf,yf,ygbh,ygxm,dxje,jjje,jbje,kkje,zgzje,drq) "
             "values(?,?,'0008',?,3000,300,100,0,3400,?)",
             {year, month, t("刘洋"), day(10)});
        return m_ok && m_db.commit();
    }

private:
    static QString t(const char *text) { return QString::fromUtf8(text); }

    void exec(const char *sql, const QVariantList &binds)
    {
        QSqlQuery query(m_db);
        query.prepare(QString::fromUtf8(sql));
        for (const QVariant &value : binds)
            query.addBindValue(value);
        if (!query.exec()) {
            std::fprintf(stderr, "%s: %s\n", sql, qPrintable(query.lastError().text()));
            m_ok = false;
        }
    }

    QSqlDatabase m_db;
    bool m_ok = true;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: manualshots IMAGES PROGRAM-FOLDER\n");
        return 2;
    }
    outFolder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // The program folder shows on the backup screen, so it is a plain one rather than a temporary name; it must be
    // new, so that nothing of a real installation is touched.
    const QString folder = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    if (QDir(folder).exists() && !QDir(folder).isEmpty()) {
        std::fprintf(stderr, "%s is not empty\n", qPrintable(folder));
        return 2;
    }
    if (!QDir().mkpath(folder + QStringLiteral("/dat")) ||
        !QFile::copy(QStringLiteral(SHIPPED_DB), folder + QStringLiteral("/dat/qobdemo.db"))) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 2;
    }
    QFile::setPermissions(folder + QStringLiteral("/dat/qobdemo.db"), QFile::ReadOwner | QFile::WriteOwner);
    // The report templates and the sample workbooks as an installation has them; the manual itself for its window.
    const QDir resources(QStringLiteral(RESOURCES_DIR));
    for (const QString &sub : {QStringLiteral("report"), QStringLiteral("dyexcel")}) {
        QDir().mkpath(folder + QLatin1Char('/') + sub);
        for (const QString &file : QDir(resources.filePath(sub)).entryList(QDir::Files))
            QFile::copy(resources.filePath(sub + QLatin1Char('/') + file),
                        folder + QLatin1Char('/') + sub + QLatin1Char('/') + file);
    }
    QFile::link(resources.filePath(QStringLiteral("操作说明")), folder + QStringLiteral("/操作说明"));
    QDir().mkpath(outFolder);
    installProgramFont();

    setProgramFolder(folder);
    int rc = 1;
    {
        TGlobal settings(folder + QStringLiteral("/jjgz.ini"));
        Global = &settings;
        settings.s_sfcc = QStringLiteral("是");
        WriteSampleWorkbooks(folder + QStringLiteral("/dyexcel"));
        bool filled = false;
        {
            Tdbhouse house;
            house.openDatabase(databaseFile());
            filled = SampleWorkshop(house.database()).fill();
        }

        Tdbhouse house;
        TFormmain mainWindow;
        createStartupForms(&mainWindow);
        mainWindow.setGeometry(0, 0, 1200, 720);
        mainWindow.show();

        // Questions are answered Yes: closing the typed sheet without saving it, above all.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                    yes->click();
                else
                    box->accept();
            }
        });
        answer.start(200);
        whenModal([&mainWindow](QDialog *login) {
            save(login, "login.png");
            login->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("admin"));
            login->findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(QStringLiteral("1"));
            login->findChild<QPushButton *>(QStringLiteral("spSkinButton3"))->click();
            QTimer::singleShot(800, &mainWindow, [&mainWindow] { takeShot(mainWindow, 0); });
        });
        if (filled)
            rc = app.exec();
        Global = nullptr;
    }
    QFile::remove(folder + QStringLiteral("/操作说明"));
    QDir(folder).removeRecursively();
    return rc;
}
