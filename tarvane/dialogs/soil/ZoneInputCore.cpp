/*
 * Drives a zone input as a small state machine: mouse moves and clicks set two depths while step
 * goes from 0 to 2, then Assign writes one typed number to the points between them. The
 * calculation module, test kind and calculation kind in the project decide which radios have a
 * caption, which are enabled and which column or list receives the value. Assign runs its checks
 * before its first write, so a refusal leaves the project as it was. The painting function at the
 * end stands apart and works on a raw pixel buffer.
 */
#include "tarvane/dialogs/soil/ZoneInputCore.h"

#include <algorithm>

#include "tarvane/controls/DataExchange.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

// Null when the stored index is negative or past the end of the list, so callers test the result
// before reading it.
const CValPressio* CurrentOf(const CProjet& project, int kind)
{
    const std::vector<CValPressio>& list = project.DonneesGenerales.GetSoundings(kind);
    const int index = project.currentSounding[static_cast<std::size_t>(kind)];
    if (index < 0 || index >= static_cast<int>(list.size()))
        return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// Where a chosen radio writes in the mode: a point column (alpha, or E/qc stored negated) or a
// variation list of the probabilistic store; kind -1 when the mode has no target for it.
struct Target {
    int kind = -1;
    int column = 0; // 3 alpha, 2 E/qc
    int table = -1;
};

// The sounding kind is not the test number: test 2 of module 0 maps to kind 3, and test 0 of
// module 1 to kind 5. Rows with a table leave column at 0, and rows with a column leave table at
// -1, which is how Assign tells them apart.
Target TargetOf(int module, int test, int radio)
{
    using T = CStockApprProba;
    struct Row {
        int module, test, kind, radio, column, table;
    };
    static constexpr Row rows[] = {
        {0, 0, 0, ZoneInputCore::kAlpha, 3, -1},
        {0, 0, 0, ZoneInputCore::kVar1, 0, T::TAB_PRESSIO_PL},
        {0, 0, 0, ZoneInputCore::kVar2, 0, T::TAB_PRESSIO_E},
        {0, 0, 0, ZoneInputCore::kVar3, 0, T::TAB_PRESSIO_ALPHA},
        {0, 1, 1, ZoneInputCore::kEqc, 2, -1},
        {0, 1, 1, ZoneInputCore::kVar1, 0, T::TAB_PENETRO_1},
        {0, 1, 1, ZoneInputCore::kVar2, 0, T::TAB_PENETRO_2},
        {0, 2, 3, ZoneInputCore::kVar1, 0, T::TAB_SPT},
        {1, 0, 5, ZoneInputCore::kVar1, 0, T::TAB_PRESSIO_PROF_PL},
        {1, 0, 5, ZoneInputCore::kVar2, 0, T::TAB_PRESSIO_PROF_E},
        {1, 1, 6, ZoneInputCore::kVar1, 0, T::TAB_PENETRO_PROF_1},
        {1, 1, 6, ZoneInputCore::kVar2, 0, T::TAB_PENETRO_PROF_2},
        {1, 4, 9, ZoneInputCore::kVar1, 0, T::TAB_TRAD_PROF_C},
        {1, 4, 9, ZoneInputCore::kVar2, 0, T::TAB_TRAD_PROF_PHI},
    };
    for (const Row& r : rows)
        if (r.module == module && r.test == test && r.radio == radio)
            return {r.kind, r.column, r.table};
    // Radio 0, which Assign passes when nothing was chosen, matches no row and ends here with kind
    // -1.
    return {};
}

} // namespace

void ZoneInputCore::Start()
{
    step = 0;
    first = second = 0.0;
    choice.fill(-1);
}

// At step 2 neither bound moves any more, so a finished zone stays put while the mouse crosses the
// sketch.
void ZoneInputCore::MouseMove(double depth)
{
    if (step == 0)
        first = depth;
    else if (step == 1)
        second = depth;
}

