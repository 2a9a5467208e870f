#pragma once
// The values of a series of calculations across the range of its varied parameter, as the run computes
// them and the series sheet shows them.

// The computed values per table step of a range, trunc(100 step / range), within rounding of a whole
// number taken as that number (100 x 0.1 / 0.5 may come out as 19.999999999999996); of the sign of
// step / range, 0 for a step below a hundredth of the range.
double SeriesValuesPerStep(double step, double range);

// `value`, a value of a range whose largest magnitude is `magnitude`, rounded to 13 significant digits
// of that magnitude: the double of the decimal a user would type (1 + 100 x 0.02 gives 3, not
// 3.0000000000000004, and -0.9 + 6 x 0.15 gives 0). Values that are not finite are returned as they are.
double SeriesRounded(double value, double magnitude);
