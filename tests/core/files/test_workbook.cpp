/*
 * Tests Workbook::open and its readers on .xlsx and .xls files from TestWorkbook and on .xls files
 * written by the program's own XlsWriter. The checks cover cell texts as shown, sheet sizes,
 * classification of number formats, and hand-built xlsx parts. They also cover refusals with a
 * WorkbookError message for files that are no workbook, or are oversized, damaged, truncated,
 * locked or randomly corrupted. Helpers build the inputs: attendanceSheet is the shared sample,
 * compoundFile makes a minimal compound container, and the fixture writes each file under a fresh
 * name in a QTemporaryDir. The two tests at the end give Biff8Reader::read headers whose chains
 * loop and expect no result.
 */
#include "core/files/workbook.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "core/files/biff8reader.h"
#include "core/files/excelnumberformat.h"
#include "core/files/freexlreader.h"
#include "core/files/workbookerror.h"
#include "core/files/xlswriter.h"
#include "core/files/xlsxreader.h"
#include "fixture/testworkbook.h"

namespace {

// Xlsx and Xls are written by TestWorkbook; OwnXls is written by writeOwnXls with XlsWriter.
enum class Format
{
    Xlsx,
    Xls,
    OwnXls
};

const char *formatName(Format format)
{
    return format == Format::Xlsx ? "xlsx" : format == Format::Xls ? "xls" : "own xls";
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, so a missing file reads the same as an
    // empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ASSERT_TRUE in this void helper returns only from the helper; the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An attendance-like sheet: Chinese titles and names, integers, halves, dates, a gap and a cell far to the right.
TestWorkbook attendanceSheet()
{
    // The first sheet, 说明, holds a single cell, so the attendance data sits at sheet index 1. In
    // row 2, the null at column 3 and the empty string at column 4 must both read as empty. The
    // cell at (4, 20) sets the used range to 5 rows and 21 columns, and row 3 is left blank.
    TestWorkbook book;
    book.sheet(QStringLiteral("说明")).cell(0, 0, QStringLiteral("第一页"));
    book.sheet(QStringLiteral("考勤"))
        .row(0, {QStringLiteral("年份"), QStringLiteral("月份"), QStringLiteral("员工编号"), QStringLiteral("姓名")})
        .row(1, {2024, 5, QStringLiteral("0012"), QStringLiteral("张三"), QStringLiteral("生产部"), 24.5, 26,
                 QDate(2024, 5, 31)})
        .row(2, {2024, 12, QStringLiteral("A7"), QVariant(), QString(), -3, 0.1 + 0.2,
                 QDateTime(QDate(2024, 12, 1), QTime(8, 30, 15))})
        .cell(4, 20, QStringLiteral("最后"));
    return book;
}

// A compound file (the container of an .xls) of 512-byte sectors holding empty streams of these names: sector 0
// the sector table, sector 1 the directory.
QByteArray compoundFile(const QStringList &streams)
{
    // Both lambdas write a little-endian value in place at a byte offset.
    const auto u16 = [](QByteArray &bytes, qsizetype at, quint16 value) { qToLittleEndian(value, bytes.data() + at); };
    const auto u32 = [](QByteArray &bytes, qsizetype at, quint32 value) { qToLittleEndian(value, bytes.data() + at); };
    // The buffer is three 512-byte blocks: the header, then sector 0 at offset 512, then sector 1
    // at offset 1024.
    QByteArray file(512 * 3, '\0');
    // These are the same eight bytes the refusal test writes alone as "compound file header only".
    file.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    u16(file, 0x18, 0x3E);
    u16(file, 0x1A, 3);
    u16(file, 0x1C, 0xFFFE);
    u16(file, 0x1E, 9);
    u16(file, 0x20, 6);
    u32(file, 0x2C, 1);          // one sector-table sector
    u32(file, 0x30, 1);          // the directory in sector 1
    u32(file, 0x38, 4096);       // the short-stream cutoff
    u32(file, 0x3C, 0xFFFFFFFE); // no short-sector table
    u32(file, 0x44, 0xFFFFFFFE); // no further table sectors
    // Of the 109 four-byte slots from offset 0x4C, the first names sector 0 and the rest are
    // 0xFFFFFFFF.
    for (int i = 0; i < 109; ++i)
        u32(file, 0x4C + 4 * i, i == 0 ? 0 : 0xFFFFFFFF);
    // In the sector table, the entry for sector 0 (the table itself) is 0xFFFFFFFD, the entry for
    // sector 1 (the directory) is 0xFFFFFFFE, and all the rest are 0xFFFFFFFF.
    for (int i = 0; i < 128; ++i)
        u32(file, 512 + 4 * i, i == 0 ? 0xFFFFFFFD : i == 1 ? 0xFFFFFFFE : 0xFFFFFFFF);
    const QStringList names = QStringList{QStringLiteral("Root Entry")} + streams;
    // Entries are 128 bytes from offset 1024, so only four fit in the directory sector and any
    // stream names beyond the third are dropped. Each name is written as UTF-16, and the length at
    // +64 counts the terminating null: "Root Entry" gives 2 * 11 = 22.
    for (int i = 0; i < names.size() && i < 4; ++i) {
        const qsizetype entry = 1024 + 128 * i;
        for (int c = 0; c < names[i].size(); ++c)
            u16(file, entry + 2 * c, names[i].at(c).unicode());
        u16(file, entry + 64, quint16(2 * (names[i].size() + 1)));
        // The root entry gets type byte 5 and every stream gets 2.
        file[entry + 66] = char(i == 0 ? 5 : 2);
        u32(file, entry + 68, 0xFFFFFFFF);
        u32(file, entry + 72, 0xFFFFFFFF);
        // When there are streams, the root's field at +76 names entry 1; every other entry gets
        // 0xFFFFFFFF there.
        u32(file, entry + 76, i == 0 && names.size() > 1 ? 1 : 0xFFFFFFFF);
        // Every entry's start at +116 is 0xFFFFFFFE, which makes the streams empty.
        u32(file, entry + 116, 0xFFFFFFFE);
    }
    return file;
}

class WorkbookTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The file of a workbook in a format, or of the program's own export holding the same texts and numbers.
    QString written(Format format, const TestWorkbook &book = attendanceSheet())
    {
        // m_count is incremented first, so every call writes a new file. The extension follows the
        // format, with OwnXls also getting ".xls".
        const QString file =
            path(QStringLiteral("book%1.%2").arg(++m_count).arg(format == Format::Xlsx ? "xlsx" : "xls"));
        if (format == Format::Xlsx)
            EXPECT_TRUE(book.writeXlsx(file));
        else if (format == Format::Xls)
            EXPECT_TRUE(book.writeXls(file));
        else
            writeOwnXls(file);
        return file;
    }

    // The values are written by hand and the passed TestWorkbook is ignored. Column 2's title and
    // the row 2 date are left out, so the test checks no datetime for this format.
    static void writeOwnXls(const QString &file)
    {
        // The export writes dates as text and integers as INTEGER records.
        XlsWriter writer;
        ASSERT_TRUE(writer.open(file));
        writer.writeText(0, 0, QStringLiteral("年份"));
        writer.writeText(0, 1, QStringLiteral("月份"));
        writer.writeText(0, 3, QStringLiteral("姓名"));
        // The year goes through writeInteger and the month through writeNumber, so both record
        // kinds are read back.
        writer.writeInteger(1, 0, 2024);
        writer.writeNumber(1, 1, 5);
        writer.writeText(1, 2, QStringLiteral("0012"));
        writer.writeText(1, 3, QStringLiteral("张三"));
        writer.writeNumber(1, 5, 24.5);
        writer.writeText(1, 7, QStringLiteral("2024-05-31"));
        writer.writeNumber(2, 5, -3);
        writer.writeNumber(2, 6, 0.1 + 0.2);
        writer.writeText(4, 20, QStringLiteral("最后"));
        ASSERT_TRUE(writer.close());
    }

    // Opening must either read the file or refuse it with a message; anything else (a crash, another
    // exception) fails the test.
    static void expectReadOrRefused(const QString &file, const std::string &what)
    {
        // Reading the last cell of each sheet forces access to its far corner. For an empty sheet
        // the indices are -1, which cellText must tolerate. Any exception other than WorkbookError
        // escapes and fails the test.
        try {
            const Workbook book = Workbook::open(file);
            for (int sheet = 0; sheet < book.sheetCount(); ++sheet)
                book.cellText(sheet, book.rowCount(sheet) - 1, book.columnCount(sheet) - 1);
        } catch (const WorkbookError &error) {
            EXPECT_FALSE(error.message().isEmpty()) << what;
        }
    }

    // Returns the refusal message, or "<read>" when opening succeeds, so each test compares one
    // string for either outcome. Other exceptions are not caught here.
    static QString refusal(const QString &file)
    {
        try {
            Workbook::open(file);
        } catch (const WorkbookError &error) {
            return error.message();
        }
        return QStringLiteral("<read>");
    }

    QTemporaryDir m_dir;
    int m_count = 0;
};

TEST_F(WorkbookTest, ReadsCellsAsAClerkSeesThemInEachFormat)
{
    for (Format format : {Format::Xlsx, Format::Xls, Format::OwnXls}) {
        SCOPED_TRACE(formatName(format));
        const Workbook book = Workbook::open(written(format));
        // The own export writes a single sheet, so its data is at index 0; the TestWorkbook files
        // keep it at index 1 after 说明.
        const int sheet = format == Format::OwnXls ? 0 : 1;
        if (format != Format::OwnXls) {
            EXPECT_EQ(book.sheetNames().join('|').toStdString(), "说明|考勤");
        } else {
            EXPECT_EQ(book.sheetCount(), 1);
        }

        const QList<std::tuple<int, int, QString>> cells = {
            {0, 0, QStringLiteral("年份")},
            {0, 1, QStringLiteral("月份")},
            {0, 3, QStringLiteral("姓名")},
            {1, 0, QStringLiteral("2024")},
            {1, 1, QStringLiteral("5")},
            {1, 2, QStringLiteral("0012")},
            {1, 3, QStringLiteral("张三")},
            {1, 5, QStringLiteral("24.5")},
            {1, 7, QStringLiteral("2024-05-31")},
            {2, 5, QStringLiteral("-3")},
            {2, 6, QStringLiteral("0.3")},
            {4, 20, QStringLiteral("最后")},
            // empty cells: a gap in a row, a missing cell, a whole empty row, beyond the used range
            {0, 4, QString()},
            {2, 3, QString()},
            {2, 4, QString()},
            {3, 0, QString()},
            {9, 0, QString()},
            {0, 99, QString()},
        };
        for (const auto &[row, column, text] : cells) {
            EXPECT_EQ(book.cellText(sheet, row, column).toStdString(), text.toStdString())
                << "row " << row << " column " << column;
        }
        if (format != Format::OwnXls) {
            // Only the TestWorkbook files hold the datetime. It is shown with seconds and an
            // unpadded hour.
            EXPECT_EQ(book.cellText(sheet, 2, 7).toStdString(), "2024-12-01 8:30:15");
        }
        // Five rows and 21 columns follow from the farthest cell at (4, 20). Out-of-range sheet
        // indices give an empty text and a count of 0.
        EXPECT_EQ(book.rowCount(sheet), 5);
        EXPECT_EQ(book.columnCount(sheet), 21);
        EXPECT_EQ(book.cellText(5, 0, 0), QString());
        EXPECT_EQ(book.rowCount(-1), 0);
    }
}

TEST_F(WorkbookTest, XlsIsReadDirectlyAsFreeXlReadsIt)
{
    // Thousands of texts make the shared-string table run on into CONTINUE records, some of them mid-string.
    TestWorkbook book = attendanceSheet();
    book.sheet(QStringLiteral("长表"));
    for (int row = 0; row < 3000; ++row) {
        book.row(row, {QStringLiteral("员工%1号").arg(row), QStringLiteral("name %1").arg(row), row * 0.5,
                       QDate(2024, 1, 1).addDays(row), -row, QStringLiteral("混合mixed文字%1").arg(row * 7)});
    }
    // The 3000 rows added for the third sheet make the shared-string table long, per the comment
    // above.
    const QString file = written(Format::Xls, book);
    // The direct BIFF8 reader works on the bytes already in memory. It is compared sheet by sheet
    // and cell by cell with the FreeXL reader's result.
    const std::optional<QList<WorkbookSheet>> direct = Biff8Reader::read(file, fileBytes(file));
    ASSERT_TRUE(direct.has_value());
    const QList<WorkbookSheet> viaFreeXl = FreeXlReader::readSheets(file);
    // ASSERT stops the test on a size mismatch, so later indexing into the other list cannot go
    // out of range. Inside the loop, the first differing cell ends the test instead of reporting
    // thousands of failures.
    ASSERT_EQ(direct->size(), viaFreeXl.size());
    for (qsizetype sheet = 0; sheet < direct->size(); ++sheet) {
        const WorkbookSheet &mine = direct->at(sheet);
        const WorkbookSheet &theirs = viaFreeXl.at(sheet);
        EXPECT_EQ(mine.name(), theirs.name());
        ASSERT_EQ(mine.rowCount(), theirs.rowCount());
        ASSERT_EQ(mine.columnCount(), theirs.columnCount());
        for (int row = 0; row < mine.rowCount(); ++row) {
            for (int column = 0; column < mine.columnCount(); ++column)
                ASSERT_EQ(mine.cell(row, column).toStdString(), theirs.cell(row, column).toStdString())
                    << "sheet " << sheet << " row " << row << " column " << column;
        }
    }
}

TEST_F(WorkbookTest, NumberFormatsTellDatesAndTimesFromNumbers)
{
    using ExcelNumberFormat::Kind;
    // Quoted text and backslash-escaped characters must not count as date tokens, so "\"day\" 0"
    // and "#,##0\\d" stay numbers. A bracketed locale prefix does not hide a date, while "[h]:mm"
    // and "mm:ss" are times.
    const QList<std::pair<QString, Kind>> codes = {
        {QStringLiteral("yyyy-mm-dd"), Kind::Date},
        {QStringLiteral("yyyy\"年\"m\"月\"d\"日\""), Kind::Date},
        {QStringLiteral("[$-804]yyyy/m/d;@"), Kind::Date},
        {QStringLiteral("mmm"), Kind::Date},
        {QStringLiteral("yyyy/m/d h:mm"), Kind::Date},
        {QStringLiteral("h:mm:ss"), Kind::Time},
        {QStringLiteral("mm:ss"), Kind::Time},
        {QStringLiteral("[h]:mm"), Kind::Time},
        {QStringLiteral("General"), Kind::Number},
        {QStringLiteral("0.00_ ;[Red]\\-0.00\\ "), Kind::Number},
        {QStringLiteral("\"day\" 0"), Kind::Number},
        {QStringLiteral("#,##0\\d"), Kind::Number},
    };
    for (const auto &[code, kind] : codes)
        EXPECT_EQ(ExcelNumberFormat::codeKind(code), kind) << code.toStdString();
    EXPECT_EQ(ExcelNumberFormat::builtInKind(14), Kind::Date);
    EXPECT_EQ(ExcelNumberFormat::builtInKind(31), Kind::Date); // yyyy"年"m"月"d"日" of Chinese Excel
    EXPECT_EQ(ExcelNumberFormat::builtInKind(20), Kind::Time);
    EXPECT_EQ(ExcelNumberFormat::builtInKind(2), Kind::Number);

    // Traced examples: 45413 is 2024-05-01. Adding .5 adds 12:00:00. 45413.99999999 rounds up to
    // the next day with no time shown. Serial 61 is 1900-03-01 because serial 60 is Excel's
    // nonexistent 1900-02-29. With date1904, 0 is 1904-01-01. A quarter day as a time is 6:00:00.
    // A negative date falls back to its number text, and 1e20 prints in exponent form.
    const QList<std::tuple<double, Kind, bool, QString>> values = {
        {45413, Kind::Date, false, QStringLiteral("2024-05-01")},
        {45413.5, Kind::Date, false, QStringLiteral("2024-05-01 12:00:00")},
        {45413.99999999, Kind::Date, false, QStringLiteral("2024-05-02")},
        {1, Kind::Date, false, QStringLiteral("1900-01-01")},
        {61, Kind::Date, false, QStringLiteral("1900-03-01")},
        {0, Kind::Date, true, QStringLiteral("1904-01-01")},
        {0.25, Kind::Time, false, QStringLiteral("6:00:00")},
        {-1, Kind::Date, false, QStringLiteral("-1")},
        {26, Kind::Number, false, QStringLiteral("26")},
        {1e20, Kind::Number, false, QStringLiteral("1e+20")},
    };
    for (const auto &[value, kind, date1904, text] : values)
        EXPECT_EQ(ExcelNumberFormat::valueText(value, kind, date1904).toStdString(), text.toStdString()) << value;
}

TEST_F(WorkbookTest, XlsxInlineAndRichStringsBooleansFormulasAndCellsWithoutReferences)
{
    // The generated parts are a starting point that the test replaces piece by piece.
    QMap<QString, QByteArray> parts =
        TestWorkbook().sheet(QStringLiteral("表")).cell(0, 0, QStringLiteral("x")).xlsxParts();
    // The rich string's runs are joined, the phonetic rPh text is left out, and
    // xml:space="preserve" keeps the trailing space.
    parts[QStringLiteral("xl/sharedStrings.xml")] =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<si><t>x</t></si>"
        "<si><r><t>生产</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">一部 </t></r><rPh><t>せい</t></rPh></si>"
        "</sst>";
    parts[QStringLiteral("xl/workbook.xml")] =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<workbookPr date1904=\"1\"/><sheets><sheet name=\"表\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    // Row 2's cells have no r attribute, so they are numbered A, B and C in order, and the row
    // without r follows as row 3. Formula cells report their cached value. E3 uses style 1 and,
    // under date1904, shows 0 as 1904-01-01. The empty F3 reads as empty, and the error text in G3
    // is kept as it stands.
    parts[QStringLiteral("xl/worksheets/sheet1.xml")] =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"2\"><c t=\"inlineStr\"><is><t>李&lt;&#x56DB;&#22235;&amp;</t></is></c><c t=\"s\"><v>1</v></c><c "
        "t=\"b\"><v>1</v></c></row>"
        "<row><c r=\"B3\" t=\"str\"><f>A2&amp;\"\"</f><v>李四</v></c><c r=\"D3\"><f>1+1</f><v>2</v></c>"
        "<c r=\"E3\" s=\"1\"><v>0</v></c><c r=\"F3\"/><c r=\"G3\" t=\"e\"><v>#DIV/0!</v></c></row>"
        "</sheetData></worksheet>";
    const QStringList expected = {
        QStringLiteral("李<四四&"), QStringLiteral("生产一部 "), QStringLiteral("TRUE"), // row 2, cells numbered on
        QStringLiteral("李四"),     QStringLiteral("2"),         QStringLiteral("1904-01-01"), QString(),
        QStringLiteral("#DIV/0!"),
    };
    // The quick scan reads the parts as they stand; a DOCTYPE leaves them to the full XML reader: both read alike.
    for (const bool quick : {true, false}) {
        QMap<QString, QByteArray> variant = parts;
        if (!quick) {
            // A DOCTYPE makes the reader take the full XML path, so both parsers must give the
            // same texts and row count.
            variant[QStringLiteral("xl/worksheets/sheet1.xml")].prepend("<!DOCTYPE worksheet>");
            variant[QStringLiteral("xl/sharedStrings.xml")].prepend("<!DOCTYPE sst>");
        }
        const QString file = path(QStringLiteral("hand%1.xlsx").arg(quick));
        ASSERT_TRUE(TestWorkbook::writeZip(file, variant));
        const Workbook book = Workbook::open(file);
        const QStringList read = {book.cellText(0, 1, 0), book.cellText(0, 1, 1), book.cellText(0, 1, 2),
                                  book.cellText(0, 2, 1), book.cellText(0, 2, 3), book.cellText(0, 2, 4),
                                  book.cellText(0, 2, 5), book.cellText(0, 2, 6)};
        EXPECT_EQ(read.join('|').toStdString(), expected.join('|').toStdString()) << quick;
        EXPECT_EQ(book.rowCount(0), 3);
    }
}

TEST_F(WorkbookTest, FilesThatAreNoWorkbookAreRefusedWithAMessage)
{
    const QString missing = path(QStringLiteral("none.xls"));
    // A missing file is refused with the open-failure message rather than a damage message.
    EXPECT_TRUE(refusal(missing).startsWith(QStringLiteral("无法打开文件"))) << refusal(missing).toStdString();

    const QList<std::pair<const char *, QByteArray>> files = {
        {"empty", QByteArray()},
        {"text", "年份,月份\n2024,5\n"},
        {"html", "<html><body><table><tr><td>1</td></tr></table></body></html>"},
        {"compound file header only", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)},
        {"zip signature only", QByteArray("PK\x03\x04", 4)},
        {"BIFF2 BOF only", QByteArray("\x09\x00\x04\x00\x05\x00\x10\x00", 8)},
    };
    // Each sample is saved under an .xls name and must be refused whatever its content.
    for (const auto &[what, bytes] : files) {
        const QString file = path(QStringLiteral("%1.xls").arg(what));
        writeBytes(file, bytes);
        EXPECT_NE(refusal(file).toStdString(), "<read>") << what;
    }

