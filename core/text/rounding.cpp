#include "rounding.h"

#include <cfenv>
#include <cmath>

double RoundDecimals(int digits, double value)
{
    int p = 1;
    for (int i = 0; i < digits; ++i)
        p *= 10;
    // The product is taken in extended precision, as the amounts were always rounded that way.
    const long double product = static_cast<long double>(value) * p;
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double rounded = std::nearbyintl(product);
    std::fesetround(mode);
    return static_cast<double>(static_cast<long double>(static_cast<long long>(rounded)) / p);
}
