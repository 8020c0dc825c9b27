/*
 * Tests the number, date and key helpers and the order numbering. Figures are read and rounded
 * from the shortest text the grid shows, not from the binary value: formatNumber rounds that text
 * half away from zero, RoundDecimals rounds ties to the even neighbour, and the parse functions
 * throw ConversionError on bad or out-of-range input. The numbering tests insert rows and check
 * that the next number follows the current month's largest well-formed one.
 */
#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <cmath>

#include "core/apperror.h"
#include "core/data/numbering.h"
#include "core/text/numerickeyfilter.h"
#include "core/text/rounding.h"
#include "core/text/textformat.h"
#include "fixture/apptest.h"

namespace {

TEST(RoundDecimals, RoundsTiesToTheEvenNeighbour)
{
    const struct
    {
        int digits;
        double value;
        double expected;
    } cases[] = {
        {2, 0.125, 0.12}, {2, 0.375, 0.38}, {2, -0.125, -0.12},
        {2, 1.005, 1.0}, // a tie in the decimal value the grid shows, though just below it in binary
        {2, 2.675, 2.68}, {2, 10.0, 10.0},  {0, 2.5, 2.0},
        {0, 3.5, 4.0},    {-1, 7.6, 8.0},   {2, 1234567.891, 1234567.89},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(RoundDecimals(c.digits, c.value), c.expected) << c.digits << " " << c.value;
}

// A figure with fixed decimals is rounded from the text the grid shows, not from the binary value just beside it:
// printed half away from zero as a clerk rounds, RoundDecimals with ties to the even neighbour.
TEST(Amounts, RoundFromTheTextTheGridShows)
{
    // 45.5 * 2.05 need not be the same double as 93.275, yet its text is 93.275, so it prints as
    // 93.28; 0.125 prints as 0.13 but rounds to 0.12; -0.004 prints without its minus sign;
    // 0.000001 shows in exponent form.
    const struct
    {
        double value;
        const char *shown, *printed, *printedPrice;
        double rounded;
    } cases[] = {
        {93.275, "93.275", "93.28", "93.27500", 93.28},
        {45.5 * 2.05, "93.275", "93.28", "93.27500", 93.28},
        {300 * 0.18 + 45.5 * 2.05, "147.275", "147.28", "147.27500", 147.28},
        {147.275, "147.275", "147.28", "147.27500", 147.28},
        {-93.275, "-93.275", "-93.28", "-93.27500", -93.28},
        {0.125, "0.125", "0.13", "0.12500", 0.12},
        {-0.125, "-0.125", "-0.13", "-0.12500", -0.12},
        {0.005, "0.005", "0.01", "0.00500", 0.0},
        {2.675, "2.675", "2.68", "2.67500", 2.68},
        {1.005, "1.005", "1.01", "1.00500", 1.0},
        {0.35 * 3, "1.05", "1.05", "1.05000", 1.05},
        {9.995, "9.995", "10.00", "9.99500", 10.0},
        {999999999.995, "999999999.995", "1000000000.00", "999999999.99500", 1000000000.0},
        {0.0049999, "0.0049999", "0.00", "0.00500", 0.0},
        {-0.004, "-0.004", "0.00", "-0.00400", 0.0},
        {0.000001, "1e-06", "0.00", "0.00000", 0.0},
        {0.0, "0", "0.00", "0.00000", 0.0},
        {1234567.891, "1234567.891", "1234567.89", "1234567.89100", 1234567.89},
    };
    // 999999999.995 carries through every nine into 1000000000.00, and 0.0049999 prints 0.00 at
    // two decimals yet 0.00500 at five, since each is rounded straight from the text.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(TextFormat::numberText(c.value), c.shown);
        EXPECT_EQ(TextFormat::formatNumber(c.value, "0.00"), c.printed);
        EXPECT_EQ(TextFormat::formatNumber(c.value, "0.00000"), c.printedPrice);
        EXPECT_DOUBLE_EQ(RoundDecimals(2, c.value), c.rounded);
    }
    // With no decimals the ties go away from zero, 2.5 to 3 and -2.5 to -3, where RoundDecimals(0,
    // 2.5) gives 2.
    EXPECT_EQ(TextFormat::formatNumber(2.5, "0"), "3");
    EXPECT_EQ(TextFormat::formatNumber(-2.5, "0"), "-3");
    EXPECT_EQ(TextFormat::formatNumber(123456789012.25, "0.00"), "123456789012.25");
}

TEST(NumericKeyFilter, LetsDigitsPointMinusBackspaceAndEscPass)
{
    // The filter takes the key by reference and leaves an allowed key as it is; any other, space
    // and 元 included, becomes a null QChar.
    for (QChar c : QStringLiteral("0123456789.-\b\x1b")) {
        QChar key = c;
        NumericKeyFilter(key);
        EXPECT_EQ(key, c);
    }
    for (QChar c : QStringLiteral("a+, 元")) {
        QChar key = c;
        NumericKeyFilter(key);
        EXPECT_TRUE(key.isNull()) << int(c.unicode());
    }
}

TEST(NumericKeyFilter, AnEditWithTheFilterDropsLettersButTakesCtrlA)
{
    QLineEdit edit;
    NumericKeyEventFilter::install(&edit);
    edit.show();
    QTest::keyClicks(&edit, "1a2");
    EXPECT_EQ(edit.text(), "12");
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_5);
    EXPECT_EQ(edit.text(), "5") << "Ctrl+A selected the text, so the digit replaced it";
}

