#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

#include "core/files/exportfile.h"

// Writes an Excel 2.1 (BIFF2) worksheet record by record.
//
// Every write returns false on failure and keeps the first error in errorString(); after a failure the later
// writes do nothing, so a caller may write all cells and check close() once. The file replaces an existing one
// only when close() succeeds: a failed export, or one given up before close(), leaves the old file as it was.
class XlsWriter
{
public:
    static constexpr int MaxRow = 65535;
    static constexpr int MaxColumn = 255;
    static constexpr int MaxTextBytes = 255;

    XlsWriter();

    // What a sheet of a title row and `dataRows` rows says when they do not fit; empty when they do.
    static QString rowsBeyondSheet(qsizetype dataRows);

    // Creates the file and writes BOF, CODEPAGE and the built-in number formats.
    bool open(const QString &path);
    bool writeFormat(const QString &format);
    bool writeText(int row, int column, const QString &text);
    bool writeNumber(int row, int column, double value);
    // An INTEGER record holds 0..65535; other values go out as NUMBER.
    bool writeInteger(int row, int column, qint64 value);
    // Writes EOF and puts the file in place.
    bool close();

    QString errorString() const;

private:
    QByteArray encodeText(const QString &text);
    bool writeFormatCount(quint16 count);
    bool writeCellRecord(quint16 id, int row, int column, const QByteArray &value);
    bool writeRecord(quint16 id, const QByteArray &data);
    bool fail(const QString &message);

    ExportFile m_file;
    QStringEncoder m_gbk;
    QString m_error;
    bool m_open = false;
};
