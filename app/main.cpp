#include <QApplication>

#include "core/tdbhouse.h"
#include "core/tglobal.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Global = new TGlobal;
    Tdbhouse house;
    const int rc = app.exec();
    delete Global;
    return rc;
}