TEST(TextFormat, NumbersAsTheShortestTextAndDatesInTheProgramsForm)
{
    // 0.1 + 0.2 is 0.30000000000000004 as a double, yet its text is 0.3, and negative zero loses
    // its sign.
    EXPECT_EQ(TextFormat::numberText(0.1 + 0.2), "0.3");
    EXPECT_EQ(TextFormat::numberText(0.35 * 3), "1.05");
    EXPECT_EQ(TextFormat::numberText(0.0), "0");
    EXPECT_EQ(TextFormat::numberText(-0.0), "0");
    EXPECT_EQ(TextFormat::numberText(1234567.5), "1234567.5");
    EXPECT_EQ(TextFormat::numberText(123456789012.25), "123456789012.25");
    EXPECT_EQ(TextFormat::numberText(-12.5), "-12.5");
    EXPECT_EQ(TextFormat::formatNumber(1.5, "0.00000"), "1.50000");
    EXPECT_EQ(TextFormat::formatNumber(-0.0001, "0.00"), "0.00");
    EXPECT_EQ(TextFormat::dateText(QDateTime(QDate(2024, 3, 9), QTime(0, 0))), "2024-03-09");
    // A midnight time is left out; any other time follows with an unpadded hour, while dbDateText
    // always writes the time in full.
    EXPECT_EQ(TextFormat::dateText(QDateTime(QDate(2024, 3, 9), QTime(8, 5, 7))), "2024-03-09 8:05:07");
    EXPECT_EQ(TextFormat::dbDateText(QDate(2024, 3, 9)), "2024-03-09 00:00:00");
    EXPECT_EQ(TextFormat::parseDate("2024-3-9"), QDate(2024, 3, 9));
    EXPECT_EQ(TextFormat::parseDateTime("2024-03-09 13:30:00"), QDateTime(QDate(2024, 3, 9), QTime(13, 30)));
    // Month 13 is refused rather than rolled over into the next year.
    EXPECT_THROW(TextFormat::parseDate("2024-13-01"), ConversionError);
    EXPECT_THROW(TextFormat::parseDate("abc"), ConversionError);
    EXPECT_THROW(TextFormat::parseNumber("1.2.3"), ConversionError);
    EXPECT_EQ(TextFormat::parseNumber(" 2.5 "), 2.5);
}

