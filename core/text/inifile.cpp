/*
 * Reads and writes a GBK-encoded INI file, held as an ordered list of sections, each with its
 * key-value entries and its other non-blank lines. load rebuilds the list from disk, and value and
 * setValue look it up by section and key without regard to case. save writes the whole list back
 * with CRLF line ends. Changes stay in memory until save, so a caller loads, sets, then saves.
 */
#include "inifile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "core/apperror.h"

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

void IniFile::load()
{
    // Cleared first, so a missing or unreadable file leaves the object empty rather than holding
    // an earlier load.
    m_sections.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QStringDecoder decoder("GBK");
    const QString text = decoder.decode(file.readAll());
    Section *current = nullptr;
    for (QString line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
            m_sections.append({trimmed.mid(1, trimmed.size() - 2).trimmed(), {}, {}});
            current = &m_sections.last();
            continue;
        }
        // Lines before any header go into a section with a null name, which save writes without a
        // header so they stay first; blank lines there are dropped.
        if (!current) {
            if (trimmed.isEmpty())
                continue;
            m_sections.append({QString(), {}, {}});
            current = &m_sections.last();
        }
        // eq > 0 keeps a line starting with '=' out of the entries, and a ';' comment holding '='
        // stays a plain line; "a = b " gives key "a" and value "b".
        const int eq = line.indexOf('=');
        if (eq > 0 && !trimmed.startsWith(';'))
            current->entries.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
        else if (!trimmed.isEmpty())
            current->otherLines << line;
    }
}

void IniFile::save() const
{
    QString text;
    for (const Section &section : m_sections) {
        if (!section.name.isNull())
            text += QLatin1Char('[') + section.name + QStringLiteral("]\r\n");
        for (const auto &entry : section.entries)
            text += entry.first + QLatin1Char('=') + entry.second + QStringLiteral("\r\n");
        for (const QString &line : section.otherLines)
            text += line + QStringLiteral("\r\n");
    }
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder.encode(text);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(QStringLiteral("无法写入设置文件：%1").arg(m_path));
}

IniFile::Section *IniFile::find(const QString &section)
{
    for (Section &s : m_sections) {
        // The first matching section wins; a later section of the same name from the file is never
        // read or changed by value or setValue.
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

const IniFile::Section *IniFile::find(const QString &section) const
{
    return const_cast<IniFile *>(this)->find(section);
}

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    if (const Section *s = find(section)) {
        for (const auto &entry : s->entries) {
            if (entry.first.compare(key, Qt::CaseInsensitive) == 0)
                return entry.second;
        }
    }
    return defaultValue;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    Section *s = find(section);
    if (!s) {
        m_sections.append({section, {}, {}});
        s = &m_sections.last();
    }
    s->name = section;
    for (auto &entry : s->entries) {
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    }
    s->entries.append({key, value});
}
