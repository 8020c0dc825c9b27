/*
 * Loads Qt's qtbase_zh_CN catalogue from Qt's translations folder into a translator that also
 * fills in two file-dialog words the catalogue leaves empty. If loading or installing fails, the
 * translator is deleted and nullptr comes back.
 */
#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt's Chinese translations, with what they leave out of the file dialog: the type shown for folders and drives.
class QtChinese : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override
    {
        const QString translated = QTranslator::translate(context, sourceText, disambiguation, n);
        // The fallback applies only where the catalogue gives nothing, and only for the
        // QAbstractFileIconProvider context; every other text passes through unchanged.
        if (!translated.isEmpty() || qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return translated;
        if (qstrcmp(sourceText, "Folder") == 0)
            return QStringLiteral("文件夹");
        if (qstrcmp(sourceText, "Drive") == 0)
            return QStringLiteral("驱动器");
        return translated;
    }
};

} // namespace

QTranslator *installQtTranslations(QCoreApplication &app)
{
    auto *translator = new QtChinese;
    // Made a child of the application, so it lives as long as the application does.
    translator->setParent(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        // Deleted at once, so a failed translator is not left among the application's children.
        delete translator;
        return nullptr;
    }
    return translator;
}