    // A zip that is no workbook, e.g. a word-processing file saved as .xlsx.
    const QString other = path(QStringLiteral("other.xlsx"));
    ASSERT_TRUE(TestWorkbook::writeZip(other, {{QStringLiteral("word/document.xml"), "<document/>"}}));
    EXPECT_EQ(refusal(other).toStdString(),
              WorkbookError::damaged(other, QStringLiteral("找不到工作簿部件")).message().toStdString());

    // Far bigger than any workshop's workbook: refused before it is read.
    const QString huge = path(QStringLiteral("huge.xlsx"));
    // Resizing fills the file with zeros after the four signature bytes. The file must then be
    // refused by its size alone, with the tooLarge message naming the limit.
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PK\x03\x04");
    ASSERT_TRUE(file.resize(Workbook::MaxFileBytes + 1));
    file.close();
    EXPECT_EQ(refusal(huge).toStdString(),
              WorkbookError::tooLarge(huge, Workbook::MaxFileBytes).message().toStdString());
}

TEST_F(WorkbookTest, SprawlingAndOversizedSheetsAreReadSparselyOrRefusedBeforeTheyGrow)
{
    // 60,000 rows each with one cell in the last column: a full-width row apiece would need gigabytes.
    TestWorkbook farRight;
    farRight.sheet(QStringLiteral("表"));
    // Each row holds one cell in the last allowed column. Reading is expected to stay sparse, so
    // the empty cells in column 0 read back as empty.
    for (int row = 0; row < 60000; ++row)
        farRight.cell(row, WorkbookSheet::MaxColumns - 1, QStringLiteral("x"));
    const QString farRightFile = written(Format::Xlsx, farRight);
    const Workbook book = Workbook::open(farRightFile);
    EXPECT_EQ(book.rowCount(0), 60000);
    EXPECT_EQ(book.columnCount(0), WorkbookSheet::MaxColumns);
    EXPECT_EQ(book.cellText(0, 59999, WorkbookSheet::MaxColumns - 1), QStringLiteral("x"));
    EXPECT_EQ(book.cellText(0, 59999, 0), QString());
    EXPECT_FALSE(book.rowIsBlank(0, 59999));

    // Used columns: as many as a sheet of the old Excel has are read, one more is refused.
    for (const int columns : {WorkbookSheet::MaxUsedColumns, WorkbookSheet::MaxUsedColumns + 1}) {
        TestWorkbook wide;
        wide.sheet(QStringLiteral("宽表"));
        for (int column = 0; column < columns; ++column)
            wide.cell(column % 7, column * 3, column);
        const QString file = written(Format::Xlsx, wide);
        const QString expected =
            columns > WorkbookSheet::MaxUsedColumns
                ? WorkbookError::tooManyColumns(file, QStringLiteral("宽表"), WorkbookSheet::MaxUsedColumns).message()
                : QStringLiteral("<read>");
        EXPECT_EQ(refusal(file).toStdString(), expected.toStdString()) << columns;
    }

    // A sheet part that unpacks beyond the limit is refused by its declared size, before it is unpacked.
    QMap<QString, QByteArray> parts = attendanceSheet().xlsxParts();
    // The appended spaces compress well, so the zip stays under 1 MB while its declared unpacked
    // size passes MaxUnpackedBytes. The message must be unpacksTooLarge.
    parts[QStringLiteral("xl/worksheets/sheet2.xml")].append(QByteArray(XlsxReader::MaxUnpackedBytes, ' '));
    const QString bomb = path(QStringLiteral("bomb.xlsx"));
    ASSERT_TRUE(TestWorkbook::writeZip(bomb, parts));
    EXPECT_LT(QFileInfo(bomb).size(), 1024 * 1024);
    EXPECT_EQ(refusal(bomb).toStdString(),
              WorkbookError::unpacksTooLarge(bomb, XlsxReader::MaxUnpackedBytes).message().toStdString());
}

