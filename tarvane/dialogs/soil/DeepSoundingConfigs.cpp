// The sounding dialogs of the deep module under Fascicule 62 and DTU 13.2: the points with the
// formation found below each of them, and qs in chalk.
#include "tarvane/dialogs/soil/SoundingEditor.h"
#include "tarvane/model/StockApprProba.h"

namespace {

using C = platform::Colour;
using Show = SoundingColumn::Show;

// The colours belong to no single quantity: kDepthColour also paints the formation of the pile
// groups and two columns of the inclusions, and kFormationColour paints the predominant character
// in the c-phi dialog. Changing one constant therefore recolours columns in several dialogs.
constexpr C kDepthColour = C::rgb(180, 100, 0);
constexpr C kFirstColour = C::rgb(80, 80, 250);
constexpr C kEColour = C::rgb(150, 50, 120);
constexpr C kRatioColour = C::rgb(50, 200, 50);
constexpr C kFormationColour = C::rgb(250, 120, 50);

} // namespace

// Appends seven configurations to the list and leaves those already there untouched; a second call
// would append the same seven again. push_back stores a copy, so a config has to be complete
// before it is pushed, while the local stays usable as a template for a variant.
void AddDeepSoundingConfigs(std::vector<SoundingConfig>& all)
{
    using namespace sounding_ids;

    SoundingConfig pressio;
    pressio.name = "CDialValPressioProf";
    pressio.family = SoundingConfig::Family::Deep;
    pressio.kind = 5;
    pressio.captionId = 2500;
    // The last number of a field row is the value it edits, and the second number of a column row
    // is the value it shows. Edit 1004 carries 2, and so does column 2502. The formation combo
    // carries -2 instead, its index being given by formationValue.
    pressio.fields = {{kDepth, kDepthLabel, 0, 0},
                      {1003, 1288, 2510, 1},
                      {1004, 1727, 2511, 2},
                      {kFormationCombo, 1738, 2513, -2}};
    pressio.columns = {{0, 0, kDepthColour, 2},
                       {2501, 1, kFirstColour, 2},
                       {2502, 2, kEColour, 2},
                       {2518, 3, kFormationColour, 4, Show::Formation}};
    pressio.variationTables = {CStockApprProba::TAB_PRESSIO_PROF_PL, CStockApprProba::TAB_PRESSIO_PROF_E};
    pressio.referenceLabel = 61450;
    pressio.importTitles = {2501, 2502, 2518};
    // Must equal the value index of the Show::Formation column, here 3; the two are set separately
    // and have to be changed together.
    pressio.formationValue = 3;
    pressio.chalkSkinFriction = true;
    pressio.chalkLabelId = 42600;
    pressio.imposedButtonId = 2514;
    pressio.classificationButtonId = 2515;
    all.push_back(pressio);

    SoundingConfig penetro;
    penetro.name = "CDialValPenetroProf";
    penetro.family = SoundingConfig::Family::Deep;
    penetro.kind = 6;
    penetro.captionId = 2440;
    penetro.fields = {{kDepth, kDepthLabel, 0, 0},
                      {1201, 1734, 2441, 1},
                      {1203, 1735, 2442, 3},
                      {kFormationCombo, 1738, 2445, -2}};
    // Columns follow the reading order, not the value order: the formation is value 2 and the
    // second measurement value 3, so the indices run 0, 1, 3, 2. Renumbering them by position
    // would mix up the two.
    penetro.columns = {{0, 0, kDepthColour, 2},
                       {2443, 1, kFirstColour, 2},
                       {2444, 3, kRatioColour, 2},
                       {2450, 2, kFormationColour, 4, Show::Formation}};
    penetro.variationTables = {CStockApprProba::TAB_PENETRO_PROF_1, CStockApprProba::TAB_PENETRO_PROF_2};
    penetro.referenceLabel = 61450;
    // Same titles and order as the columns above, without the depth column.
    penetro.importTitles = {2443, 2444, 2450};
    penetro.formationValue = 2;
    penetro.chalkSkinFriction = true;
    penetro.chalkLabelId = 2447;
    penetro.imposedButtonId = 2449;
    penetro.classificationButtonId = 2448;
    penetro.helpTableButtonId = 2446;
    all.push_back(penetro);

    // Pile groups and single lateral piles: no probabilistic run, so no coefficient-of-variation
    // list is kept in step here (the lists it would touch belong to the other deep soundings).
    SoundingConfig group;
    group.name = "CDialValPressioGroupePieux";
    group.family = SoundingConfig::Family::Deep;
    group.kind = 10;
    group.captionId = 2500;
    group.fields = {{kDepth, kDepthLabel, 0, 0},  {1003, 1288, 2510, 1}, {1005, 1747, 2512, 5},
                    {1004, 1727, 2511, 2},         {kAlpha, 1040, 2503, 3}, {kFormationCombo, 1738, 2513, -2}};
    // Value 5 is shown second, between values 1 and 2, and the fields above use the same order.
    // Alpha is value 3 here, which pushes the formation to 4, unlike the single-pile pressuremeter
    // dialog where it is 3.
    group.columns = {{0, 0, kDepthColour, 2},
                     {2501, 1, kFirstColour, 2},
                     {2517, 5, kFormationColour, 2},
                     {2502, 2, kEColour, 2},
                     {2503, 3, kRatioColour, 2, Show::Alpha},
                     {2518, 4, kDepthColour, 4, Show::Formation}};
    group.uniformAlpha = true;
    group.referenceLabel = 61450;
    group.importTitles = {2501, 2517, 2502, 2503, 2518};
    group.formationValue = 4;
    group.imposedButtonId = 2514;
    group.classificationButtonId = 2515;
    group.alphaButtonId = 2516;
    all.push_back(group);

    // NF P 94-262: the same points on several soundings (pile model) or one (ground model), the
    // formation from the standard's seven names; no qs in chalk.
    SoundingConfig pressioEc7 = pressio;
    pressioEc7.name = "CDialValPressioProfEC7";
    pressioEc7.severalSoundings = true;
    pressioEc7.chalkSkinFriction = false;
    pressioEc7.chalkLabelId = 0;
    pressioEc7.classificationButtonId = 0;
    // Index 3 is the formation column of the list inherited from pressio; a column inserted before
    // it there would shift this index.
    pressioEc7.columns[3].widthUnits = 4;
    all.push_back(pressioEc7);

    // Kind 6, the columns, the variation tables and formationValue 2 all come from penetro; the
    // lines below switch off what does not apply.
    SoundingConfig penetroEc7 = penetro;
    penetroEc7.name = "CDialValPenetroProfEC7";
    penetroEc7.severalSoundings = true;
    penetroEc7.chalkSkinFriction = false;
    penetroEc7.chalkLabelId = 0;
    penetroEc7.classificationButtonId = 0;
    penetroEc7.helpTableButtonId = 0;
    // The copy brought button 2449 along; this variant uses 2514, the same id as the pressuremeter
    // dialogs.
    penetroEc7.imposedButtonId = 2514;
    penetroEc7.referenceOnFinish = false; // the reference field stores itself as it is typed
    all.push_back(penetroEc7);

    // Rigid inclusions: PL, E, alpha, gamma, nu and the formation, edited in a grid.
    SoundingConfig ir;
    ir.name = "CDialValPressioIR";
    ir.family = SoundingConfig::Family::Inclusion;
    ir.kind = 8;
    ir.captionId = 2500;
    ir.fields = {{kDepth, kDepthLabel, 0, 0},     {1003, 1288, 2510, 1},   {1004, 1727, 2511, 2},
                 {kAlpha, 1040, 2503, 4},         {1151, 2106, 2508, 5},   {61451, 61452, 37431, 6},
                 {kFormationCombo, 1738, 2445, -2}};
    // Widths are on another scale than in the other dialogs: 30, five times 20 and 70 make 200,
    // plus 10 for the number column, where the others give 2 to 4 to a column. The formation is
    // value 3 but is drawn last.
    ir.columns = {{0, 0, kDepthColour, 30},
                  {2501, 1, kFirstColour, 20},
                  {2502, 2, kEColour, 20},
                  {2503, 4, kRatioColour, 20, Show::Alpha},
                  {2508, 5, kDepthColour, 20},
                  {37431, 6, kDepthColour, 20},
                  {2518, 3, kFormationColour, 70, Show::Formation}};
    ir.numberColumnUnits = 10;
    // Listed in the order of the numeric fields above, values 1, 2, 4, 5 and 6; value 3 is the
    // formation and has no table.
    ir.variationTables = {CStockApprProba::TAB_IR_PL, CStockApprProba::TAB_IR_E, CStockApprProba::TAB_IR_ALPHA,
                          CStockApprProba::TAB_IR_GAMMA, CStockApprProba::TAB_IR_NU};
    ir.uniformAlpha = true;
    ir.referenceLabel = 61450;
    ir.sortOnCellEdit = false;
    ir.formationValue = 3;
    ir.imposedButtonId = 2454;
    ir.forcedStandard = 10;
    ir.roundCellValues = false;
    // Alpha is value 4 in this dialog because 3 is the formation, so this index must follow the
    // kAlpha field and the Show::Alpha column.
    ir.alphaValue = 4;
    ir.alphaPositive = true;
    all.push_back(ir);

    // c and phi by depth, with the predominant character of each point and the formation below it.
    SoundingConfig trad;
    trad.name = "CDialValTradProf";
    trad.family = SoundingConfig::Family::Deep;
    trad.kind = 9;
    trad.captionId = 2570;
    trad.fields = {{kDepth, kDepthLabel, 0, 0},
                   {1150, 1628, 2572, 2},
                   {1344, 1753, 2571, 1},
                   {kFormationCombo, 1738, 2513, -2}};
    // Value 2 is shown before value 1, as in the fields above. The character column has no input
    // field of its own, and its title 2580 is also absent from importTitles.
    trad.columns = {{0, 0, kDepthColour, 2},
                    {2578, 2, kFirstColour, 2},
                    {2579, 1, kEColour, 2},
                    {2580, 3, kFormationColour, 3, Show::Character},
                    {2518, 4, kRatioColour, 4, Show::Formation}};
    trad.variationTables = {CStockApprProba::TAB_TRAD_PROF_C, CStockApprProba::TAB_TRAD_PROF_PHI};
    trad.referenceLabel = 61450;
    trad.importTitles = {2578, 2579, 2518};
    trad.formationValue = 4;
    // Pairs with the Show::Character column as formationValue does with the formation column: 3
    // and 4 here.
    trad.characterValue = 3;
    all.push_back(trad);
}