// The bound is stored even when the click is refused. With a sketch from 0 to 10, a click at 12
// leaves first at 12 and step at 0; a click at 2 then gives step 1, and one at 5 completes the
// zone.
bool ZoneInputCore::Click(double depth, double topDepth, double bottomDepth)
{
    const bool inside = depth >= topDepth && depth <= bottomDepth;
    if (step == 0) {
        first = depth;
        if (inside)
            step = 1;
        return inside;
    }
    if (step == 1) {
        second = depth;
        // The comparison is strict: a second click at the same depth or higher up is refused, so a
        // zone completed by clicks has first < second, as the range test in Assign needs.
        if (inside && second > first) {
            step = 2;
            return true;
        }
    }
    return false;
}

// choice and kRadios share their order. An id outside kRadios sets all entries to 1, which Assign
// reads as no radio chosen.
void ZoneInputCore::Choose(int radio)
{
    for (std::size_t i = 0; i < choice.size(); ++i)
        choice[i] = kRadios[i] == radio ? 0 : 1;
}

int ZoneInputCore::RadioText(int radio) const
{
    if (project_.ConfigSortie.g_calcKind != 2)
        return 0;
    const int module = project_.calcModule, test = project_.ConfigSortie.g_testKind;
    // In module 1 the captions depend on foundation kind 3 as well; with another kind the three
    // variation radios stay hidden.
    const bool piles = module == 1 && project_.ConfigSortie.g_foundationKind == 3;
    int texts[3] = {0, 0, 0};
    if (module == 0 && test == 0) {
        const CValPressio* s = CurrentOf(project_, 0);
        texts[0] = TextId(2211);
        texts[1] = TextId(2212);
        // A uniform sounding loses the third caption: the result is 2211, 2212 and nothing.
        // Without a current sounding the caption stays.
        texts[2] = s != nullptr && s->bValeurUniforme ? 0 : TextId(2213);
    } else if ((module == 0 || piles) && test == 1) {
        texts[0] = TextId(2214);
        texts[1] = TextId(2215);
    } else if (module == 0 && test == 2) {
        texts[0] = TextId(2216);
    } else if (piles && test == 0) {
        texts[0] = TextId(2211);
        texts[1] = TextId(2212);
    }
    switch (radio) {
    case kVar1: return texts[0];
    case kVar2: return texts[1];
    case kVar3: return texts[2];
    default: return 0;
    }
}

bool ZoneInputCore::Shows(int control) const
{
    switch (control) {
    case kVar1:
    case kVar2:
    case kVar3: return RadioText(control) != 0;
    // The label can follow the first radio alone, since each branch of RadioText that sets
    // captions sets the first.
    case kVarLabel: return RadioText(kVar1) != 0;
    default: return true;
    }
}

// The kAssign case calls NothingToAssign, which calls back for kAlpha and kEqc. Those two cases
// must not depend on kAssign or NothingToAssign, or the calls would not end.
bool ZoneInputCore::Enabled(int control) const
{
    const int module = project_.calcModule, test = project_.ConfigSortie.g_testKind;
    switch (control) {
    case kAlpha: {
        const CValPressio* s = CurrentOf(project_, 0);
        return module == 0 && test == 0 && !(s != nullptr && s->bValeurUniforme);
    }
    case kEqc: return module == 0 && test == 1;
    case kAssign: return step == 2 && NothingToAssign() == 0;
    default: return true;
    }
}

int ZoneInputCore::NothingToAssign() const
{
    // Testing kVar1 covers the other variation radios, which have no caption without it. For
    // example, module 0 with test 2 gives 0 in calculation kind 2, but text 46903 in another kind.
    if (Enabled(kAlpha) || Enabled(kEqc) || RadioText(kVar1) != 0)
        return 0;
    // Alpha is the one parameter of these data, and the sounding gives it once for all its soils.
    const CValPressio* s = CurrentOf(project_, 0);
    if (project_.calcModule == 0 && project_.ConfigSortie.g_testKind == 0 && project_.ConfigSortie.g_calcKind != 2 &&
        s != nullptr && s->bValeurUniforme)
        return TextId(46902);
    return TextId(project_.ConfigSortie.g_calcKind == 2 ? 46904 : 46903);
}

