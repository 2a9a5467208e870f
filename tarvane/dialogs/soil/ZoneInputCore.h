#pragma once
// The zone input: two depths picked with the mouse on the data sketch bound a zone, and one value is
// given to every point of the current sounding inside it (both bounds included): the alpha of the
// pressuremeter points, the E/qc ratio of static-penetrometer points, or, in the probabilistic
// approach, a coefficient of variation of one value of the points. Writes go straight into the
// project and mark the document modified.
//
//   ZoneInputCore zone(CurrentProject());
//   zone.Start();
//   zone.Click(sketch.ScreenToDepth(y), sketch.m_topDepth, sketch.m_bottomDepth);   // twice
//   zone.Choose(ZoneInputCore::kAlpha); zone.valueText = "0,5";
//   zone.Assign();

#include <array>
#include <cstdint>
#include <string>

class CProjet;

class ZoneInputCore {
public:
    // Controls.
    static constexpr int kStep1 = 1104, kStep2 = 1105, kStep3 = 1106, kGroup = 1699;
    static constexpr int kAlpha = 1039, kEqc = 1040, kVarLabel = 1125, kVar1 = 1122, kVar2 = 1123, kVar3 = 1124;
    static constexpr int kValueLabel = 1700, kValue = 1101, kAssign = 1102, kNewZone = 1103, kClose = 2;
    static constexpr int kRadios[5] = {kAlpha, kEqc, kVar1, kVar2, kVar3};

    explicit ZoneInputCore(CProjet& project) : project_(project) {}

    // 0 choosing the first bound, 1 the second, 2 the zone is complete.
    int step = 0;
    double first = 0.0, second = 0.0; // m below the natural ground
    std::string valueText;            // the value field as typed
    // Per radio (kRadios order): 0 chosen, 1 another chosen, -1 none chosen since the start.
    std::array<int, 5> choice{-1, -1, -1, -1, -1};

    // A new input: step 0, both bounds 0, no radio chosen; the value stays.
    void Start();
    // The mouse over the sketch at `depth`: the bound of the current step follows it.
    void MouseMove(double depth);
    // A click at `depth`; the step moves on when the bound lies within the sketch's depth range (and
    // below the first bound for the second). True when the step changed.
    bool Click(double depth, double topDepth, double bottomDepth);
    void NewZone() { step = 0; }
    void Choose(int radio);

    // The controls as the mode has them.
    bool Shows(int control) const;
    bool Enabled(int control) const;
    // The text id of a variation radio's caption in the mode (0 when hidden).
    int RadioText(int radio) const;
    // Why no parameter can be given by zone with these data (a text id the dialog shows in place of
    // a choice), 0 when one of the radios can be chosen.
    int NothingToAssign() const;
    // The step label drawn in red.
    int CurrentStepLabel() const { return step == 0 ? kStep1 : step == 1 ? kStep2 : kStep3; }

    struct Assigned {
        bool written = false;
        int message = 0; // 10114 when the mode and radio have no target; NothingToAssign() when none has
        int focus = 0;   // the value field when it is not a number
    };
    // "Affecter": the value into every point of the zone.
    Assigned Assign();

private:
    CProjet& project_;
};

// The zone's blank parts in green, on the device pixels of a picture (0xAARRGGBB rows from the top):
// in every column from x0 to x1 (excluded), every second pixel from y1 (y1 + 1 in odd columns) up to
// y2 (excluded) that is white becomes RGB(50, 230, 50). Clipped to the picture.
void PaintZoneCheckerboard(std::uint32_t* pixels, int width, int height, int x0, int x1, int y1, int y2);
