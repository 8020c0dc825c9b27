/*
 * Holds the program-wide settings, read from and written to one INI file through a table that
 * pairs each key with the TGlobal field it fills and its default. The constructor loads them; the
 * destructor saves them and clears Global if it points at this object.
 */
#include "tglobal.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "core/apperror.h"
#include "core/text/inifile.h"

TGlobal *Global = nullptr;

namespace {
// The pointer to member lets one loop read or write every field from the same table.
struct Key
{
    const char *name;
    QString TGlobal::*field;
    const char *defaultValue;
};

// Keys in the order they are read and written.
const Key keys[] = {
    {"server_name", &TGlobal::server_name, "127.0.0.1"},
    {"strlckzs", &TGlobal::strlckzs, "1"},
    {"strss", &TGlobal::strss, "1"},
    {"strautopath", &TGlobal::strautopath, ""},
    {"strjczy", &TGlobal::strjczy, "admin"},
    {"strjbzsm", &TGlobal::strjbzsm, ""},
    {"strautobh", &TGlobal::strautobh, "Y"},
    {"s_sfcc", &TGlobal::s_sfcc, "否"},
};
} // namespace

TGlobal::TGlobal(const QString &iniFileName) : IniFileName(iniFileName.isEmpty() ? defaultIniFileName() : iniFileName)
{
    LoadSettings();
}

TGlobal::~TGlobal()
{
    // A throw that left a destructor would end the program, so a failed save is dropped here.
    try {
        SaveSettings();
    } catch (const AppError &) {
        // the program is ending; there is nobody left to tell
    }
    if (Global == this)
        Global = nullptr;
}

QString TGlobal::defaultIniFileName()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.absolutePath() + QLatin1Char('/') + program.completeBaseName() + QStringLiteral(".ini");
}

void TGlobal::LoadSettings()
{
    IniFile ini(IniFileName);
    ini.load();
    // Section names compare without regard to case, so "judge" finds the section that SaveSettings
    // writes as "Judge".
    for (const Key &key : keys)
        this->*key.field =
            ini.value(QStringLiteral("judge"), QString::fromLatin1(key.name), QString::fromUtf8(key.defaultValue));
}

void TGlobal::SaveSettings()
{
    IniFile ini(IniFileName);
    // Loaded first, so the file's other sections and keys are written back unchanged.
    ini.load();
    for (const Key &key : keys)
        ini.setValue(QStringLiteral("Judge"), QString::fromLatin1(key.name), this->*key.field);
    ini.save();
}
