#pragma once

// Value, as numberText shows it, rounded to the given number of decimals, ties to the even neighbour: 0.125 gives
// 0.12, 0.375 gives 0.38, and 45.5 x 2.05 (93.275, in binary just below it) gives 93.28.
double RoundDecimals(int digits, double value);
