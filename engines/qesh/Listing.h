#pragma once
// The printed listing of calcul-qesh (".ls1"): an echo of every input table, the iteration
// monitor and the results, in the record layouts of the classic listing (values with the
// exponent letter D); and the two station tables, the companion table (station, X, -W, M,
// DM/DX, NET REACT in 1P5E15.7) and the station table read back by the main program
// (".ls3": X, W, X, M, X, DM/DX in 6(E15.6,1X), then a record holding one blank after each
// problem).
#include <string>
#include <string_view>

#include "engines/io/FormattedOutput.h"
#include "engines/io/RecordSink.h"
#include "engines/qesh/BeamColumn.h"
#include "engines/qesh/CardDeck.h"

namespace qesh {

struct SolveOutcome;

// A station's results scaled once for the fields of the three tables that show them (the
// listing's row, the station table, the companion table): the same characters as from the
// results themselves.
struct ScaledStation {
    int station = 0;
    engines::io::ScaledValue x, w, slope, moment, shear, reaction;
};
// `listed`: the slope and the reaction too, which only the listing and the companion table show.
ScaledStation ScaleStation(const StationResult& r, bool listed);

class Listing {
public:
    // A listing that is off writes nothing (a caller that keeps only the station table).
    explicit Listing(engines::io::RecordSink& sink, bool on = true) : out_(sink), on_(on) {}

    void PageMark();
    void ProblemBlock(int number, std::string_view title72);
    void ContinuedBlock(int number, std::string_view title72);
    void TitleLines(std::string_view title1, std::string_view title2);
    void Table1(const ControlCard& c);
    void IterationControl(const ControlCard& c);
    void Table2Heading();
    void Increments(const Constants& k);
    void Tolerances(const Constants& k);
    void Table3Heading();
    void SpecifiedRow(const SpecifiedCard& card);
    void Table4Heading();
    void StiffnessRow(const StiffnessCard& card, RangeCase rangeCase);
    void Table5Heading();
    void CurveRows(const Curve& curve, RangeCase rangeCase);
    void None();
    void Held();
    void HeldPlus();
    void Table6Heading(const ControlCard& c);
    void Table6Row(const IterationRecord& rec);
    // The line before the iterations of TABLE 6 that are not the problem's own (IterationKind).
    void Table6Kind(IterationKind kind);
    // The number of the iteration whose results follow, and which iterations it is of.
    void Table7Heading(int iteration, IterationKind kind);
    void OffCurveNotice();
    // What a problem that found no equilibrium has, as TABLE 7 says it before its results: every
    // notice of the outcome that applies (stations beyond the allowable deflection, stations not
    // closed, a result that does not balance at its stations, with the largest force left over and
    // its place, or over a rigid motion of the beam, and a result from which the beam gives way).
    void Notices(const SolveOutcome& outcome);
    void ResultHeading();
    void ResultRow(const StationResult& r);
    void ResultRow(const ScaledStation& r);
    void Storage();
    void Closing();
    // A message of the engine, written as it stands.
    void Text(std::string_view text);

private:
    // The notices of Notices, each written where it applies.
    void ExceededNotice(int count);
    void UnclosedNotice();
    // The largest force left over and its place (PlaceOf), and how many stations do not balance.
    void UnbalancedNotice(const UnbalancedPlace& place, int unbalanced);
    // What the loads and supports leave over in a rigid motion: a force, a moment about a station, or both.
    void OverallNotice(const Balance& balance);
    // That the beam is too stiff for its supports at its spacing: its terms over their stiffness.
    void TooStiffNotice(double ratio);
    // What makes the beam give way.
    void UnstableNotice(Instability instability);

    engines::io::RecordSink& out_;
    bool on_;
};

// One row of the station table (".ls3").
void StationTableRow(engines::io::RecordSink& sink, const StationResult& r);
void StationTableRow(engines::io::RecordSink& sink, const ScaledStation& r);
// The record after the last row of a problem: one blank.
void StationTableEnd(engines::io::RecordSink& sink);
// One row of the companion table, with the negated deflection.
void CompanionTableRow(engines::io::RecordSink& sink, const StationResult& r);
void CompanionTableRow(engines::io::RecordSink& sink, const ScaledStation& r);

}  // namespace qesh
