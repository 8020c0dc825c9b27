#include "rounding.h"

#include "core/text/textformat.h"

double RoundDecimals(int digits, double value)
{
    // The decimal value the clerk sees is rounded, not the binary one just beside it.
    return TextFormat::parseStoredNumber(TextFormat::fixedText(value, digits, TextFormat::Half::ToEven));
}
