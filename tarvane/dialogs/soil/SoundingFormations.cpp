/*
 * Converts between formation names and the numbers a sounding stores, both ways through the list
 * picked for the standard. Each lookup has a form taking the lists from its caller and a short
 * form that passes the interface-language lists to it, so both follow the same rules.
 */
#include "tarvane/dialogs/soil/SoundingFormations.h"

#include <algorithm>
#include <cmath>

#include "platform/core/NumberText.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/model/ChoiceLists.h"

namespace {

std::span<const std::vector<std::string>> LanguageLists()
{
    return {g_choiceLists.data(), 3};
}

} // namespace

const std::vector<std::string>& FormationList(int standard, std::span<const std::vector<std::string>> lists)
{
    // Static because the function returns a reference: a local empty vector would be gone on
    // return.
    static const std::vector<std::string> none;
    const std::size_t which = standard == 5 ? 0 : standard == 3 ? 1 : 2;
    return which < lists.size() ? lists[which] : none;
}

const std::vector<std::string>& FormationList(int standard)
{
    return FormationList(standard, LanguageLists());
}

std::string FormationShown(double stored, int standard, std::span<const std::vector<std::string>> lists)
{
    const std::vector<std::string>& names = FormationList(standard, lists);
    // Negative values, NaN and values past the end all fail one of these two comparisons.
    if (!(stored >= 0.0) || !(stored < static_cast<double>(names.size())))
        return std::string();
    // The range test must come first, since casting NaN or an out-of-range double to an index is
    // undefined. A stored 2.7 shows entry 2, the third name.
    return names[static_cast<std::size_t>(std::trunc(stored))];
}

std::string FormationShown(double stored, int standard)
{
    return FormationShown(stored, standard, LanguageLists());
}

int FormationIndexOf(const std::string& name, int standard, std::span<const std::vector<std::string>> lists)
{
    const std::vector<std::string>& names = FormationList(standard, lists);
    const auto it = std::find(names.begin(), names.end(), name);
    // Duplicate names give the first position.
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

int FormationIndexOf(const std::string& name, int standard)
{
    return FormationIndexOf(name, standard, LanguageLists());
}

bool ReadTypedFormation(const std::string& text, int standard, std::span<const std::vector<std::string>> lists,
                        double& formation)
{
    // Names go first, so the first entry gives 0, although a typed 0 is refused below.
    if (const int index = FormationIndexOf(text, standard, lists); index >= 0) {
        formation = index;
        return true;
    }
    double typed = 0.0;
    // A negative formation has no name in any list: refused like 0, and like "inf" or "0x10".
    if (!ReadLeadingFiniteNumber(text, typed) || !(typed > 0.0))
        return false;
    // The fraction is kept, and formation is written only on success.
    formation = typed;
    return true;
}

bool ReadTypedFormation(const std::string& text, int standard, double& formation)
{
    return ReadTypedFormation(text, standard, LanguageLists(), formation);
}
