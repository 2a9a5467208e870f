#pragma once
// The values of the embankment dialog without any window: what its fields hold, what a keystroke in
// a field stores at once in the project's embankment, which controls show, and what "Terminer" and
// "Annuler" do.
//
//   EmbankmentEditor editor(CurrentProject());
//   field->setText(editor.EditGeometry(EmbankmentEditor::kCrestWidth, "12,5"));  // stored: 12.5
//   baseWidth->setText(editor.BaseWidthText());
//   if (editor.Finish().closed) ...   // or editor.Cancel()
//
// The geometry, the slopes, the berms, the flags, the purge thickness, the surcharge and the preloading
// height follow the fields as the user types; the fill and purge unit weights, the base depth and the
// compressible thickness are stored at "Terminer" (the surcharge there too). "Annuler" puts back the
// whole embankment as it was at opening.

#include <map>
#include <string>
#include <vector>

#include "tarvane/model/Projet.h"

namespace platform {
class DeviceContext;
}

class EmbankmentEditor {
public:
    // Fields that recompute the base and redraw at every keystroke (digits and points only).
    static constexpr int kCrestWidth = 1096;
    static constexpr int kCrestLength = 1104;
    static constexpr int kHeight = 1097;
    static constexpr int kBermWidthLeft = 1101;
    static constexpr int kBermWidthRight = 1106;
    static constexpr int kBermWidthFront = 1115;
    static constexpr int kBermWidthBack = 1117;
    static constexpr int kBermHeightLeft = 1103;
    static constexpr int kBermHeightRight = 1107;
    // The slope value fields and the slope lists, in the order of CRemblai::pentes: the embankment's
    // left, right, front and back slopes, then the berms' left, right, front and back slopes.
    static constexpr int kSlopeValues[8] = {1098, 1108, 1113, 1114, 1109, 1110, 1111, 1112};
    static constexpr int kSlopeLists[8] = {1836, 1844, 1857, 1860, 1845, 1852, 1853, 1856};
    static constexpr int kPreload = 1802;
    // Fields read as plain numbers.
    static constexpr int kSurcharge = 1801;
    static constexpr int kPurgeThickness = 1004;
    static constexpr int kFillWeight = 1099;
    static constexpr int kBaseDepth = 1002;
    static constexpr int kPurgeWeight = 1102;
    static constexpr int kCompressible = 1003;
    // Shown, never typed.
    static constexpr int kBaseWidth = 1100;
    static constexpr int kBaseLength = 1105;

    explicit EmbankmentEditor(CProjet& project);

    std::string Text(int control) const;
    // A field whose value is kept until "Terminer" (unit weights, base depth, compressible thickness).
    void SetText(int control, const std::string& text);

    // A geometry or slope value field changed: returns the text the field must show, its digits and
    // points only (a decimal comma becomes a point). Its leading number, rounded to 3 decimals, is stored
    // at once; a text without a digit stores nothing.
    std::string EditGeometry(int control, const std::string& typed);
    // The preloading height changed: filtered and stored like a geometry field; a height whose slope
    // runs do not fit on the crest (left + right against b; front + back against l when finite) is
    // refused, and the returned text is then the previous height.
    std::string EditPreload(const std::string& typed);
    // The surcharge or the purge thickness changed: stored at once, rounded to 3 decimals, when the
    // text is a number. Nothing is said while the text is not one yet; "Terminer" reports it.
    void EditNumber(int control, const std::string& typed);

    // The radio buttons, check boxes and slope lists. Each first reads every field: on a field that is
    // not a number the standard message is shown, nothing is stored and that field's control is
    // returned (the caller shows the stored state again and puts the focus there); 0 when stored.
    int SetInfinite(bool infinite);
    int SetSymmetric(bool symmetric);
    int SetBerm(bool berm);
    int SetSurcharge(bool on);
    int SetPreload(bool on);
    // `list` one of kSlopeLists; `type` 0 2/1, 1 1.5/1, 2 3/1, 3 angle, 4 percentage.
    int SetSlopeType(int list, int type);

    const CRemblai& Embankment() const { return project_.Remblai; }
    // The stored type of a slope list's side, as an index of the five entries (-1 for a stored type
    // outside 0-4, which the list then shows as no choice).
    int SlopeListIndex(int list) const;
    bool ElevationMode() const;

    // Base width and length as shown ("%.3g").
    std::string BaseWidthText() const;
    std::string BaseLengthText() const;

    // Whether a control shows in the current state (controls with no rule always show).
    bool Shows(int control) const;
    // The caption of the first slope row: the left side's, or, on a symmetric embankment whose left
    // slope holds for every side, one that says so.
    int FirstSlopeCaption() const;
    // Every control that has a rule.
    static const std::vector<int>& ControlsWithRules();

    struct Finished {
        bool closed = false;
        int focus = 0; // the field that is not a number
    };
    // "Terminer": reads every field; on a field that is not a number stores nothing and names it, else
    // stores the five values read at closing and marks the document modified.
    Finished Finish();
    // "Annuler", Escape and the close box: the embankment as it was at opening.
    void Cancel();

    // The plan (finite) or the cross-section (infinite) in a client area of w x h pixels.
    void Draw(platform::DeviceContext& dc, int w, int h) const;

private:
    int ReadFields() const;
    double* Member(int control);
    CProjet& project_;
    CRemblai snapshot_;
    std::map<int, std::string> texts_;
};

// The leading number of a text of digits and points, with its exponent once it has digits ("1.2.3"
// reads 1.2, "2e" 2, "2e-3" 0.002); false when it has no digit or the number is not finite.
bool ReadLeadingNumber(const std::string& text, double& value);
