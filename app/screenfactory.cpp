/*
 * Maps class names to screens through two constant tables. Child screens are created with new and
 * no parent; modal screens have a run function that returns the dialog's result. Lookup is a
 * linear name compare, and an unknown name ends the program through qFatal rather than returning
 * null. createStartupForms only creates the hidden backup notice.
 */
#include "screenfactory.h"

#include <memory>

#include "admin/tformcsh.h"
#include "admin/tformxtbf.h"
#include "admin/tformzxbz.h"
#include "admin/ttsfm.h"
#include "admin/tuserfm.h"
#include "admin/tyhsqglfm.h"
#include "basicdata/tformddgl.h"
#include "basicdata/tformdyzl.h"
#include "basicdata/tformhhgl.h"
#include "basicdata/tformjzgxcx.h"
#include "basicdata/tformsgkgxcx.h"
#include "basicdata/tformygcx.h"
#include "core/modalresult.h"
#include "pay/tformccjegl.h"
#include "pay/tformgzkk.h"
#include "pay/tformjbgzlr.h"
#include "pay/tformjsgzcx.h"
#include "pay/tformkqsz.h"
#include "pay/tformxsgz.h"
#include "pay/tformxzgzgl.h"
#include "pay/tformygkqcx.h"
#include "pieceentry/tformcsgl.h"
#include "pieceentry/tformdrgz.h"
#include "pieceentry/tformgzlr2.h"
#include "pieceentry/tformgzlr3.h"
#include "pieceentry/tformgzlr4.h"
#include "pieceentry/tformmthzcx.h"
#include "pieceentry/tformsglr.h"
#include "reports/tformcjclhz.h"
#include "reports/tformgzsc.h"
#include "reports/tformkhhzcx.h"
#include "reports/tformscjdcx.h"
#include "reports/tformygclhz.h"

namespace {

// Created without a parent; the caller takes ownership.
template <class Screen> QWidget *child() { return new Screen; }

template <class Dialog> int modal(QWidget *owner)
{
    // Freed when it closes, also when it raises an error.
    auto dialog = std::make_unique<Dialog>(owner);
    return dialog->exec();
}

// Plain function pointers keep both tables constant arrays that can be searched by name.
struct ChildScreen
{
    const char *className;
    QWidget *(*create)();
};

struct ModalScreen
{
    const char *className;
    // A run function creates, shows and frees its dialog and returns the modal result; TFormkqsz
    // supplies its own.
    int (*run)(QWidget *owner);
};

// One line per screen.
// clang-format off
const ChildScreen childScreens[] = {
    {"TFormhhgl", child<TFormhhgl>},
    {"TFormjzgxcx", child<TFormjzgxcx>},
    {"TFormsgkgxcx", child<TFormsgkgxcx>},
    {"TFormygcx", child<TFormygcx>},
    {"TFormccjegl", child<TFormccjegl>},
    {"TFormcsgl", child<TFormcsgl>},
    {"TFormddgl", child<TFormddgl>},
    {"TFormgzlr2", child<TFormgzlr2>},
    {"TFormsglr", child<TFormsglr>},
    {"TFormgzlr3", child<TFormgzlr3>},
    {"TFormgzlr4", child<TFormgzlr4>},
    {"TFormxsgz", child<TFormxsgz>},
    {"TFormxzgzgl", child<TFormxzgzgl>},
    {"TFormjsgzcx", child<TFormjsgzcx>},
    {"TFormygkqcx", child<TFormygkqcx>},
    {"TFormscjdcx", child<TFormscjdcx>},
    {"TFormgzkk", child<TFormgzkk>},
    {"TFormjbgzlr", child<TFormjbgzlr>},
    {"TFormgzsc", child<TFormgzsc>},
    {"Tuserfm", child<Tuserfm>},
    {"Tyhsqglfm", child<Tyhsqglfm>},
    {"TFormxtbf", child<TFormxtbf>},
    {"TFormcsh", child<TFormcsh>},
    {"TFormzxbz", child<TFormzxbz>},
    {"TFormygclhz", child<TFormygclhz>},
    {"TFormcjclhz", child<TFormcjclhz>},
    {"TFormkhhzcx", child<TFormkhhzcx>},
};
// clang-format on

// One line per modal dialog. The main window opens TFormygkqcx after TFormkqsz only on mrYes, so the run function
// of TFormkqsz also saves the rule it shows.
const ModalScreen modalScreens[] = {
    {"TFormdyzl", modal<TFormdyzl>},
    {"TFormdrgz", modal<TFormdrgz>},
    {"TFormmthzcx", modal<TFormmthzcx>},
    {"TFormkqsz", TFormkqsz::run},
};

// The backup notice Ttsfm: created hidden at start-up.
void createBackupNotice(QWidget *mainWindow) { tsfm = new Ttsfm(mainWindow); }

} // namespace

// A misspelt name stops the program at once through qFatal, so no caller ever gets a null screen.
QWidget *createChildScreen(const QString &className)
{
    for (const ChildScreen &screen : childScreens) {
        if (className == QLatin1String(screen.className))
            return screen.create();
    }
    qFatal("No child screen %s", qPrintable(className));
}

// Returns whatever the run function returns, for example ModalResult::mrYes from TFormkqsz.
int runModalScreen(const QString &className, QWidget *owner)
{
    for (const ModalScreen &screen : modalScreens) {
        if (className == QLatin1String(screen.className))
            return screen.run(owner);
    }
    qFatal("No modal screen %s", qPrintable(className));
}

void createStartupForms(QWidget *mainWindow) { createBackupNotice(mainWindow); }
