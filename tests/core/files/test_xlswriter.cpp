/*
 * Writes small sheets with XlsWriter into a temporary out.xls and checks them both as raw bytes
 * and as records and cells parsed back by BiffReader. The fixture's written helper runs the
 * sequence each test needs: open, the test's own writes, close, then a fresh read of the file. The
 * tests pin down the opening records and format list, the exact bytes of each cell record, and how
 * integers and long texts are stored. They also check how a failed open or an out-of-range cell
 * leaves the disk.
 */
#include "core/files/xlswriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include "core/files/biffreader.h"

namespace {

// fromHex skips characters that are not hex digits, so the spaces in the strings below only group
// the bytes for reading.
QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class XlsWriterTest : public ::testing::Test
{
protected:
    // Writes a sheet with the given cells and reads it back.
    BiffReader written(const std::function<void(XlsWriter &)> &cells)
    {
        XlsWriter writer;
        EXPECT_TRUE(writer.open(path)) << writer.errorString().toStdString();
        // EXPECT rather than ASSERT lets a failed open or close be reported while the test still
        // reaches its own checks.
        cells(writer);
        EXPECT_TRUE(writer.close()) << writer.errorString().toStdString();
        BiffReader reader(path);
        EXPECT_TRUE(reader.ok());
        return reader;
    }

    // dir must stay declared before path, because members are built in declaration order and
    // path's initializer calls dir.filePath.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("out.xls"));
};

TEST_F(XlsWriterTest, OpeningRecordsCodePageAndFormats)
{
    // Without writeFormat a sheet has 21 FORMAT records (the next test counts them), so this call
    // adds a 22nd.
    const BiffReader reader =
        written([](XlsWriter &writer) { EXPECT_TRUE(writer.writeFormat(QStringLiteral("yyyy-mm-dd hh:mm:ss"))); });

    // BOF version 5 worksheet, CODEPAGE 936, FORMATCOUNT 21.
    EXPECT_TRUE(fileBytes(path).startsWith(hex("0900 0400 0500 1000"
                                               "4200 0200 a803"
                                               "1f00 0200 1500")));

    const QList<QByteArray> expectedFormats = {
        "General",
        "0",
        "0.00",
        "#,##0",
        "#,##0.00",
        "/\"$/\"#,##0_);//(/\"$/\"#,##0//)",
        "/\"$/\"#,##0_);[Red]//(/\"$/\"#,##0//)",
        "/\"$/\"#,##0.00_);//(/\"$/\"#,##0.00//)",
        "/\"$/\"#,##0.00_);[Red]//(/\"$/\"#,##0.00//)",
        "0%",
        "0.00%",
        "0.00E+00",
        "m/d/yy",
        "d//-mmm//-yy",
        "d//-mmm",
        "mmm//-yy",
        "h:mm// AM/PM",
        "h:mm:ss// AM/PM",
        "h:mm",
        "h:mm:ss",
        "m/d/yy// h:mm",
        "yyyy-mm-dd hh:mm:ss",
    };
    const QList<BiffReader::Record> &records = reader.records();
    // 3 opening records, 22 FORMAT records and the closing record: 3 + 22 + 1 = 26.
    ASSERT_EQ(records.size(), 3 + expectedFormats.size() + 1);
    for (qsizetype i = 0; i < expectedFormats.size(); ++i) {
        const BiffReader::Record &record = records.at(3 + i);
        EXPECT_EQ(record.type, 0x001E) << i;
        // Each FORMAT record is one length byte followed by the string's bytes.
        EXPECT_EQ(record.data, char(expectedFormats.at(i).size()) + expectedFormats.at(i)) << i;
    }
    // The closing record has type 0x000A and no data, so the file ends with its type and a zero
    // length.
    EXPECT_EQ(records.last().type, 0x000A);
    EXPECT_TRUE(records.last().data.isEmpty());
    EXPECT_TRUE(fileBytes(path).endsWith(hex("0a00 0000")));
}

TEST_F(XlsWriterTest, CellRecordsByteForByte)
{
    // With no format added, the four cell records follow the 3 opening and 21 FORMAT records, at
    // indexes 24 to 27.
    const BiffReader reader = written([](XlsWriter &writer) {
        EXPECT_TRUE(writer.writeText(0, 1, QStringLiteral("员工")));
        EXPECT_TRUE(writer.writeNumber(1, 2, 12.5));
        EXPECT_TRUE(writer.writeInteger(1, 3, 2024));
        // Row 300 needs both bytes of the row field and 255 is the last column; an empty text
        // leaves only a zero length byte.
        EXPECT_TRUE(writer.writeText(300, 255, QString()));
    });

    const QList<BiffReader::Record> &records = reader.records();
    ASSERT_EQ(records.size(), 3 + 21 + 4 + 1);
    // row, column, attribute bytes 00 00 00, then the value.
    EXPECT_EQ(records.at(24).type, 0x0004);
    // The text is stored as a length of 4 followed by two bytes per character in the sheet's code
    // page, not as UTF-16.
    EXPECT_EQ(records.at(24).data, hex("0000 0100 000000 04 d4b1b9a4"));
    EXPECT_EQ(records.at(25).type, 0x0003);
    // A NUMBER value takes eight bytes and an INTEGER value two, after the same seven bytes of
    // row, column and attributes.
    EXPECT_EQ(records.at(25).data, hex("0100 0200 000000 0000000000002940"));
    EXPECT_EQ(records.at(26).type, 0x0002);
    EXPECT_EQ(records.at(26).data, hex("0100 0300 000000 e807"));
    EXPECT_EQ(records.at(27).type, 0x0004);
    EXPECT_EQ(records.at(27).data, hex("2c01 ff00 000000 00"));

    const auto label = reader.cell(0, 1);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, QStringLiteral("员工"));
}

