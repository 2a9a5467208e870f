#pragma once
// The editor behind every sounding dialog of the shallow module and of the stone columns: the
// points of the current sounding of one store kind, typed one by one, edited in the list, deleted,
// imported, entered as depths or as elevations, with the values that go with the sounding (uniform
// alpha, soft layer, years, unit weight). It has no window: a dialog is a SoundingConfig (which
// fields, which columns, which values a point takes) and a thin form that moves texts in and out.
//
// The editor writes into the project as the user works (the list shows the project), and keeps
// what it found at opening: Cancel, Escape and the close box put every bit of it back, so that a
// cancelled dialog leaves the project, and the file saved from it, exactly as before.
//
//   SoundingEditor editor(SoundingConfigFor("CDialValPressio"), CurrentProject());
//   editor.SetText(1002, "2,5"); editor.SetText(1003, "1.2"); ...
//   SoundingEditor::Step s = editor.AddPoint();   // s.focus: the field to focus next
//   if (editor.Finish().closed) ...

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/Colour.h"
#include "tarvane/dialogs/soil/TableImport.h"
#include "tarvane/model/Projet.h"

class CValPressio;

// One column of the points list.
struct SoundingColumn {
    enum class Show { Number, PenetroRatio, Alpha, Formation, Character };
    int titleId = 0;      // 0: the depth column (its title follows the entry mode)
    int value = 0;        // 0 the depth, 1..6 the sounding's value column
    platform::Colour colour;
    int widthUnits = 2;   // share of the list's width
    Show show = Show::Number;
};

// One entry field of a new point (in the order Enter walks them).
struct SoundingField {
    int control = 0;
    int labelControl = 0;
    int labelId = 0;      // 0: the depth label (109 or 37237 by the entry mode)
    int value = 0;        // 0 the depth, 1..6 the value column it fills; -1 the ratio combo, -2 the formation combo
    const char* initial = "0";
};

struct SoundingConfig {
    enum class Family { Pressio, PressioColumns, Penetro, PeneDyn, Spt, Deep, Inclusion };
    const char* name = "";
    Family family = Family::Pressio;
    int kind = 0;              // sounding store kind, also the entry-mode kind
    int captionId = 0;
    std::vector<SoundingField> fields;
    std::vector<SoundingColumn> columns;
    int numberColumnUnits = 1; // share of the row-number column
    std::vector<int> variationTables; // CStockApprProba tables kept one entry per point
    bool columnsVariation = false;    // also the stone columns' own list (not split by sounding)
    bool uniformAlpha = false;
    bool softLayer = false;
    bool years = false;
    bool unitWeight = false;
    int depthRadio = 2091;     // the "Profondeur" radio ("Cote" is 2090)
    int referenceControl = 1007;
    int referenceLabel = 2095;
    bool shiftOnReference = false;   // a new reference moves the stored depths (elevations stay)
    bool sortOnCellEdit = true;
    bool referenceOnFinish = true;   // "Terminer" stores the reference rounded to 3 decimals
    std::vector<int> importTitles;   // after the depth column's
    bool importDepthTitled = false;  // the import's first column is a depth whatever the mode
    int formationValue = 0;          // the value column of the formation below a point (0: none)
    bool chalkSkinFriction = false;  // qs in chalk, shown and stored under Fascicule 62 only
    int chalkLabelId = 0;
    int imposedButtonId = 0;         // "Imposer qs et/ou kp": the imposed values of the sounding
    int classificationButtonId = 0;  // "Voir la classification" (Fascicule 62 only)
    int helpTableButtonId = 0;       // "Tableau d'aide" (Em/qc)
    int alphaButtonId = 0;           // "Voir coefficient Alpha"
    // c-phi points: the value column of the predominant character (0: none). Cohesion is value 1,
    // the friction angle value 2; the character radios decide a point that c and phi leave open.
    int characterValue = 0;
    // NF P 94-262: the pile model's several soundings (with the investigated surface) or the ground
    // model's one; the imposed values, negative-friction layers and coefficient-of-variation lists
    // are kept one per sounding beside them.
    bool severalSoundings = false;
    // Rigid inclusions: computed under NF P 94-262 only (the standard is set on opening and kept),
    // values edited in the grid stored as typed (the depth to 3 decimals), the uniform alpha written
    // into every point, and "Terminer" refused while an alpha is 0 or less.
    int forcedStandard = 0;
    bool roundCellValues = true;
    int alphaValue = 0;   // the value column of a point's alpha when the uniform alpha fills it
    bool alphaPositive = false;
};

