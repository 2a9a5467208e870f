#pragma once
// Projects for the result-sheet tests and benchmark, with their results filled by the landed
// computations: an example project is opened, its mode and loads changed where a test needs it,
// and the "Lancer Calcul" command run on it.

#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/RecordingDC.h"
#include "tarvane/model/Projet.h"

namespace resultsheettest {

// Whether a drawn text shows an undefined number ("nan" or "inf" as a word, not inside "infinie",
// any case, a sign allowed) or a text error marker ("#Error").
bool ShowsUndefined(const std::string& text);

// Loads the French texts of the build folder once.
void LoadTexts();

// An example project (examples/projects/NAME) in a fresh project, optionally edited, then
// calculated. `ran` tells whether the calculation succeeded.
struct ComputedProject {
    std::unique_ptr<CProjet> project;
    bool ran = false;
    std::string messages; // the messages the run showed, for failure reports
};
ComputedProject Compute(const std::string& example, const std::function<void(CProjet&)>& edit = {});

// Gives the stone columns of colonnes-ballastees.tvx a sounding of 80 points every 0.25 m from 0.25 m:
// pl and EM interpolated along the sample's own (its first values above its first point, its last below
// its last), alpha 0.5, gamma 20, the improvement factor 1; the probabilistic coefficients of its points
// 0.
void MakeDenseColumnSounding(CProjet& p);

// The footing of semelle-pressio.tvx under NF P 94-262 with `cases` load cases (components), the
// seismic checks on and every third case in the seismic situation.
void MakeLongFootingCase(CProjet& p, int cases);

// An embankment on oedometric data (one normally consolidated clay of 5 m under a 3 m embankment
// with preloading and a crest surcharge), its settlement computed by the oedometric embankment
// calculation into the project's record: finite or infinite length, with result times or not; at the
// result points x = 10 and -30 m, and with more `points` at x = 0, 1, 2 ... m.
std::unique_ptr<CProjet> OedometricEmbankment(bool infinite, bool resultTimes, int points = 2);

// A pile group on a project of its own (deep module, foundation kind 5, Fascicule 62), computed by
// the pile-group calculation: four vertical bored piles of 0.6 m and 10 m at the corners of a
// 3 m square under a centred vertical load of 2000 kN, and a second case with a horizontal load and
// a moment. With `passes` 1 the iteration stops at its first pass, before the head forces settle.
// With `side` above 2, side x side piles 1.8 m apart under a load that grows with their number.
// Null when the calculation failed.
std::unique_ptr<CProjet> ComputedPileGroup(int passes = 30, int side = 2);

// The sample pile (pieu-pressio.tvx) as a single pile under lateral loads (foundation kind 6), its
// lateral analysis computed on a stiff clay: two load cases (short and long term) and two soil-displacement cases
// (axis X without head loads, axis Y with head loads and a name holding '%'). Null when the
// calculation failed.
std::unique_ptr<CProjet> ComputedLateralPile();

// The result sheet of `p` drawn on `dc` from the top-left corner of its first page.
void Draw(platform::RecordingDC& dc, CProjet& p);

// The title blocks drawn on `dc` (closed outlines of 730 x 65): one a page.
int TitleBlocks(const platform::RecordingDC& dc);

// The text `id` of the output texts with its number filled in, as a row of the sheet writes it.
std::string Row(int id, double value);

// The verdict drawn after a row: its text and whether it is green or red.
struct Verdict {
    bool found = false;
    std::string text;
    bool green = false;
    bool red = false;
};

} // namespace resultsheettest