// Does not look at step: the caller goes by Enabled(kAssign), which requires a complete zone.
ZoneInputCore::Assigned ZoneInputCore::Assign()
{
    double value = 0.0;
    if (const int why = NothingToAssign())
        return {false, why, 0};
    if (const int bad = controls::ExchangeNumbers({{kValue, valueText, &value}}))
        return {false, 0, bad};
    int radio = 0;
    for (std::size_t i = 0; i < choice.size(); ++i)
        if (choice[i] == 0)
            radio = kRadios[i];
    const Target target = TargetOf(project_.calcModule, project_.ConfigSortie.g_testKind, radio);
    if (target.kind < 0)
        return {false, TextId(10114), 0};
    std::vector<CValPressio>& list = project_.DonneesGenerales.GetSoundings(target.kind);
    const int index = project_.currentSounding[static_cast<std::size_t>(target.kind)];
    if (index < 0 || index >= static_cast<int>(list.size()))
        return {false, TextId(10114), 0};
    CValPressio& sounding = list[static_cast<std::size_t>(index)];
    const int points = sounding.Count();
    std::vector<double>* entries = nullptr;
    if (target.table >= 0) {
        // The list of the sounding the store shows, sized to its points first: one entry a point.
        CStockApprProba& store = project_.StockApprProba;
        // The outer table must hold entry `shown` before its point list can be sized: with shown 3
        // and two lists, Resize(4) comes first. The pointer is taken last because resizing can
        // move the lists.
        const int shown = CStockApprProba::ListOfSounding(target.kind, index);
        auto& table = store.vvTables[static_cast<std::size_t>(target.table)];
        if (static_cast<int>(table.size()) <= shown)
            store.Resize(shown + 1);
        store.ResizePointList(target.table, shown, points);
        entries = &table[static_cast<std::size_t>(shown)];
    }
    // Goes through all points, so their order does not matter. With bounds 2 and 5, depths 1, 2,
    // 3.5, 5 and 6 get the value at indices 1 to 3.
    for (int i = 0; i < points; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double depth = sounding.vProfondeur[k];
        if (depth < first || depth > second)
            continue;
        // A variation list takes precedence over the point columns, and its entry k belongs to
        // point k.
        if (entries != nullptr)
            (*entries)[k] = value;
        else if (target.column == 3)
            sounding.vValeur3[k] = value;
        else
            sounding.vValeur2[k] = -value; // a typed E/qc ratio is kept negative in that column
    }
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
    return {true, 0, 0};
}

// Rows must follow each other without padding, since the address of a pixel is y * width + x.
void PaintZoneCheckerboard(std::uint32_t* pixels, int width, int height, int x0, int x1, int y1, int y2)
{
    constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
    constexpr std::uint32_t kGreen = 0xFF32E632u; // RGB(50, 230, 50)
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width);
    // y1 itself stays unclipped because the pattern's parity is counted from it.
    const int top = std::max(y1, 0);
    y2 = std::min(y2, height);
    for (int x = x0; x < x1; ++x) {
        // Start on the pixel of the column's parity, whatever part of the band lies above the picture.
        int y = y1 + (x & 1);
        // Rounds the skipped rows up to an even number to keep the parity. With y1 = -3, column 0
        // moves from -3 to 1 and column 1 from -2 to 0.
        if (y < top)
            y += ((top - y + 1) / 2) * 2;
        // Testing for white leaves drawn lines and text alone, and makes a second painting of the
        // same band change nothing.
        for (std::uint32_t* p = pixels + static_cast<std::ptrdiff_t>(y) * width + x; y < y2; y += 2, p += 2 * width)
            if (*p == kWhite)
                *p = kGreen;
    }
}
