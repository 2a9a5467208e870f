#pragma once
// The dashboard's rules without a window: which test kinds, structures and standards the current
// module offers (disallowed combinations are corrected in the project), which controls are enabled
// and shown, the calculation methods the mode will apply, the current deep sounding, and what its
// buttons change: the test kind, the structure, the standard (converting the soil categories and the
// pile type between the standards' numberings) and the deep structure (carrying the sounding over
// between the store kinds). The window (CTableauDeBord) only shows this state and forwards clicks.
//
//   DashboardCore core;
//   core.Refresh(project);                       // mark the mode, correct it, compute the states
//   core.OnTestKind(project, dash::kCPhi);       // a click on a test-kind radio
//   if (core.Enabled(dash::kEmbankment)) ...

#include <array>
#include <map>
#include <string>
#include <vector>

#include "tarvane/model/ValPressio.h"

class CProjet;
namespace platform {
class DeviceContext;
}

namespace dash {
// Controls of the dashboard window, by id.
enum Control : int {
    kTitleBlock = 1135,
    kSoundingLabel = 1582,
    kSoundingNumber = 1911,
    kSoundingSpin = 1910,
    kPressuremeter = 1136,
    kStaticPenetrometer = 1137,
    kSpt = 1138,
    kCPhi = 1150,
    kDynamicPenetrometer = 1139,
    kOedometric = 1153,
    kSounding = 1149,
    kSoilParameters = 1140,
    kStandardGroup = 1298,
    kStandardNF = 1301,
    kStandardDTU = 1299,
    kStandardF62 = 1300,
    kFooting = 1141,
    kEmbankment = 1143,
    kSinglePile = 1156,
    kPileGroup = 1382,
    kRigidInclusions = 1152,
    kStoneColumns = 1142,
    kPiles = 1144,
    kStructureConfiguration = 1145,
    kLoads = 1151,
    kCalcConfiguration = 1146,
    kRun = 1147,
    kMethodPanel = 1148,
    kModuleName = 1204,
    kModuleOverview = 1256,
};

// The test-kind radios in the order of the test kinds 0 to 5, the structure radios in the order of
// the structures 0 to 6.
inline constexpr std::array<int, 6> kTestKindRadios{kPressuremeter, kStaticPenetrometer, kSpt,
                                                    kDynamicPenetrometer, kCPhi, kOedometric};
inline constexpr std::array<int, 7> kStructureRadios{kFooting, kEmbankment, kStoneColumns, kPiles,
                                                     kRigidInclusions, kPileGroup, kSinglePile};
inline constexpr std::array<int, 3> kStandardRadios{kStandardNF, kStandardDTU, kStandardF62};
} // namespace dash

// ---- Conversions between the standards' numberings (3 Fascicule 62, 5 DTU 13.2, 10 NF P 94-262)
// The soil category `code` (truncated toward zero) of standard `from` in the numbering of `to`; a
// code outside the table becomes 0.
int ConvertSoilCategory(int from, int to, double code);
// The single pile-type code of `from` in the numbering of `to` (any code not in the table: 0). The
// same standard, or a pair without a table, gives the code back unchanged.
int ConvertPileType(int from, int to, int code);

// The per-point lists of the probabilistic store that follow the soundings of a store kind.
std::vector<int> ProbabilisticTablesOfKind(int kind);

// ---- The module choice: a sounding and the title block carried into the new project
struct ModuleCarryOver {
    bool asked = false;    // the question was asked (test kind 0 or 1)
    bool keep = false;     // the user answered Yes
    int module = 0, testKind = 0, structure = 0;
    bool hasSounding = false;
    CValPressio sounding;                 // a copy of the kept sounding
    std::vector<std::string> titleBlock;  // the eight title-block texts
};
// Before the new project: asks question 10123 for the pressuremeter and the static penetrometer and
// takes the current sounding of the mode and the title block.
ModuleCarryOver TakeForModuleChoice(const CProjet& project);
// After the welcome window chose the new module: when the user kept them, puts the title block, the
// test kind and the sounding back (converting its columns between the shallow and deep soundings).
void RestoreAfterModuleChoice(CProjet& project, const ModuleCarryOver& kept);

