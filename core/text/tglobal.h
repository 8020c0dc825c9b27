#pragma once

#include <QString>

// The program's settings, one field per key of the settings file beside the program.
class TGlobal
{
public:
    // The settings file is the program file's name with ".ini", beside the program, unless a path is given.
    explicit TGlobal(const QString &iniFileName = QString());
    ~TGlobal();
    TGlobal(const TGlobal &) = delete;
    TGlobal &operator=(const TGlobal &) = delete;

    void LoadSettings();
    // Writes every key at once; throws AppError when the file cannot be written.
    void SaveSettings();

    static QString defaultIniFileName();

    QString IniFileName;
    QString server_name;
    QString strlckzs;
    QString strss;
    QString strautopath;
    QString strjczy;
    QString strjbzsm;
    QString strautobh;
    QString s_sfcc;
};

extern TGlobal *Global;
