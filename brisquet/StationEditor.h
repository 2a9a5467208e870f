#pragma once
// The station characteristics editor ("Caractéristiques des stations") without its window: the
// beam drawn as a row of at most 15 stations in a 622 x 300 area, scrolling along long beams, a
// range of stations picked with the mouse, and what storing a value, a curve or a deletion on
// that range does to the step's entries. It edits its own copy of the dialogs' working copy;
// the window hands it back on OK once no two entries of one kind overlap.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "brisquet/WorkingTables.h"
#include "platform/gfx/DeviceContext.h"

namespace brisquet {

// Kinds of entry, in the order of the editor's list.
enum EntryKind {
    KindDeflection = 0,
    KindSlope,
    KindRigidity,      // range list F
    KindForce,         // Q
    KindSpring,        // S
    KindMoment,        // T
    KindRestraint,     // R
    KindCompression,   // P
    KindCurve,
    kEntryKinds
};
extern const std::array<const char*, kEntryKinds> kEntryKindNames;
// The language file's caption of the value window for each kind: "SAISIE DES DEFORMEES" ... for
// kinds 0 to 7, "SAISIE DES COURBES" for curves.
extern const std::array<int, kEntryKinds> kEntryKindCaptionTexts;

// What the value dialog shows and returns.
struct ValueEdit {
    int kind = 0;
    int from = 0;
    int to = 0;
    double start = 0;
    double end = 0;
    bool remove = false;
    // A deflection or a slope is given at its station or not at all: false where the station has
    // none of that kind (the field shows it blank, and a field left blank gives none). A range of
    // the other kinds always has its two values (a zero adds nothing to what the engine computes).
    bool given = true;

    bool operator==(const ValueEdit&) const = default;
};

// One support curve as the curve dialog shows it.
struct CurvePoints {
    int from = 0;
    int to = 0;
    int points = 1;
    bool symmetric = false;
    std::array<double, kMaxCurvePoints> q{};
    std::array<double, kMaxCurvePoints> w{};

    bool operator==(const CurvePoints&) const = default;
};

// What the curve dialog shows and returns: the curve picked and, where it is one of a blended pair
// (calcul-qesh interpolates a curve whose continuation mark is above 0 with the curve after it, over
// the stations from the first's first to the second's last), the other curve of the pair, which the
// dialog shows with it. "Supprimer" removes the curve shown when it is pressed.
struct CurveEdit : CurvePoints {
    bool remove = false;
    std::optional<CurvePoints> blended;  // the other curve of the pair
    bool blendedFirst = false;           // the other curve is the pair's first
    bool removeBlended = false;
    int spanFrom = 0, spanTo = 0;        // the stations of the pair

    bool operator==(const CurveEdit&) const = default;
};

// Two entries of one kind of the step whose ranges meet, for the overlap dialog.
struct Overlap {
    int kind = 0;  // KindRigidity..KindCurve
    std::size_t first = 0, second = 0;  // indices in the kind's list (table 5 for curves)
    int from1 = 0, to1 = 0, from2 = 0, to2 = 0;
    double start1 = 0, end1 = 0, start2 = 0, end2 = 0;
};

class StationEditor {
public:
    static constexpr int kAreaWidth = 622;
    static constexpr int kAreaHeight = 300;
    static constexpr int kBeamTop = 100;  // from the area's top
    static constexpr int kBeamBottom = 115;
    static constexpr int kBeamLeft = 20;
    static constexpr int kBeamRight = 602;
    static constexpr int kShownStations = 15;

    StationEditor(const WorkingCopy& copy, int step);

    const WorkingCopy& Copy() const { return copy_; }
    int Step() const { return step_; }
    int Increments() const { return n_; }
    bool HasGeometry() const { return hasGeometry_; }

    // Kind of entry shown and edited.
    int Kind() const { return kind_; }
    void SetKind(int kind) { kind_ = kind; }

    // Scrolling: the first station shown, 0..ScrollMax().
    int FirstStation() const { return first_; }
    int ScrollMax() const;
    void ScrollTo(int first);
    void LineLeft() { ScrollTo(first_ - 1); }
    void LineRight() { ScrollTo(first_ + 1); }
    void PageLeft();
    void PageRight();