const SoundingConfig* SoundingConfigFor(const std::string& name);
// The deep module's configurations, appended to the others.
void AddDeepSoundingConfigs(std::vector<SoundingConfig>& all);

// Control ids shared by the sounding dialogs.
namespace sounding_ids {
constexpr int kDepth = 1002;
constexpr int kAdd = 1006;            // "--->"
constexpr int kList = 1826;
constexpr int kImport = 1871;
constexpr int kDeleteSelected = 1015;
constexpr int kDeleteAll = 1016;
constexpr int kCancel = 1010;
constexpr int kFinish = 1009;
constexpr int kElevationRadio = 2090;
constexpr int kAlpha = 1039;
constexpr int kUniformCheck = 1041;
constexpr int kUniformValue = 1042;
constexpr int kSoftCheck = 1171;
constexpr int kSoftTop = 1172;
constexpr int kSoftBottom = 1173;
constexpr int kYears = 1042;
constexpr int kUnitWeight = 1043;
constexpr int kRatioCombo = 1088;
constexpr int kFormationCombo = 1194;
constexpr int kChalkSkinFriction = 1209;
constexpr int kGroup = 1729;
constexpr int kDepthLabel = 61449;
constexpr int kSoundingNumber = 1903;
constexpr int kSurface = 1913;        // investigated surface S (m2)
constexpr int kPileModelRadio = 1896; // "Modèle de terrain" is 1897
constexpr int kDeleteSounding = 1017;
constexpr int kCohesiveRadio = 1342;  // "Sol cohérent": code 3
constexpr int kGranularRadio = 1343;  // "Sol pulvérulent": code 2
} // namespace sounding_ids

// The three E/qc classes of the static penetrometer (code 0, 1, 2), as the combo lists them.
extern const char* const kPenetroClasses[3];

class SoundingEditor {
public:
    SoundingEditor(const SoundingConfig& config, CProjet& project);

    const SoundingConfig& Config() const { return config_; }
    CValPressio& Sounding();

    // Field texts by control id (entry fields, options, reference, the ratio combo's text).
    std::string Text(int control) const;
    void SetText(int control, const std::string& text);

    bool ElevationMode() const { return elevation_; }
    bool UniformChecked() const { return uniform_; }
    bool SoftLayerChecked() const { return soft_; }
    int Standard() const { return standard_; }
    // The qs-in-chalk field is shown (Fascicule 62 only).
    bool ChalkShown() const { return config_.chalkSkinFriction && standard_ == 3; }

    // What a step asks of the form: the control to focus (its text selected), 0 for none.
    struct Step {
        bool done = false;
        int focus = 0;
    };

    // Enter on a control: the next field, or the point added on "--->".
    Step Enter(int focusedControl);
    Step AddPoint();
    // The end of a cell edit; an unreadable text keeps the cell's value, and CellRefused() then says
    // so until the next edit (the list tells the user, as the grids do). Returns the row where the
    // edited point stands afterwards (a depth edit re-sorts the points).
    int CellEdited(int row, int column, const std::string& text);
    bool CellRefused() const { return cellRefused_; }
    // Keyboard navigation past the last row: a point 1 m below the last one. False when none.
    bool AppendFromList();
    void DeleteRow(int row);
    // The rows of every selected range (first, last), each point deleted once, the last first.
    void DeleteRows(const std::vector<std::pair<int, int>>& ranges);
    void SortByDepth() { SortKeepingLists(); }
    // Asks first (Yes/No); then the sounding is cleared, its name too.
    void DeleteAll();
    void SetElevationMode(bool elevation);
    void ReferenceEdited(const std::string& text);
    void SetUniform(bool on);
    void UniformEdited(const std::string& text);
    void SetSoftLayer(bool on);
    void SoftLayerEdited(int control, const std::string& text);

    // c-phi points: the character radio (-1 none, 0 "Sol cohérent", 1 "Sol pulvérulent"), cleared
    // after each point added; the question asked when a list edit leaves c and phi both positive or
    // both 0 (true with code 3 or 2, false when the user cancels: the point keeps its code).
    int CharacterChoice() const { return characterChoice_; }
    void SetCharacterChoice(int choice) { characterChoice_ = choice; }
    std::function<bool(int& code)> askCharacter;
    // Several soundings (pile model): the current one (from 0), how many, the next or the previous
    // (the next past the last appends an empty one, with empty lists beside it), deleting the current
    // one (never the only one). The ground model works on sounding 0 alone.
    int SoundingIndex() const;
    int SoundingCount() const;
    void NextSounding();
    void PreviousSounding();
    bool DeleteSounding();
    int ModelType() const { return modelType_; } // 0 pile model, 1 ground model
    void SetModelType(int type);