TEST_F(WorkbookTest, FormulaWithoutItsResultIsUnreadableAndAPasswordIsNamed)
{
    QMap<QString, QByteArray> parts = attendanceSheet().xlsxParts();
    QByteArray &sheet = parts[QStringLiteral("xl/worksheets/sheet2.xml")];
    ASSERT_TRUE(sheet.contains("<c r=\"F2\"><v>24.5</v></c>"));
    // F2 becomes a formula without a cached <v>. Its cell at sheet 1, row index 1, column 5 must
    // be marked unreadable and read as empty text.
    sheet.replace("<c r=\"F2\"><v>24.5</v></c>", "<c r=\"F2\"><f>SUM(A9:Z9)</f></c>");
    const QString file = path(QStringLiteral("formula.xlsx"));
    ASSERT_TRUE(TestWorkbook::writeZip(file, parts));
    const Workbook book = Workbook::open(file);
    EXPECT_TRUE(book.cellUnreadable(1, 1, 5));
    EXPECT_EQ(book.cellText(1, 1, 5), QString());
    EXPECT_FALSE(book.cellUnreadable(1, 1, 6)); // a value beside it
    EXPECT_FALSE(book.cellUnreadable(0, 1, 5));

    // Excel keeps a password-protected .xlsx in a compound file, as an .xls, with the zip in a stream of its own.
    const QByteArray encrypted = compoundFile({QStringLiteral("EncryptionInfo"), QStringLiteral("EncryptedPackage")});
    const QString locked = path(QStringLiteral("locked.xlsx"));
    writeBytes(locked, encrypted);
    EXPECT_EQ(refusal(locked).toStdString(), WorkbookError::locked(locked).message().toStdString());

    // An .xls saved with a password says so by a FILEPASS record among its first: here in place of the record
    // of the same length that names the code page of the interface.
    QByteArray xls = fileBytes(written(Format::Xls));
    const QByteArray interfaceHeader("\xE1\x00\x02\x00\xB0\x04", 6);
    // The bytes must occur exactly once so that the replacement hits only that record. The
    // replacement has the same length, so the offsets of all later records stay valid.
    ASSERT_EQ(xls.count(interfaceHeader), 1);
    xls.replace(interfaceHeader, QByteArray("\x2F\x00\x02\x00\x00\x00", 6));
    const QString lockedXls = path(QStringLiteral("locked.xls"));
    writeBytes(lockedXls, xls);
    EXPECT_EQ(refusal(lockedXls).toStdString(), WorkbookError::locked(lockedXls).message().toStdString());
}