    double StationSpacing() const { return spacing_; }  // pixels between two stations
    double StationX(int station) const;
    // The station under x (area coordinates), within 0..n.
    int StationAt(int x) const;

    // The mouse over the area (area coordinates). MouseDown and MouseMove answer whether the
    // area must be repainted; MouseUp answers the range picked (then the window shows the value
    // or the curve dialog through EditFor), or nothing when the selection is cancelled.
    bool MouseDown(int x, int y);
    bool MouseMove(int x, int y);
    std::optional<std::pair<int, int>> MouseUp(int x, int y);
    bool Selecting() const { return selecting_; }
    int SelectionStart() const { return selectionStart_; }
    int SelectionEnd() const { return selectionEnd_; }
    void ClearSelection();

    // What the dialog opens with for the range a..b picked with the current kind: the entry
    // found there, or the range with zero values (a deflection or a slope not given); for curves
    // the curve whose stations hold the range, else the blended pair whose stations do (the pair's
    // first shown first), else a new curve of one point at 0, 0.
    ValueEdit ValueEditFor(int a, int b) const;
    CurveEdit CurveEditFor(int a, int b) const;
    // The dialog's OK. An edit given back as it was opened on the range picked changes nothing.
    // False with the message when the list is full.
    bool Store(const ValueEdit& edit, int pickedFrom, int pickedTo, std::string* message);
    bool Store(const CurveEdit& edit, int pickedFrom, int pickedTo, std::string* message);

    // The first pair of entries of one kind of the step whose ranges meet, kinds in list order.
    std::optional<Overlap> FindOverlap() const;
    // The overlap dialog's OK: the edited stations and values; an entry whose two stations are
    // both -1 is removed.
    void ResolveOverlap(const Overlap& edited);

    // Draws the area: frame, end boxes, beam, station numbers (the selection in progress white on
    // blue), then the step's entries with their labels.
    void Paint(platform::DeviceContext& dc) const;

    // The label drawn at `station` for a range entry (start + (end - start) x (i - from) / (to - from)).
    static double ValueAtStation(const RangeEntry& r, int station);

private:
    std::vector<RangeEntry>& ListOf(int kind) { return copy_.Ranges[static_cast<std::size_t>(kind - KindRigidity)]; }
    const std::vector<RangeEntry>& ListOf(int kind) const
    {
        return copy_.Ranges[static_cast<std::size_t>(kind - KindRigidity)];
    }
    std::optional<std::size_t> Table3At(int station) const;
    std::optional<std::size_t> RangeContaining(int kind, int a, int b) const;
    // The curves the range a..b picked opens (indices in table 5): the curve whose own stations
    // hold it, else the first of a blended pair whose stations hold it; with the other curve of
    // the pair.
    struct PickedCurves {
        std::optional<std::size_t> curve, blended;
        bool blendedFirst = false;
        int spanFrom = 0, spanTo = 0;
    };
    PickedCurves CurvesAt(int a, int b) const;
    // The stations where the step's curves act as calcul-qesh visits them: each curve alone on its
    // own stations, a blended pair on the stations from its first's first to its second's last.
    std::vector<std::pair<int, int>> CurveSpans() const;
    // Removes curve i of table 5; a curve before it in its step that was blended with it then acts
    // alone, rather than with whichever curve came next.
    void RemoveCurve(std::size_t i);
    // Curve i takes the points edited; a curve left as it was keeps its cards.
    void UpdateCurve(std::size_t i, const CurvePoints& points);
    bool Visible(int station) const;
    int LastShown() const;  // the last station drawn

    WorkingCopy copy_;
    int step_ = 1;
    int n_ = 0;
    double h_ = 1;
    bool hasGeometry_ = false;
    bool modulusMode_ = false;
    double pixelsPerLength_ = 1;
    double spacing_ = 1;
    int first_ = 0;
    int kind_ = 0;
    bool selecting_ = false;
    int selectionStart_ = -1;
    int selectionEnd_ = -1;
    int underMouse_ = -1;
};

}  // namespace brisquet
