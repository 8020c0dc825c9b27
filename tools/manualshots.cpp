// Takes the screenshots of the user manual: starts the program on a copy of the shipped database filled with the
// sample workbooks, logs in as admin, opens each screen through its menu item and saves what the clerk sees.
// Run by tools/manual-screenshots.sh on a virtual display; never by the test suite.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "app/screenfactory.h"
#include "app/tformmain.h"
#include "basicdata/basicdataimport.h"
#include "basicdata/sampleworkbooks.h"
#include "core/data/tdbhouse.h"
#include "core/programfolder.h"
#include "core/text/tglobal.h"

namespace {

struct Shot
{
    const char *action; // menu item or navigation button that opens the screen; empty for the main window as it is
    const char *file;
    bool modal = false; // a dialog of its own rather than a screen inside the main window
};

// One line per picture of the manual.
const Shot shots[] = {
    {"", "main.png"},
    {"s_czy", "operators.png"},
    {"N2", "models.png"},
    {"s_sgkgx", "processes.png"},
    {"s_rysz", "employees.png"},
    {"N16", "orders.png"},
    {"s_gzkk", "deductions.png"},
    {"s_jblr", "overtime.png"},
    {"N8", "timewages.png"},
    {"s_gzbb", "wageslips.png"},
    {"s_sjbf", "backup.png"},
    {"s_csh", "initialise.png"},
    {"spSkinButton3", "employeesummary.png"},
    {"spSkinButton2", "workshopsummary.png"},
    {"spSkinButton10", "modelsummary.png"},
    {"N19", "progress.png"},
};

QString outFolder;

void save(QWidget *widget, const char *file)
{
    const QString path = QDir(outFolder).filePath(QString::fromLatin1(file));
    if (!widget->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// Calls `then` with the next modal dialog once it is up.
void whenModal(std::function<void(QDialog *)> then)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, then] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        QTimer::singleShot(300, dialog, [dialog, then] { then(dialog); });
    });
    poll->start(50);
}

void fillSampleData(const QString &folder)
{
    WriteSampleWorkbooks(folder + QStringLiteral("/dyexcel"));
    Tdbhouse house;
    house.openDatabase(databaseFile());
    BasicDataImport::run(BasicDataImport::Kind::Processes, folder + QStringLiteral("/dyexcel/工序设置导入格式.xls"),
                         true);
    BasicDataImport::run(BasicDataImport::Kind::Employees, folder + QStringLiteral("/dyexcel/员工信息导入格式.xls"),
                         true);
    QSqlQuery(house.database())
        .exec(QStringLiteral("insert into x_ddb(htbh,zdhtbh,khmc,hh,zsl,drq,sfwc) "
                             "values('D2405-01','20240500001','华美服饰','T100',500,'2024-05-06 00:00:00','否')"));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: manualshots FOLDER\n");
        return 2;
    }
    outFolder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outFolder);
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("WenQuanYi Zen Hei"), font.family()});
    QApplication::setFont(font);

    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("dat"));
    QFile::copy(QStringLiteral(SHIPPED_DB), dir.filePath(QStringLiteral("dat/qobdemo.db")));
    setProgramFolder(dir.path());
    TGlobal settings(dir.filePath(QStringLiteral("jjgz.ini")));
    Global = &settings;
    fillSampleData(dir.path());

    Tdbhouse house;
    TFormmain mainWindow;
    createStartupForms(&mainWindow);
    mainWindow.setGeometry(0, 0, 1280, 800);
    mainWindow.show();

    whenModal([&mainWindow](QDialog *login) {
        save(login, "login.png");
        login->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("admin"));
        login->findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(QStringLiteral("1"));
        login->findChild<QPushButton *>(QStringLiteral("spSkinButton3"))->click();
        // Then each screen in turn, a moment apart so that it is drawn.
        int delay = 800;
        for (const Shot &shot : shots) {
            QTimer::singleShot(delay, &mainWindow, [&mainWindow, shot] {
                if (!*shot.action) {
                    save(&mainWindow, shot.file);
                    return;
                }
                const QString name = QString::fromLatin1(shot.action);
                QAction *menuItem = mainWindow.findChild<QAction *>(name);
                QPushButton *button = mainWindow.findChild<QPushButton *>(name);
                if (!menuItem && !button) {
                    std::fprintf(stderr, "no menu item or button %s\n", shot.action);
                    return;
                }
                const auto open = [menuItem, button] { menuItem ? menuItem->trigger() : button->click(); };
                // A modal dialog is taken by itself and closed again; a screen inside the main window.
                if (shot.modal) {
                    whenModal([shot](QDialog *dialog) {
                        save(dialog, shot.file);
                        dialog->reject();
                    });
                    open();
                    return;
                }
                open();
                QTimer::singleShot(500, &mainWindow, [&mainWindow, shot] { save(&mainWindow, shot.file); });
            });
            delay += 1200;
        }
        QTimer::singleShot(delay + 500, &mainWindow, [] { QApplication::exit(0); });
    });
    const int rc = app.exec();
    Global = nullptr;
    return rc;
}
