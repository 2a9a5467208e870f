/*
 * Holds the state of the sounding extension's fields apart from any window. The constructor picks
 * the fields from the mode and fills their texts from the deepest point; the texts are then edited
 * one by one, and reading turns those of the mode's fields back into numbers. The formation
 * travels beside them as a plain number, not as text.
 */
#include "tarvane/dialogs/soil/AjoutValCore.h"

#include "platform/core/NumberText.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/dialogs/soil/SoundingFormations.h"
#include "tarvane/model/ValPressio.h"

AjoutValCore::AjoutValCore(const CValPressio& sounding, SoundingExtensionMode mode, int testKind, int standard)
    : standard_(standard)
{
    using M = SoundingExtensionMode;
    // A uniform value makes the third field read-only, in the two modes that show it under text
    // 1025.
    const bool uniformAlpha = sounding.bValeurUniforme;
    switch (mode) {
    case M::ShallowPressio:
        fields_ = {{kFirst, 1003, 1023, false}, {kSecond, 1004, 1024, false}, {kThird, 1039, 1025, uniformAlpha}};
        break;
    case M::ShallowPenetro:
        fields_ = {{kFirst, 1003, 1029, false}, {kThird, 1039, 1028, false}};
        break;
    case M::ShallowOneValue:
        fields_ = {{kFirst, 1003, testKind == 3 ? 1031 : 1030, false}};
        break;
    case M::PilePressio:
        fields_ = {{kFirst, 1003, 1023, false}, {kSecond, 1004, 1024, false}, {kFormation, 1039, 1032, false}};
        break;
    case M::PilePenetro:
        fields_ = {{kFirst, 1003, 1029, false}, {kFormation, 1004, 1032, false}, {kThird, 1039, 1028, false}};
        break;
    case M::StoneColumns:
        fields_ = {{kFirst, 1003, 1023, false},
                   {kSecond, 1004, 1024, false},
                   {kThird, 1039, 1025, uniformAlpha},
                   {kUnitWeight, 1151, 1026, false},
                   {kFifth, 1152, 1027, false}};
        break;
    // No field is listed, so reading parses nothing and returns the defaults with the formation.
    case M::None:
        break;
    }
    const SoundingExtensionFields f = SoundingExtensionFieldsFromDeepest(sounding, mode);
    // Ten significant digits: 2.5 shows as 2.5, but 1.23456789012 shows as 1.23456789 and is read
    // back so.
    const auto shown = [](double v) { return platform::StringPrintf("%.10g", v); };
    texts_[kFirst] = shown(f.first);
    texts_[kSecond] = shown(f.second);
    texts_[kThird] = shown(f.third);
    texts_[kUnitWeight] = shown(f.unitWeight);
    texts_[kFifth] = shown(f.fifth);
    formation = f.formation;
}

std::vector<std::string> AjoutValCore::Formations() const
{
    return FormationList(standard_);
}

std::string AjoutValCore::Text(int control) const
{
    // A lookup that adds no entry: a control without text, such as the formation list, gives an
    // empty string.
    const auto it = texts_.find(control);
    return it == texts_.end() ? std::string() : it->second;
}

void AjoutValCore::SetText(int control, const std::string& text)
{
    texts_[control] = text;
}

std::optional<SoundingExtensionFields> AjoutValCore::Read()
{
    SoundingExtensionFields f;
    f.formation = formation;
    std::vector<controls::NumberField> numbers;
    for (const Field& field : fields_) {
        // The formation list has no number to parse and gets no target; its value was copied
        // above. Fields outside the mode keep their defaults, whatever text they hold.
        double* target = field.control == kFirst        ? &f.first
                         : field.control == kSecond     ? &f.second
                         : field.control == kThird      ? &f.third
                         : field.control == kUnitWeight ? &f.unitWeight
                         : field.control == kFifth      ? &f.fifth
                                                        : nullptr;
        if (target != nullptr)
            numbers.push_back({field.control, Text(field.control), target});
    }
    // The targets point into f, so this fills it; a zero result also clears the badField of an
    // earlier failed reading.
    badField = controls::ExchangeNumbers(numbers);
    if (badField != 0)
        return std::nullopt;
    return f;
}