// ---- The dashboard's state
class DashboardCore {
public:
    DashboardCore();

    // Step flags of the sixteen radios: 0 selected, 1 or -1 not.
    int Flag(int radio) const;
    bool Selected(int radio) const { return Flag(radio) == 0; }
    bool Enabled(int control) const;
    bool Visible(int control) const;
    int LoadsCaption() const { return loadsCaption_; }
    int ModuleText() const { return moduleText_; }
    // The module's title in large letters: one text whose lines, in the language's own word order,
    // fill the three large labels from the top.
    int ModuleTitle() const { return moduleTitle_; }
    // The method lists 1 to 4 (index 0 to 3) as text ids.
    const std::array<std::vector<int>, 4>& MethodLists() const { return methodLists_; }
    int SoundingNumber() const { return soundingNumber_; }

    // Marks the selection from the mode, then the rules without re-marking.
    void Refresh(CProjet& project);
    // The rules: corrects the mode, enables and shows the controls; `remark` marks the selection
    // again afterwards. Always ends with the controls' update.
    void ApplyMode(CProjet& project, bool remark);
    // Module name, method lists, standard choices, sounding number and the active sounding index.
    void UpdateControls(CProjet& project);

    // Clicks. Each returns true when the project changed in a way the user must save.
    bool OnTestKind(CProjet& project, int radio);
    // The footing and embankment buttons; the embankment mends a standard code its mode does not know.
    bool OnShallowStructure(CProjet& project, int radio);
    // The standard buttons; messages go through the message service.
    bool OnStandard(CProjet& project, int radio);
    // The deep-structure buttons; asks 10123 and copies the sounding on Yes.
    bool OnDeepStructure(CProjet& project, int radio);
    // The up-down control of the sounding number: `delta` is the control's position change.
    void OnSoundingSpin(CProjet& project, int delta);

    // Paints the method lists into a panel `width` x `height` (device units).
    void PaintMethods(platform::DeviceContext& dc, int width, int height) const;

private:
    void MarkSelection(const CProjet& project);
    void Rules(CProjet& project);
    void SetFlag(int radio, int value) { flags_[radio] = value; }
    void SelectOnly(const int* radios, int count, int selected);
    void Enable(std::initializer_list<int> controls, bool on);
    void Show(std::initializer_list<int> controls, bool on);

    std::map<int, int> flags_;
    std::map<int, bool> enabled_;
    std::map<int, bool> visible_;
    int loadsCaption_ = 2322;
    int moduleText_ = 2332;
    int moduleTitle_ = 44100;
    std::array<std::vector<int>, 4> methodLists_;
    int soundingNumber_ = 1;
};

// ---- The module overview ("Organisation du logiciel")
// One choice button per row: the mode it sets (standard -1: kept).
struct OverviewChoice {
    int button, module, testKind, structure, standard;
};
const std::vector<OverviewChoice>& OverviewChoices();
// Sets the module, test kind, structure and standard of a row (the dashboard's refresh that
// follows corrects what its rules refuse). False for an id that is not a choice button.
bool ApplyOverviewChoice(CProjet& project, int button);

// The overview's connectors: from each parent box to its children (a line to the middle between
// them, a vertical line spanning the children, an arrow to each child), then an arrow from each
// test box (and the stone columns and rigid inclusions) to the left edge of the method grid.
// `box` gives a control's rectangle in the painted coordinates.
struct OverviewBox {
    int id;
    int left, top, right, bottom;
};
void PaintOverviewConnectors(platform::DeviceContext& dc, const std::vector<OverviewBox>& boxes, int gridLeft);
