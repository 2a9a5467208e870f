#pragma once
// Moving typed numbers from the fields of a dialog into its values. A decimal comma reads as a
// point ("2,5" is 2.5); a field that does not hold a number is reported with the standard message,
// which names the field as its label does, and the call says which field it was, so that the
// dialog puts the focus on it, stores nothing and stays open.
//
//   std::vector<NumberField> fields{{1002, depthText, &depth}, {1003, plText, &pl}};
//   if (int bad = ExchangeNumbers(fields)) { focus(bad); return; }

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace controls {

// The standard message for a field that does not hold a number, alone and naming the field.
constexpr int kNotANumberText = 42300;
constexpr int kNotANumberInFieldText = 46901;

struct NumberField {
    NumberField() = default;
    NumberField(int control, std::string text, double* value, std::string name = {})
        : control(control), text(std::move(text)), value(value), name(std::move(name))
    {
    }
    int control = 0;      // the field's control id
    std::string text;     // what it holds
    double* value = nullptr;
    std::string name;     // how the message names it; empty: the name the window gives the control
};

// Reads every field in order into its value; at the first one that is not a number, shows the
// standard message naming it and returns its control id, the values of the fields after it
// untouched and none of the values written. 0 when every field was read.
int ExchangeNumbers(const std::vector<NumberField>& fields);

// The standard message for `field` (a field's label, a list's column heading); the plain one when
// no name is known.
std::string NotANumberMessage(const std::string& field);
// Shows it, for the field of control id `control` of the window the user is in, or for a name.
void ReportNotANumber(int control);
void ReportNotANumberIn(const std::string& field);

// How a control id becomes the name of its field in the window the user is in (the windows
// install one that reads the field's label); empty when it has none. Returns the previous one.
using FieldNames = std::function<std::string(int control)>;
FieldNames SetFieldNames(FieldNames names);
std::string FieldName(int control);

} // namespace controls
