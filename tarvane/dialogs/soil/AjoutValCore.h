#pragma once
// The fields of the sounding extension, by mode: which are shown, under which label, read-only or
// not, their values as the extension opens (those of the deepest point) and reading them back.
//
//   AjoutValCore core(sounding, SoundingExtensionModeOf(module, testKind, structure), testKind, standard);
//   for (const AjoutValCore::Field& f : core.Fields()) ...show f...
//   core.SetText(AjoutValCore::kFirst, "2,5");
//   if (auto typed = core.Read()) ExtendSounding(sounding, required, *typed);

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tarvane/model/SoundingExtension.h"

class CValPressio;

class AjoutValCore {
public:
    // The fields by control id.
    static constexpr int kFirst = 1366;
    static constexpr int kSecond = 1367;
    static constexpr int kThird = 1368;
    static constexpr int kUnitWeight = 1043;
    static constexpr int kFifth = 1370;
    static constexpr int kFormation = 1194; // the formation list

    struct Field {
        int control;
        int label;     // the label's control id
        int labelText; // the label's text id
        bool readOnly;
    };

    // testKind tells the SPT (2) from the dynamic penetrometer (3); standard picks the formation list.
    AjoutValCore(const CValPressio& sounding, SoundingExtensionMode mode, int testKind, int standard);

    // The fields of the mode, left to right.
    const std::vector<Field>& Fields() const { return fields_; }
    // The formation names offered (piles), from the standard's list.
    std::vector<std::string> Formations() const;

    std::string Text(int control) const;
    void SetText(int control, const std::string& text);
    int formation = 0;

    // The typed fields, or nothing when one is not a number (reported with the standard message;
    // `badField` names it).
    std::optional<SoundingExtensionFields> Read();
    int badField = 0;

private:
    int standard_;
    std::vector<Field> fields_;
    std::map<int, std::string> texts_;
};
