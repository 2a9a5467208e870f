#pragma once
// The values of the footing dialog and of its raft dialog, without any window: what the fields
// hold, which controls the mode shows, and what "Terminer" and "Annuler" do to the project's footing.
//
//   FootingEditor editor(CurrentProject());
//   editor.SetText(FootingEditor::kWidth, "2,5");
//   editor.SelectShape(1);
//   if (editor.Finish().closed) ...   // or editor.Cancel()
//
// The fields stay text until they are read, so a hidden field keeps what it held and a field that
// is not a number can be named. The base level alone is stored at every change of its field, and
// "Annuler" puts back the depth the footing had when the dialog opened.

#include <map>
#include <string>

#include "tarvane/model/Projet.h"

namespace platform {
class DeviceContext;
}

// The nine values of the raft-stiffness computation, as the raft dialog edits them.
struct RaftValues {
    bool modulusVaries = false;
    double modulus = 0.0; // the value, or the minimum when it varies (MPa)
    double modulusMax = 0.0;
    double modulusStep = 0.0;
    bool thicknessVaries = false;
    double thickness = 0.0; // the value, or the minimum when it varies (m)
    double thicknessMax = 0.0;
    double thicknessStep = 0.0;
    double poisson = 0.0;
};

// A number as the fields show it: the shortest text that reads back as the same value.
std::string FieldText(double value);

class FootingEditor {
public:
    static constexpr int kEmbedment = 1027;
    static constexpr int kBase = 1037;
    static constexpr int kBearingEmbedment = 1036;
    static constexpr int kWidth = 1033;
    static constexpr int kLength = 1034;
    static constexpr int kSlopeAngle = 1082;
    static constexpr int kSlopeDistance = 1083;

    explicit FootingEditor(CProjet& project);

    std::string Text(int control) const;
    void SetText(int control, const std::string& text);

    // The base-level field changed: its level, when it is a number, is stored in the footing at once
    // as a depth rounded to 3 decimals. A text that is not (yet) a number stores nothing.
    void SetBaseText(const std::string& text);

    // Shape code 0 square, 1 rectangle, 2 circle, 3 strip; the dimension fields keep their texts.
    int Shape() const { return shape_; }
    void SelectShape(int shape);
    // The button shown checked: a stored code outside 0-3 shows "Carrée".
    int CheckedShape() const { return shape_ >= 0 && shape_ <= 3 ? shape_ : 0; }
    bool ShowsLength() const { return shape_ == 1; }
    bool ShowsSlopeDirection() const { return shape_ == 0 || shape_ == 1; }
    int WidthLabelText() const { return shape_ == 2 ? 1869 : 1867; }

    // What the mode shows.
    bool ElevationMode() const;
    int BaseLabelText() const { return ElevationMode() ? 37269 : 1853; }
    int BaseUnitText() const { return ElevationMode() ? 37264 : 106; }
    bool ShowsBearingEmbedment() const;
    bool ShowsOtherSoilsBox() const;
    bool ShowsRaftBox() const;

    bool raft = false;          // raft-stiffness box
    bool slope = false;         // slope box
    bool otherSoils = false;    // slope also for soils other than sands and gravels
    int slopeDirection = 0;     // 0 across B, 1 across L
    RaftValues raftValues;

    struct Finished {
        bool closed = false;
        int focus = 0; // the field that is not a number
    };
    // "Terminer": reads every field; on a field that is not a number stores nothing and names it,
    // else stores every value but the base depth (already stored) and marks the document modified.
    Finished Finish();
    // "Annuler", Escape and the close box: the footing's base depth as it was at opening.
    void Cancel();

private:
    CProjet& project_;
    std::map<int, std::string> texts_;
    int shape_ = 0;
    double openingBaseDepth_ = 0.0;
};

// The raft dialog's fields: nine values in, nine values out after OK.
class RaftEditor {
public:
    static constexpr int kModulus = 2016;
    static constexpr int kModulusMax = 2020;
    static constexpr int kModulusStep = 2022;
    static constexpr int kThickness = 2024;
    static constexpr int kThicknessMax = 2026;
    static constexpr int kThicknessStep = 2030;
    static constexpr int kPoisson = 2014;

    explicit RaftEditor(const RaftValues& values);

    std::string Text(int control) const;
    void SetText(int control, const std::string& text);
    bool modulusVaries = false;
    bool thicknessVaries = false;

    // OK: the values read from the fields, or the control of the first field that is not a number
    // (0 when every field was read).
    int Read(RaftValues& out) const;

private:
    std::map<int, std::string> texts_;
};

// The slope sketch of the footing dialog in a client area of w x h pixels. It shows no value: the
// same picture whatever the footing.
void DrawSlopeSketch(platform::DeviceContext& dc, int w, int h);
