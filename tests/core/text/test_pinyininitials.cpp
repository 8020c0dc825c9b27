#include "core/text/pinyininitials.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace std::string_view_literals;

namespace {

struct Case
{
    const char *text; // UTF-8
    const char *initials;
};

void expectInitials(std::initializer_list<Case> cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(PinyinInitials(QString::fromUtf8(c.text)).toStdString(), std::string(c.initials)) << c.text;
}

struct GbkCase
{
    std::string_view bytes;
    const char *initials;
};

std::string hex(std::string_view bytes)
{
    return QByteArray(bytes.data(), qsizetype(bytes.size())).toHex(' ').toStdString();
}

} // namespace

TEST(PinyinInitials, ChineseNamesGiveOneLowercaseInitialPerCharacter)
{
    expectInitials({
        {"张三", "zs"},
        {"欧阳明月", "oymy"},
        {"李4号", "l4h"},
        {"车缝A-01", "cfA-01"},
        {"", ""},
        // Polyphonic characters take the reading users expect.
        {"长行乐", "zhl"},
        {"银行", "yh"},
        {"快乐", "kl"},
        {"啊八的了中吕略", "abdlzll"},
        // First code of the GBK extension and one near its end.
        {"丂龘", "yd"},
    });
}

TEST(PinyinInitials, PlainAsciiPassesLettersDigitsAndSomeSigns)
{
    expectInitials({
        {"Abc 1/2", "Abc12"},
        {"!\"#$%&()*+-.:<>?@[]^", "!\"#$%&()*+-.:<>?@[]^"},
        {" ',/;=\\_`{|}~\x7f\t\r\n", ""},
        {"(a_b,c)", "(abc)"},
    });
}

TEST(PinyinInitials, FullWidthLettersDigitsParenthesesAndBracketsBecomeAscii)
{
    expectInitials({
        {"ＡＢ１", "AB1"},
        {"ａｚＡＺ０９（）［］", "azAZ09()[]"},
        // The other full-width signs give nothing, also those whose half-width form passes.
        {"！＂＃，．／：；＜＞＠＿＼｛｝￥", ""},
    });
}

TEST(PinyinInitials, NumberedSymbolsGiveTheFirstDigitOfTheirNumber)
{
    expectInitials({
        {"⒓号", "1h"},
        {"⑿", "1"},
        {"⒇", "2"},
        {"⑤⑩", "51"},
        {"⒈⒛", "12"},
        {"ⅳⅹ", "41"},
        {"ⅫⅨ", "19"},
        {"㈠㈢㈩", "131"},
    });
}

TEST(PinyinInitials, GreekLettersGiveALowercaseLatinLetter)
{
    expectInitials({
        {"θ角", "tj"},
        {"ΘΦφΨΩ", "tpppo"},
        {"αβγω", "abgo"},
    });
}

TEST(PinyinInitials, SymbolsKanaAndCompatibilityIdeographsGiveNothing)
{
    expectInitials({
        {"、。《》“”【】№", ""},
        {"々〇", ""},
        {"あア", ""},
        {"āü┌ㄅ", ""},
        // The compatibility form of 兀 (GBK FE40).
        {"\uFA0C", ""},
    });
}

TEST(PinyinInitials, CharactersOutsideGbkAreDroppedNotReplaced)
{
    expectInitials({
        {"𠀀", ""},
        {"a𠀀b", "ab"},
        {"𠀀?", "?"},
        {"😀张", "z"},
        {"한국", ""},
        {"€", ""},
    });
    QString loneSurrogate;
    loneSurrogate += QChar(0xD800);
    loneSurrogate += QLatin1Char('x');
    EXPECT_EQ(PinyinInitials(loneSurrogate), QStringLiteral("x"));
    // Half a character at the end of one name is not carried into the next.
    EXPECT_EQ(PinyinInitials(QString(QChar(0xD800))), QString());
    EXPECT_EQ(PinyinInitials(QStringLiteral("张三")), QStringLiteral("zs"));
}

TEST(PinyinInitials, GbkBytesOfAnyShapeAreReadWithoutOverrun)
{
    const GbkCase cases[] = {
        {"\xD5\xC5\xC8\xFD", "zs"},
        {"\x81\x40", "y"},
        {"\xA3\xC1", "A"},
        // A lead byte at the end stands alone and gives nothing.
        {"a\xD5", "a"},
        {"\xFF", ""},
        // A lead byte before a byte below 0x40 takes that byte with it.
        {"\xD5\x31\x62", "b"},
        // Trail byte 0x7F is in no GBK character.
        {"\xB0\x7F\x63", "c"},
        {"\x80\x61", "a"},
        {"a\0b"sv, "ab"},
        // Nothing is assigned to 0xFF, which lies past the tables.
        {"\xFF\xFF\x61", "a"},
        {"\xFF\xA1", ""},
        {"\xB0\xFF", ""},
        {"\xFE\xFF", ""},
        {"\xA2\xFF", ""},
        // Unassigned places of the numbered-symbol and Greek rows.
        {"\xA2\xA0\xA2\xAB\xA2\xE3\xA2\xFD\xA6\xB9\xA6\xD9", ""},
        {"\xFE\xFE", ""},
    };
    for (const GbkCase &c : cases)
        EXPECT_EQ(PinyinInitialsOfGbk(QByteArrayView(c.bytes.data(), qsizetype(c.bytes.size()))).toStdString(),
                  std::string(c.initials))
            << hex(c.bytes);
}

// Over the whole code page: every unified ideograph gets a letter (apart from a few coinages with no Mandarin
// reading), every other character of the lookup rows gets nothing.
TEST(PinyinInitials, EveryGbkIdeographHasAnInitial)
{
    const QString withoutReading = QString::fromUtf8("兙兡嗧桛烪瓧瓰瓱瓼甅");
    QString missing;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        if (lead == 0xA2 || lead == 0xA3 || lead == 0xA6)
            continue;
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const char pair[2] = {char(lead), char(trail)};
            QStringDecoder fromGbk("GBK");
            const QString character = fromGbk.decode(QByteArrayView(pair, 2));
            const QString initial = PinyinInitialsOfGbk(QByteArrayView(pair, 2));
            const char16_t code = character.size() == 1 ? character[0].unicode() : 0;
            // Unihan gives some compatibility ideographs a reading and others none; either serves.
            if (code >= 0xF900 && code <= 0xFAFF)
                continue;
            const bool ideograph = (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0x3400 && code <= 0x4DBF);
            if (!ideograph) {
                EXPECT_TRUE(initial.isEmpty()) << std::hex << lead << trail;
                continue;
            }
            if (initial.isEmpty())
                missing += character;
            else
                EXPECT_TRUE(initial.size() == 1 && initial[0] >= u'a' && initial[0] <= u'z')
                    << std::hex << lead << trail;
        }
    }
    EXPECT_EQ(missing, withoutReading);
}
