#pragma once
// Numbers typed in dialog fields, read as the dialogs of the original framework read them, with
// its standard messages ("Tapez un nombre entier compris entre 0 et 2000."). A decimal comma is
// a decimal point. Shown numbers never depend on the locale.
#include <optional>
#include <string>

namespace brisquet {

// The message for a refused field, nothing when `value` holds the number.
std::optional<std::string> ReadIntText(const std::string& text, int& value);
std::optional<std::string> ReadIntText(const std::string& text, int min, int max, int& value);
std::optional<std::string> ReadRealText(const std::string& text, double& value);
std::optional<std::string> ReadRealText(const std::string& text, double min, double max, double& value);

// A number as a field shows it ("0.0001", "150", "1.5e+07").
std::string FieldText(double value);
std::string FieldText(int value);

}  // namespace brisquet
