#pragma once

// Value rounded to the given number of decimals, ties to the even neighbour: 0.125 gives 0.12, 0.375 gives 0.38.
double RoundDecimals(int digits, double value);
