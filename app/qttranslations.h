#pragma once

class QCoreApplication;
class QTranslator;

// Qt's own dialogs (file, print, page setup, the error box's details button) in Chinese, from the translations
// Qt ships. Returns the installed translator, owned by `app`, or nullptr when the file is not there (Qt's
// dialogs then stay English; the program's own texts do not depend on it).
QTranslator *installQtTranslations(QCoreApplication &app);
