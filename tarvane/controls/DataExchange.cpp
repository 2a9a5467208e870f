/*
 * Reads typed numbers in two passes, first parsing every text into a local buffer and then storing
 * the results, so a bad field leaves all values as they were. Messages name the field through the
 * given name or through one program-wide lookup function.
 */
#include "tarvane/controls/DataExchange.h"

#include "platform/core/UserMessages.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/model/TextTable.h"

namespace controls {

namespace {

FieldNames& Names()
{
    static FieldNames names;
    return names;
}

} // namespace

FieldNames SetFieldNames(FieldNames names)
{
    FieldNames previous = std::move(Names());
    Names() = std::move(names);
    return previous;
}

std::string FieldName(int control)
{
    // Calling an empty std::function throws, so the lookup is tested first; without one the name
    // is empty and the plain message is used.
    return Names() ? Names()(control) : std::string();
}

std::string NotANumberMessage(const std::string& field)
{
    // One message for every dialog: the user is told which field to mend, as a window may hold a
    // dozen of them and the focus alone is easily missed.
    return field.empty() ? GetText(kNotANumberText) : FormatText(46901, field.c_str());
}

void ReportNotANumberIn(const std::string& field)
{
    platform::UserMessage message;
    // The same empty test picks the text in NotANumberMessage, so id and text stay in step.
    message.textId = field.empty() ? kNotANumberText : kNotANumberInFieldText;
    message.text = NotANumberMessage(field);
    message.icon = platform::MessageIcon::Warning;
    platform::ShowMessage(message);
}

void ReportNotANumber(int control)
{
    ReportNotANumberIn(FieldName(control));
}

int ExchangeNumbers(const std::vector<NumberField>& fields)
{
    std::vector<double> read(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!ParseCellNumber(fields[i].text, read[i])) {
            if (fields[i].name.empty())
                ReportNotANumber(fields[i].control);
            else
                ReportNotANumberIn(fields[i].name);
            // Stops at the first bad field, so one message is shown. Control ids must not be 0,
            // since 0 reports success.
            return fields[i].control;
        }
    }
    // Reached only when every text parsed. A field with a null value pointer is checked but not
    // stored.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].value != nullptr)
            *fields[i].value = read[i];
    return 0;
}

} // namespace controls
