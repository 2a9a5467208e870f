#include "tarvane/controls/DataExchange.h"

#include "platform/core/UserMessages.h"
#include "tarvane/controls/NumericFilter.h"

namespace controls {

int ExchangeNumbers(const std::vector<NumberField>& fields)
{
    std::vector<double> read(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!ParseCellNumber(fields[i].text, read[i])) {
            platform::ShowMessage(kNotANumberText, platform::MessageIcon::Warning);
            return fields[i].control;
        }
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].value != nullptr)
            *fields[i].value = read[i];
    return 0;
}

} // namespace controls
