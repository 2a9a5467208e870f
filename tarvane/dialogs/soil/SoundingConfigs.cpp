// The sounding dialogs of the shallow module and of the stone columns, each a configuration of the
// one sounding editor: its entry fields in Enter order, its list columns, the values a point takes.
#include <memory>

#include "tarvane/dialogs/soil/SoundingEditor.h"
#include "tarvane/model/StockApprProba.h"

namespace {

using C = platform::Colour;
using Show = SoundingColumn::Show;
using F = SoundingConfig::Family;

// The value colours of the data sketch: depth, Pl (and qc, Rd, N), E, alpha, formation and Rem.
constexpr C kDepthColour = C::rgb(180, 100, 0);
constexpr C kPlColour = C::rgb(80, 80, 250);
constexpr C kEColour = C::rgb(150, 50, 120);
constexpr C kAlphaColour = C::rgb(50, 200, 50);
constexpr C kRemColour = C::rgb(250, 120, 50);

// The fourth entry of a field and the second of a column give the sounding value they fill or
// show, 0 being the depth. Field 1003 of the first configuration thus feeds value 1, which column
// 2501 lists. A column title of 0 lets the editor choose between the depth and the elevation
// title.
std::vector<SoundingConfig> Build()
{
    std::vector<SoundingConfig> all;
    using namespace sounding_ids;

    SoundingConfig pressio;
    pressio.name = "CDialValPressio";
    pressio.family = F::Pressio;
    pressio.kind = 0;
    pressio.captionId = 2500;
    pressio.fields = {{kDepth, kDepthLabel, 0, 0}, {1003, 1288, 2510, 1}, {1004, 1727, 2511, 2}, {kAlpha, 1040, 2503, 3}};
    pressio.columns = {{0, 0, kDepthColour, 2},
                       {2501, 1, kPlColour, 2},
                       {2502, 2, kEColour, 2},
                       {2503, 3, kAlphaColour, 2, Show::Alpha}};
    pressio.variationTables = {CStockApprProba::TAB_PRESSIO_PL, CStockApprProba::TAB_PRESSIO_E, CStockApprProba::TAB_PRESSIO_ALPHA};
    pressio.uniformAlpha = true;
    pressio.softLayer = true;
    // Typing a new reference also hands the old and the new one to ShiftCurrentSoundingDepths.
    pressio.shiftOnReference = true;
    // ImportTitles puts the depth title in front, so an imported row has four cells here.
    pressio.importTitles = {2501, 2502, 2503};
    all.push_back(pressio);

    SoundingConfig columns;
    columns.name = "CDialValPressioCB";
    columns.family = F::PressioColumns;
    columns.kind = 7;
    columns.captionId = 2500;
    columns.fields = {{kDepth, kDepthLabel, 0, 0},   {1003, 1288, 2510, 1}, {1004, 1727, 2511, 2},
                      {kAlpha, 1040, 2503, 3},       {1151, 1043, 2508, 4}, {1152, 1044, 2509, 6, "1"}};
    columns.columns = {{0, 0, kDepthColour, 2},  {2501, 1, kPlColour, 2},    {2502, 2, kEColour, 2},
                       {2503, 3, kAlphaColour, 2, Show::Alpha}, {2508, 4, kDepthColour, 2}, {2509, 6, kRemColour, 2}};
    columns.variationTables = {CStockApprProba::TAB_COLBAL_PL, CStockApprProba::TAB_COLBAL_E,
                               CStockApprProba::TAB_COLBAL_ALPHA, CStockApprProba::TAB_COLBAL_REM};
    columns.columnsVariation = true;
    columns.uniformAlpha = true;
    // A depth edited in the list leaves its row in place; Finish does the sorting.
    columns.sortOnCellEdit = false;
    columns.referenceOnFinish = false;
    // The sixth imported cell goes to value 6, because value 5 stays 0 for this family.
    columns.importTitles = {2501, 2502, 2503, 2508, 2509};
    all.push_back(columns);

    SoundingConfig penetro;
    penetro.name = "CDialValPenetro";
    penetro.family = F::Penetro;
    penetro.kind = 1;
    penetro.captionId = 2440;
    // Value -1 keeps the combo out of the numeric fields; RatioCode turns its text into value 2.
    penetro.fields = {{kDepth, kDepthLabel, 0, 0}, {1003, 1734, 2441, 1}, {kRatioCombo, 1735, 2442, -1}};
    penetro.columns = {{0, 0, kDepthColour, 2}, {2443, 1, kPlColour, 2}, {2444, 2, kRemColour, 2, Show::PenetroRatio}};
    penetro.variationTables = {CStockApprProba::TAB_PENETRO_1, CStockApprProba::TAB_PENETRO_2};
    // The years are kept in dValeurUniforme, which also holds the uniform alpha, so one
    // configuration cannot use both.
    penetro.years = true;
    penetro.depthRadio = 2092;
    penetro.referenceOnFinish = false;
    penetro.importTitles = {2443, 2444};
    all.push_back(penetro);

    SoundingConfig dyn;
    dyn.name = "CDialValPeneDyn";
    dyn.family = F::PeneDyn;
    dyn.kind = 2;
    dyn.captionId = 2430;
    dyn.fields = {{kDepth, kDepthLabel, 0, 0}, {1003, 1732, 2431, 1}};
    dyn.columns = {{0, 0, kDepthColour, 2}, {2431, 1, kPlColour, 2}};
    dyn.variationTables = {CStockApprProba::TAB_PENEDYN};
    dyn.years = true;
    // The weight has no column of its own, yet the editor writes it to value 3 of each point.
    dyn.unitWeight = true;
    dyn.depthRadio = 2092;
    dyn.referenceLabel = 61450;
    dyn.importTitles = {2431};
    // The import keeps reading depths even while the dialog shows elevations.
    dyn.importDepthTitled = true;
    all.push_back(dyn);

    SoundingConfig spt;
    spt.name = "CDialValSPT";
    spt.family = F::Spt;
    spt.kind = 3;
    spt.captionId = 2550;
    spt.fields = {{kDepth, kDepthLabel, 0, 0}, {1003, 1751, 2551, 1}};
    spt.columns = {{0, 0, kDepthColour, 2}, {2552, 1, kPlColour, 2}};
    spt.variationTables = {CStockApprProba::TAB_SPT};
    spt.years = true;
    spt.referenceControl = 2102;
    spt.referenceLabel = 61450;
    spt.importTitles = {2552};
    all.push_back(spt);
    // SoundingConfigFor returns the first match, so a name added here must not repeat one from
    // above.
    AddDeepSoundingConfigs(all);
    return all;
}

} // namespace

// The list is built on the first call and is constant from then on, so the returned pointer stays
// valid until the program ends. An unknown name gives nullptr.
const SoundingConfig* SoundingConfigFor(const std::string& name)
{
    static const std::vector<SoundingConfig> configs = Build();
    for (const SoundingConfig& c : configs)
        if (name == c.name)
            return &c;
    return nullptr;
}
