#pragma once

#include <QList>
#include <QPair>
#include <QString>

// A Windows INI file in the GBK code page. Section and key names compare without regard to case; writing keeps
// the file's other sections and keys as they were.
class IniFile
{
public:
    explicit IniFile(QString path);

    // Reads the file; a missing file reads as empty.
    void load();
    // Writes the file at once; throws AppError when it cannot be written.
    void save() const;

    QString value(const QString &section, const QString &key, const QString &defaultValue) const;
    // Sets a key; the section is created, or renamed to the given spelling, as needed.
    void setValue(const QString &section, const QString &key, const QString &value);

private:
    struct Section
    {
        QString name;
        QList<QPair<QString, QString>> entries;
        QStringList otherLines; // comments kept in place at the section's end
    };
    Section *find(const QString &section);
    const Section *find(const QString &section) const;

    QString m_path;
    QList<Section> m_sections;
};
