#pragma once
// The one-row editor of a sounding point picked on the data sketch: its depth and the values the
// mode uses, laid out per mode, written back rounded to 4 decimals with the sounding sorted again.
//
//   PointEditorCore editor(CurrentProject());
//   if (editor.Prepare(pickedIndex)) { ...show the row... }
//   editor.SetText(PointEditorCore::kDepth, "3,5");
//   if (editor.Write().done) ...hide the row...

#include <functional>
#include <map>
#include <string>
#include <vector>

class CProjet;
class CValPressio;

class PointEditorCore {
public:
    // Fields and their labels.
    static constexpr int kDepth = 1025, kFirst = 1003, kSecond = 1004, kThird = 1039, kFourth = 1005;
    static constexpr int kSoilCode = 1089, kFormation = 1090, kSide = 1354;
    static constexpr int kDepthLabel = 1466, kFirstLabel = 1084, kSecondLabel = 1085, kThirdLabel = 1086,
                         kFourthLabel = 1467;
    static constexpr int kControls[] = {kDepthLabel, kDepth, kFirstLabel, kFirst, kSecondLabel, kSecond,
                                        kSoilCode, kThirdLabel, kThird, kFormation, kSide, kFourthLabel,
                                        kFourth};

    explicit PointEditorCore(CProjet& project) : project_(project) {}

    // The store kind of the sounding the mode edits, -1 for a mode without a row (rigid inclusions, a
    // single laterally loaded pile, piles on SPT or dynamic penetrometer data): the editor does not
    // open there.
    int KindOfMode() const;
    // Lays the row out for the mode and fills it from point `index` of the current sounding; false,
    // with nothing to show, when the mode has no row or the point does not exist.
    bool Prepare(int index);

    struct Control {
        bool shown = false;
        bool enabled = true;
        int x = 0, y = 2, w = 0, h = 20; // pixels in the row
        int text = 0;                    // labels and the side text: the text id (0: the text below)
    };
    const Control& ControlAt(int id) const { return controls_.at(id); }
    int width = 505, height = 30;

    std::string Text(int control) const;
    void SetText(int control, const std::string& text);
    // The soil-code combo (static penetrometer footings) and the formation combo.
    std::vector<std::string> soilCodes;
    int soilCodeSelection = -1;
    std::string soilCodeText;
    std::vector<std::string> formations;
    int formationSelection = -1;
    std::string sideText; // the predominant character's name (c-phi piles)

    // Asked when a c-phi pile point's values do not settle its predominant character: 3 cohesive,
    // 2 granular, anything else when the user did not answer (then nothing is written).
    std::function<int()> askCharacter;

    struct Written {
        bool done = false;
        int message = 0; // 10112, 10113, or the text of a depth another point has
        int focus = 0;   // a field that is not a number
    };
    // Enter, or the next click on the view: the row back into the point.
    Written Write();

    CValPressio* Sounding() const;
    int Index() const { return index_; }

private:
    void Base();
    CProjet& project_;
    int kind_ = -1;
    int index_ = -1;
    std::map<int, Control> controls_;
    std::map<int, std::string> texts_;
};