TEST_F(XlsWriterTest, IntegersOutsideSixteenBitsBecomeNumbers)
{
    struct Case
    {
        qint64 value;
        BiffReader::CellKind kind;
    };
    // Only 0 to 65535 become INTEGER records; negatives and larger values become NUMBER, and all
    // of them read back exactly because each fits a double without loss.
    const Case cases[] = {
        {0, BiffReader::CellKind::Integer},     {65535, BiffReader::CellKind::Integer},
        {65536, BiffReader::CellKind::Number},  {-1, BiffReader::CellKind::Number},
        {-70000, BiffReader::CellKind::Number}, {Q_INT64_C(1) << 40, BiffReader::CellKind::Number},
    };
    const BiffReader reader = written([&](XlsWriter &writer) {
        int row = 0;
        for (const Case &c : cases)
            EXPECT_TRUE(writer.writeInteger(row++, 0, c.value));
    });

    const QList<BiffReader::Cell> cells = reader.cells();
    ASSERT_EQ(cells.size(), std::size(cases));
    for (qsizetype i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells.at(i).kind, cases[i].kind) << cases[i].value;
        EXPECT_EQ(cells.at(i).number, double(cases[i].value)) << cases[i].value;
    }
}

TEST_F(XlsWriterTest, LongTextsAreCutOnCharacterBoundaries)
{
    struct Case
    {
        QString text;
        QString kept;
    };
    const QString chinese = QStringLiteral("备注").repeated(100); // 400 bytes in GBK
    // Texts are cut to at most 255 bytes without splitting a two-byte character. 127 Chinese
    // characters are 254 bytes and a 128th would make 256. One 'a' plus 127 characters is exactly
    // 255. 'ab' leaves room for only 126. After 254 'a's, the two-byte 工 no longer fits.
    const Case cases[] = {
        {QString(255, QLatin1Char('a')), QString(255, QLatin1Char('a'))},
        {QString(300, QLatin1Char('a')), QString(255, QLatin1Char('a'))},
        {chinese, chinese.left(127)},
        {QLatin1Char('a') + chinese, QLatin1Char('a') + chinese.left(127)},
        {QStringLiteral("ab") + chinese, QStringLiteral("ab") + chinese.left(126)},
        {QString(254, QLatin1Char('a')) + QStringLiteral("工资"), QString(254, QLatin1Char('a'))},
    };
    const BiffReader reader = written([&](XlsWriter &writer) {
        int row = 0;
        for (const Case &c : cases)
            EXPECT_TRUE(writer.writeText(row++, 0, c.text));
    });

    const QList<BiffReader::Cell> cells = reader.cells();
    ASSERT_EQ(cells.size(), std::size(cases));
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const BiffReader::Cell &cell = cells.at(i);
        EXPECT_LE(cell.bytes.size(), 255) << i;
        EXPECT_EQ(cell.text, cases[i].kept) << i;
    }
    // A text of exactly 255 bytes fills one record: length byte 255, record length 263.
    EXPECT_EQ(reader.records().at(24).data.size(), 263);
}

TEST_F(XlsWriterTest, UncreatableFileIsReported)
{
    const QString missing = dir.filePath(QStringLiteral("no-such-folder/out.xls"));
    XlsWriter writer;
    EXPECT_FALSE(writer.open(missing));
    EXPECT_EQ(writer.errorString(), "找不到文件夹 " + QDir::toNativeSeparators(dir.filePath("no-such-folder")));
    // After a failed open, writes and close fail too, and the error text stays set.
    EXPECT_FALSE(writer.writeText(0, 0, QStringLiteral("序号")));
    EXPECT_FALSE(writer.close());
    EXPECT_FALSE(writer.errorString().isEmpty());
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(XlsWriterTest, CellOutsideTheSheetFailsAndKeepsTheOldFile)
{
    struct Case
    {
        int row;
        int column;
        bool fits;
    };
    // Rows run from 0 to 65535 and columns from 0 to 255; the first case is the last cell that
    // fits, and each other case is one step past a limit.
    const Case cases[] = {
        {65535, 255, true}, {65536, 0, false}, {0, 256, false}, {-1, 0, false}, {0, -1, false},
    };
    for (const Case &c : cases) {
        {
            // Each case starts from a small existing file, closed by the inner block before the
            // writer opens the same path, so a good close must replace it and a failed one must
            // leave it.
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        XlsWriter writer;
        ASSERT_TRUE(writer.open(path));
        // An out-of-range cell fails the write, and that failure also makes close fail and sets
        // the error text.
        EXPECT_EQ(writer.writeNumber(c.row, c.column, 1), c.fits) << c.row << "," << c.column;
        EXPECT_EQ(writer.close(), c.fits) << c.row << "," << c.column;
        EXPECT_EQ(writer.errorString().isEmpty(), c.fits) << c.row << "," << c.column;
        if (c.fits) {
            const auto cell = BiffReader(path).cell(c.row, c.column);
            EXPECT_TRUE(cell && cell->number == 1);
        } else {
            // Later writes do nothing; the file already there stays as it was, and no partial copy is left.
            EXPECT_FALSE(writer.writeText(0, 0, QStringLiteral("序号")));
            EXPECT_EQ(fileBytes(path), QByteArray("old"));
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.xls")});
        }
    }
}

} // namespace
