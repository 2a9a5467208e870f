#pragma once
// Moving typed numbers from the fields of a dialog into its values. A decimal comma reads as a
// point ("2,5" is 2.5); a field that does not hold a number is reported with the standard message
// and named, so that the dialog puts the focus on it, stores nothing and stays open.
//
//   std::vector<NumberField> fields{{1002, depthText, &depth}, {1003, plText, &pl}};
//   if (int bad = ExchangeNumbers(fields)) { focus(bad); return; }

#include <string>
#include <vector>

namespace controls {

// The standard message for a field that does not hold a number.
constexpr int kNotANumberText = 42300;

struct NumberField {
    int control = 0;      // the field's control id
    std::string text;     // what it holds
    double* value = nullptr;
};

// Reads every field in order into its value; at the first one that is not a number, shows the
// standard message and returns its control id, the values of the fields after it untouched and
// none of the values written. 0 when every field was read.
int ExchangeNumbers(const std::vector<NumberField>& fields);

} // namespace controls