// Files and imports read their numbers through a quicker path that must read every text as QString::toDouble does.
TEST(TextFormat, NumbersAreReadAsQtReadsThem)
{
    // One followed by seventy zeros, a finite value with more digits than a double holds.
    const QString longNumber = QStringLiteral("1") + QString(70, QLatin1Char('0'));
    for (const QString &text : {QStringLiteral("0.05"),
                                QStringLiteral("-12.5"),
                                QStringLiteral("1e5"),
                                QStringLiteral("1E-3"),
                                QStringLiteral(".5"),
                                QStringLiteral("5."),
                                QStringLiteral("007"),
                                QStringLiteral("+1.5"),
                                QStringLiteral("+-1"),
                                QStringLiteral("--1"),
                                QStringLiteral("0x10"),
                                QStringLiteral("1,5"),
                                QStringLiteral("1 000"),
                                QStringLiteral("１２"),
                                QString(),
                                QStringLiteral("abc"),
                                QStringLiteral("1e400"),
                                QStringLiteral("nan"),
                                QStringLiteral("inf"),
                                longNumber}) {
        bool expectedOk = false, ok = false;
        const double expected = text.toDouble(&expectedOk);
        const double read = TextFormat::readNumber(text, &ok);
        EXPECT_EQ(ok, expectedOk) << text.toStdString();
        // Values are compared only where Qt accepts the text and gives a finite number; for the
        // rest only the ok flag must match.
        if (expectedOk && std::isfinite(expected)) {
            EXPECT_EQ(read, expected) << text.toStdString();
        }
    }
}

// Whatever the clerk types, a number is finite and within range, and a wage year or month is one the screens show.
TEST(TextFormat, NumbersYearsAndMonthsOutOfRangeAreRefused)
{
    // Magnitudes up to 1e9 pass, so 1e9 and -1000000000 are read but 1000000000.01 and 1e10 throw.
    for (const char *bad : {"nan", "NaN", "inf", "-inf", "infinity", "1e300", "-1e300", "1000000000.01", "1e10"})
        EXPECT_THROW(TextFormat::parseNumber(bad), ConversionError) << bad;
    EXPECT_EQ(TextFormat::parseNumber("1e9"), 1e9);
    EXPECT_EQ(TextFormat::parseNumber("-1000000000"), -1e9);
    // Wage years run from 1998 to 2050 with spaces trimmed, and months from 1 to 12; decimals and
    // empty text throw.
    for (const char *bad : {"1997", "2051", "20x6", "", "2026.5", "-2026"})
        EXPECT_THROW(TextFormat::parseWageYear(bad), ConversionError) << bad;
    EXPECT_EQ(TextFormat::parseWageYear("1998"), 1998);
    EXPECT_EQ(TextFormat::parseWageYear(" 2050 "), 2050);
    for (const char *bad : {"0", "13", "-1", "1x", ""})
        EXPECT_THROW(TextFormat::parseWageMonth(bad), ConversionError) << bad;
    EXPECT_EQ(TextFormat::parseWageMonth("1"), 1);
    EXPECT_EQ(TextFormat::parseWageMonth("12"), 12);
}

using NumberingTest = AppTest;

TEST_F(NumberingTest, OrderNumbersFollowTheMonthsLargestAutomaticNumber)
{
    // Order numbers are yyyyMM of today plus five digits, starting at 00001 in an empty table.
    const QString prefix = QDate::currentDate().toString("yyyyMM");
    EXPECT_EQ(NextOrderNumber(), prefix + "00001");
    run("insert into x_ddb (zdhtbh) values (?)", {prefix + "00041"});
    // Only numbers of this month with the full length count, so 999 and the 1999 number are passed
    // over and 00041 gives 00042.
    run("insert into x_ddb (zdhtbh) values (?)", {prefix + "999"});         // typed by hand, other length
    run("insert into x_ddb (zdhtbh) values (?)", {QString("19990100077")}); // another month
    EXPECT_EQ(NextOrderNumber(), prefix + "00042");
    // A number of the right shape with a letter in it throws instead of being skipped.
    run("insert into x_ddb (zdhtbh) values (?)", {prefix + "0009X"});
    EXPECT_THROW(NextOrderNumber(), ConversionError);
}

TEST_F(NumberingTest, ProcessNumbersUseTheShortYearAndNineDigits)
{
    // Process numbers use yyMM plus nine digits; the short 77 is ignored, so 9 gives 10.
    const QString prefix = QDate::currentDate().toString("yyMM");
    EXPECT_EQ(NextProcessNumber(), prefix + "000000001");
    run("insert into x_jzgxb (gxbh) values (?)", {prefix + "000000009"});
    run("insert into x_jzgxb (gxbh) values (?)", {prefix + "77"});
    EXPECT_EQ(NextProcessNumber(), prefix + "000000010");
}

} // namespace