TEST_F(WorkbookTest, DamagedXlsxPartsAreRefused)
{
    const QMap<QString, QByteArray> good = attendanceSheet().xlsxParts();
    const QString sheet2 = QStringLiteral("xl/worksheets/sheet2.xml");
    const QList<std::pair<const char *, std::function<void(QMap<QString, QByteArray> &)>>> damages = {
        {"missing shared strings", [](auto &parts) { parts.remove(QStringLiteral("xl/sharedStrings.xml")); }},
        {"shared string out of range",
         [](auto &parts) { parts[QStringLiteral("xl/sharedStrings.xml")] = "<sst><si><t>a</t></si></sst>"; }},
        {"missing sheet", [&](auto &parts) { parts.remove(sheet2); }},
        {"missing workbook", [](auto &parts) { parts.remove(QStringLiteral("xl/workbook.xml")); }},
        {"missing workbook relationships",
         [](auto &parts) { parts.remove(QStringLiteral("xl/_rels/workbook.xml.rels")); }},
        {"sheet under another name",
         [&](auto &parts) { parts.insert(QStringLiteral("xl/worksheets/other.xml"), parts.take(sheet2)); }},
        {"sheet cut short", [&](auto &parts) { parts[sheet2].chop(40); }},
        {"number that is none", [&](auto &parts) { parts[sheet2].replace("<v>24.5</v>", "<v>24,5</v>"); }},
        {"cell reference that is none", [&](auto &parts) { parts[sheet2].replace("r=\"A2\"", "r=\"2A\""); }},
        {"row beyond the largest sheet", [&](auto &parts) { parts[sheet2].replace("r=\"U5\"", "r=\"U2000000\""); }},
        {"no sheets", [](auto &parts) { parts[QStringLiteral("xl/workbook.xml")] = "<workbook><sheets/></workbook>"; }},
    };
    // Every damage starts from a fresh copy of the good parts. The file is removed before each
    // write so that writeZip never reuses the previous case's file. Each refusal message must
    // contain 已损坏.
    for (const auto &[what, damage] : damages) {
        QMap<QString, QByteArray> parts = good;
        damage(parts);
        const QString file = path(QStringLiteral("damaged.xlsx"));
        QFile::remove(file);
        ASSERT_TRUE(TestWorkbook::writeZip(file, parts)) << what;
        const QString message = refusal(file);
        EXPECT_TRUE(message.contains(QStringLiteral("已损坏"))) << what << ": " << message.toStdString();
    }
}

