#include "core/text/pinyininitials.h"

#include <QStringEncoder>

#include "core/text/gbkpinyinindex.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// GBK row A2, trail bytes A1..FE: Roman numerals, numbers with a full stop, parenthesised, circled, ideographic.
// clang-format off
const std::array<std::string_view, 94> NumeralSymbolReadings = {
    // A1..AA
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
    // AB..B0
    "", "", "", "", "", "",
    // B1..C4
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
    // C5..D8
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
    // D9..E2
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
    // E3..E4
    "", "",
    // E5..EE
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
    // EF..F0
    "", "",
    // F1..FC
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
    // FD..FE
    "", "",
};
// clang-format on

// Greek letters in alphabetical order, capitals at A6A1..A6B8 and small letters at A6C1..A6D8.
const std::array<std::string_view, 24> GreekLetterReadings = {
    "a", "b", "g", "d", "e", "z", "e", "th", "i",  "k",  "l",  "m",
    "n", "x", "o", "p", "r", "s", "t", "u",  "ph", "kh", "ps", "o",
};

constexpr std::array<bool, 256> makePlainAsciiSet()
{
    std::array<bool, 256> set{};
    const unsigned char ranges[][2] = {{0x21, 0x26}, {0x28, 0x2B}, {0x2D, 0x2E}, {0x30, 0x3A},
                                       {0x3C, 0x3C}, {0x3E, 0x5B}, {0x5D, 0x5E}, {0x61, 0x7A}};
    for (const auto &range : ranges)
        for (int b = range[0]; b <= range[1]; ++b)
            set[b] = true;
    return set;
}

// Single bytes that stand for themselves: letters, digits and some signs; not the space, ' , / ; = \ _ ` { | } ~.
constexpr std::array<bool, 256> PlainAsciiSet = makePlainAsciiSet();

bool IsLeadByte(unsigned char byte) { return byte >= 0x81; }

// Full-width characters of row A3 that read as their ASCII counterpart (trail byte - 0x80).
bool IsPlainFullWidth(unsigned char trail)
{
    return trail == 0xA8 || trail == 0xA9 || (trail >= 0xB0 && trail <= 0xB9) || (trail >= 0xC1 && trail <= 0xDB) ||
           trail == 0xDD || (trail >= 0xE1 && trail <= 0xFA);
}

// The reading of one character of one or two bytes, or an empty text.
std::string CharPinyin(const unsigned char *bytes, int count)
{
    if (count == 2 && IsLeadByte(bytes[0]) && bytes[1] >= 0x40) {
        const unsigned char lead = bytes[0];
        const unsigned char trail = bytes[1];
        // GBK assigns nothing to 0xFF, and the tables end before it.
        if (lead == 0xFF || trail == 0xFF)
            return {};
        switch (lead) {
        case 0xA2:
            return trail >= 0xA1 ? std::string(NumeralSymbolReadings[trail - 0xA1]) : std::string();
        case 0xA3:
            return IsPlainFullWidth(trail) ? std::string(1, char(trail - 0x80)) : std::string();
        case 0xA6:
            if (trail >= 0xA1 && trail <= 0xB8)
                return std::string(GreekLetterReadings[trail - 0xA1]);
            if (trail >= 0xC1 && trail <= 0xD8)
                return std::string(GreekLetterReadings[trail - 0xC1]);
            return {};
        default: {
            const int n = GbkPinyinIndex[(lead - 0x81) * GbkIndexColumns + (trail - 0x40)];
            return n == 0 ? std::string() : std::string(PinyinSyllables[n - 1]);
        }
        }
    }
    return PlainAsciiSet[bytes[0]] ? std::string(1, char(bytes[0])) : std::string();
}

// The first character of the reading, or 0 when there is none.
char CharInitial(const unsigned char *bytes, int count)
{
    const std::string reading = CharPinyin(bytes, count);
    return reading.empty() ? 0 : reading.front();
}

} // namespace

QString PinyinInitialsOfGbk(QByteArrayView gbk)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(gbk.data());
    const qsizetype size = gbk.size();
    QString result;
    for (qsizetype i = 0; i < size;) {
        const int count = IsLeadByte(bytes[i]) && i + 1 < size ? 2 : 1;
        if (const char initial = CharInitial(bytes + i, count))
            result += QLatin1Char(initial);
        i += count;
    }
    return result;
}

QString PinyinInitials(const QString &text)
{
    // A character GBK cannot hold becomes a NUL byte, which reads as nothing (the default would be a "?"). Making
    // the encoder opens the system's converter, which costs more than most names take to encode: one per thread.
    thread_local QStringEncoder toGbk("GBK",
                                      QStringEncoder::Flag::ConvertInvalidToNull | QStringEncoder::Flag::Stateless);
    const QByteArray gbk = toGbk.encode(text);
    return PinyinInitialsOfGbk(gbk);
}
