#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <memory>

#include "app/programfont.h"
#include "app/programicon.h"
#include "app/qttranslations.h"
#include "app/screenfactory.h"
#include "app/tformmain.h"
#include "core/data/tdbhouse.h"
#include "core/text/tglobal.h"
#include "core/widgets/fieldandbuttonkeys.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The program speaks Chinese whatever the system's language: names of months and days, numbers.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    installQtTranslations(app);
    installProgramIcon();
    InstallFieldAndButtonKeys();
    Global = new TGlobal;
    QApplication::setApplicationDisplayName(QStringLiteral("计件工资管理系统"));
    installProgramFont();

    auto mainWindow = std::make_unique<TFormmain>();
    auto house = std::make_unique<Tdbhouse>();
    createStartupForms(mainWindow.get());
    // Without a window manager (a virtual display) maximising does nothing; the geometry fills the screen then.
    mainWindow->setGeometry(QApplication::primaryScreen()->availableGeometry());
    mainWindow->showMaximized();
    const int rc = app.exec();

    // Screens go before the data module they read from.
    mainWindow.reset();
    house.reset();
    delete Global;
    return rc;
}