TEST_F(WorkbookTest, TruncatedFilesAreRefusedInEachFormat)
{
    for (Format format : {Format::Xlsx, Format::Xls, Format::OwnXls}) {
        const QByteArray whole = fileBytes(written(format));
        // The cut lengths are 30 bytes short, three quarters, one half, 100 bytes and 9 bytes.
        // Every cut must be refused, never read.
        for (const qsizetype length :
             {whole.size() - 30, whole.size() * 3 / 4, whole.size() / 2, qsizetype(100), qsizetype(9)}) {
            const QString file = path(QStringLiteral("cut.bin"));
            writeBytes(file, whole.left(length));
            EXPECT_NE(refusal(file).toStdString(), "<read>") << formatName(format) << " cut to " << length;
        }
    }
}

TEST_F(WorkbookTest, FlippedBytesNeverCrashTheReader)
{
    // With this seed some damaged .xls files make FreeXL itself crash: the reader must survive those too.
    QRandomGenerator random(20240531);
    for (Format format : {Format::Xlsx, Format::Xls, Format::OwnXls}) {
        const QByteArray whole = fileBytes(written(format));
        for (int attempt = 0; attempt < 400; ++attempt) {
            QByteArray damaged = whole;
            const int flips = 1 + random.bounded(8);
            for (int i = 0; i < flips; ++i)
                damaged[random.bounded(int(damaged.size()))] ^= char(1 + random.bounded(255));
            const QString file = path(QStringLiteral("flipped.bin"));
            writeBytes(file, damaged);
            expectReadOrRefused(file, std::string(formatName(format)) + " attempt " + std::to_string(attempt));
        }
    }
}

} // namespace