    // The four character names the list's combo offers (code order).
    const std::vector<std::string>& CharacterNames() const { return characterNames_; }

    // The import's column titles (text ids resolved), and the rows it returned. Rows whose depth
    // cell is empty or not a number, rows with a value that is not a finite decimal number ("inf",
    // "nan", "1e999", "0x10"), and rows whose formation cell names no formation of the standard's
    // list, are skipped and counted (the import window refuses such cells first); a value cell
    // without a number reads 0, an empty formation cell the list's first formation.
    std::vector<std::string> ImportTitles() const;
    // For each import title, whether its cells are read as numbers (false: a formation's name).
    std::vector<bool> ImportNumberFields() const;
    // For each import title, the choices its cells name: the formation list of the standard for a
    // formation (its first formation for an empty cell), none for the others.
    std::vector<TableImport::FieldRule> ImportFieldRules() const;
    // The three above, the depth (or elevation) the field that places each point.
    TableImport::Fields ImportFields() const;
    int Import(const std::vector<std::vector<std::string>>& rows);

    // "Terminer": checks and stores; closed when the dialog may end (the document is then marked
    // modified), else focus says where the fault is.
    struct Finished {
        bool closed = false;
        int focus = 0;
    };
    Finished Finish();
    // "Annuler", Escape, the close box: everything back as it was at opening.
    void Cancel();

    // The list.
    int RowCount();
    std::vector<std::string> ColumnTitles() const;
    struct Cell {
        std::string text;
        platform::Colour colour;
        platform::Colour background;
        bool editable = false;
        const std::vector<std::string>* choices = nullptr; // a combo cell offering these names
        int selected = 0;                                   // the combo's selection
        double number = 0.0;                                // a number cell's value
    };
    Cell CellAt(int row, int column);
    // Labels whose text follows the entry mode: (control, text).
    std::vector<std::pair<int, std::string>> ModeLabels() const;

private:
    // Whether import field i is a formation's name.
    bool ImportsFormation(std::size_t i) const;
    bool cellRefused_ = false; // the last cell edit was no number: its value was kept
    struct Snapshot {
        CValPressio sounding;
        CModeCote mode;
        bool soft = false;
        double softTop = 0.0, softBottom = 0.0;
        std::vector<std::vector<std::vector<double>>> tables;
        std::vector<double> columns;
        double chalk = 0.0;
        // Several soundings: every sounding of the kind and what is kept one per sounding.
        std::vector<CValPressio> soundings;
        std::vector<CValImposees> imposed;
        std::vector<CSolsFn> layers;
        int index = 0;
        int imposedIndex = 0, layersIndex = 0, probaIndex = 0;
        int modelType = 0;
        double surface = 0.0;
    };

    double ToDepth(double x) const;
    double FromDepth(double depth) const { return ToDepth(depth); }
    std::vector<std::vector<double>*> Lists();
    void InsertListEntry(int index);
    void ResizeLists();
    // Returns where the point at `follow` went (-1 stays -1).
    int SortKeepingLists(int follow = -1);
    int ReadFields(bool finishing, std::map<int, double>& values);
    std::vector<int> NumericControls() const;
    const SoundingField* FieldOf(int control) const;
    bool RatioCode(double& code);
    void ShowReferenceAndSoftLayer();

    const SoundingConfig& config_;
    CProjet& project_;
    Snapshot snapshot_;
    std::map<int, std::string> texts_;
    bool elevation_ = false;
    bool uniform_ = false;
    bool soft_ = false;
    double unitWeight_ = 0.0; // kN/m3, the last value read from its field
    int standard_ = 0;
    int characterChoice_ = -1;
    int modelType_ = 0;
    std::vector<CValImposees>* ImposedLists();
    void SelectSounding(int index);
    void ResizeParallel(std::size_t count);
    void SaveSoundings();
    void RestoreSoundings();
    std::vector<std::string> characterNames_;
    void SettleCharacter(int row);
};

// The predominant character of a c-phi point that its values settle: 1 (cohesive without friction)
// for c > 0 and phi = 0, 0 (frictional without cohesion) for phi > 0 and c = 0, -1 otherwise.
int CharacterOfValues(double c, double phi);
