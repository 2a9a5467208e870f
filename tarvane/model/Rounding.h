#pragma once

// Rounding of stored and printed numbers, and the scaling of axis maxima.

// floor(x * 10^n + 0.5) / 10^n: halves go towards +infinity, also for negative values.
double RoundToDecimals(double x, unsigned int n);

// Rounds a positive value up at the n-th digit after its first significant one; the step up is taken
// even when the value is already round (2.0 with n = 0 gives 3). 0 gives 0; a negative or non-finite
// value is returned unchanged.
double RoundUpSignificant(double x, int n);

// Splits |v| into a mantissa in [1, 10) and a decimal exponent; 0 and non-finite values give 0 and 0.
void SplitDecimalExponent(double& v, double& mantissa, int& exponent);

// The significant digits, `least` or more, with which "%.*g" writes two values apart: where a figure is
// printed beside the bound it passed ("z/D = 20.94 > 20.9"), both read different whenever they are.
// `least` for equal values (or values that no precision writes apart: a non-number).
int DistinctSignificantDigits(double a, double b, int least = 3);