TEST(Biff8ReaderTest, ASectorTableLongerThanTheFileEndsTheReading)
{
    // A 1 KB file whose header claims four billion table sectors, listed in a DIFAT sector that names itself
    // as the next one: a reader that trusts the count runs on through that loop without end.
    QByteArray file(1024, '\0');
    std::memcpy(file.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    qToLittleEndian<quint16>(0xFFFE, file.data() + 0x1C);
    qToLittleEndian<quint16>(9, file.data() + 0x1E);
    qToLittleEndian<quint32>(0xFFFFFFFF, file.data() + 0x2C);
    qToLittleEndian<quint32>(0, file.data() + 0x44);
    qToLittleEndian<quint32>(0xFFFFFFFF, file.data() + 0x48);
    // These are the last four bytes of the block after the header, here set to 0 so that the DIFAT
    // sector names itself. Reading must end with no value instead of looping.
    qToLittleEndian<quint32>(0, file.data() + 1024 - 4);
    EXPECT_FALSE(Biff8Reader::read(QStringLiteral("loop.xls"), file).has_value());
}

TEST(Biff8ReaderTest, AMiniSectorChainThatLoopsEndsTheReading)
{
    // Header, one sector table, a directory with only its root, and a mini table chain that names itself next
    // while the header claims four billion sectors of it.
    QByteArray file(2048, '\0');
    char *at = file.data();
    std::memcpy(at, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    qToLittleEndian<quint16>(0xFFFE, at + 0x1C);
    qToLittleEndian<quint16>(9, at + 0x1E);
    qToLittleEndian<quint32>(1, at + 0x2C);
    // The directory is sector 1, at offset 1024. The mini table starts at sector 2 and the header
    // claims 0xFFFFFFFF sectors of it.
    qToLittleEndian<quint32>(1, at + 0x30);
    qToLittleEndian<quint32>(4096, at + 0x38);
    qToLittleEndian<quint32>(2, at + 0x3C);
    qToLittleEndian<quint32>(0xFFFFFFFF, at + 0x40);
    qToLittleEndian<quint32>(0xFFFFFFFE, at + 0x44);
    qToLittleEndian<quint32>(0, at + 0x4C);
    char *fat = at + 512;
    for (int i = 0; i < 128; ++i)
        qToLittleEndian<quint32>(0xFFFFFFFF, fat + 4 * i);
    // Sector 0 is marked as the sector table itself and sector 1 ends the directory chain. Entry 2
    // names sector 2 as its own successor, which is the loop the reader must stop on.
    qToLittleEndian<quint32>(0xFFFFFFFD, fat);
    qToLittleEndian<quint32>(0xFFFFFFFE, fat + 4);
    qToLittleEndian<quint32>(2, fat + 8);
    char *root = at + 1024;
    const QString name = QStringLiteral("Root Entry");
    std::memcpy(root, name.utf16(), name.size() * 2);
    qToLittleEndian<quint16>(quint16(name.size() * 2 + 2), root + 64);
    root[66] = 5;
    // The root's start is 0xFFFFFFFE, so there is no mini stream behind the looping mini table.
    qToLittleEndian<quint32>(0xFFFFFFFE, root + 116);
    EXPECT_FALSE(Biff8Reader::read(QStringLiteral("loop.xls"), file).has_value());
}
