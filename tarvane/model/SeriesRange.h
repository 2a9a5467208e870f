#pragma once
// The values of a series of calculations across the range of its varied parameter, as the run computes
// them and the series sheet shows them.

// The significant digits with which the series table writes a value of the varied parameter; the
// messages that name a run of the series ("L = 12.25 m") write it with the same.
inline constexpr int kSeriesParameterDigits = 4;

// The computed values per table step of a range, trunc(100 step / range), within rounding of a whole
// number taken as that number (100 x 0.1 / 0.5 may come out as 19.999999999999996); of the sign of
// step / range, 0 for a step below a hundredth of the range.
double SeriesValuesPerStep(double step, double range);

// `value`, a value of a range whose largest magnitude is `magnitude`, rounded to 13 significant digits
// of that magnitude: the double of the decimal a user would type (1 + 100 x 0.02 gives 3, not
// 3.0000000000000004, and -0.9 + 6 x 0.15 gives 0). Values that are not finite are returned as they are.
double SeriesRounded(double value, double magnitude);

// Whole steps of `width` in a range of `range`, and whether the range ends between two of them (the
// last value is then one more, the end typed); a range within a millionth of a step of a whole number
// of steps is that number (0.6 / 0.2 is 2.9999999999999996, 0.8 / 0.05 is 15.999999999999998).
double SeriesWholeSteps(double range, double width, bool& endsBetween);

// The values of a range typed as its first and last values and a step, as a series takes them: the
// first, first + k step (never a sum of steps, kept to the digits typed), and the last value typed,
// which ends the range whether it falls on a step or between two.
struct SteppedRange {
    double first = 0.0;
    double last = 0.0;
    double step = 0.0;
    double count = 1.0; // how many values (a double: a range may hold more than an int counts)

    // A range from `first` to `last` by `step`; one value, the first, unless it runs upwards by a
    // positive step.
    static SteppedRange Of(double first, double last, double step);
    // Value k, 0 <= k < count.
    double Value(double k) const;
};
