#pragma once
// The layers of the oedometric sounding, as the oedometer layer dialog edits them: a layer composed
// in the fields and inserted at a position, every value of every layer edited in place in a
// 17-column list, the water table and the draining substratum of the whole sounding. Layers change
// in the sounding at once; the two sounding settings only at Finish; Cancel puts back the sounding
// as it was at opening.
//
//   ValOedoCore core(g_soundingsOedo[0]);
//   core.SetText(oedo_ids::kName, "Argile"); core.SetText(oedo_ids::kThickness, "2,5");
//   if (int bad = core.Insert()) focus(bad);
//   ValOedoCore::Cell cell = core.CellAt(0, 2);   // "2.5", an editable number

#include <map>
#include <string>
#include <vector>

#include "platform/gfx/Colour.h"
#include "tarvane/model/ValOedo.h"

namespace oedo_ids {
// Layer fields.
inline constexpr int kName = 1792, kThickness = 1798, kGamma = 1801, kCs = 1794, kCc = 1795, kE0 = 1797, kCv = 1796,
                     kCr = 1802, kCa = 1793, kK = 1803, kPreconsolidation = 1800, kStressDepth = 1799;
inline constexpr int kPosition = 1458, kWaterDepth = 1272;
// Checks and the stress option.
inline constexpr int kDraining = 1837, kKAuto = 1835, kNormallyConsolidated = 1827, kWaterTable = 1832,
                     kSubstratum = 1834, kOption = 1461;
// Labels whose visibility follows the fields.
inline constexpr int kOptionLabel = 1828, kPreconsolidationLabel = 1825, kStressDepthLabel = 1823, kCsLabel = 1819,
                     kCcLabel = 1820, kE0Label = 1822, kCvLabel = 1821, kCrLabel = 1831, kCaLabel = 1818,
                     kKLabel = 1836, kWaterDepthLabel = 1833;
// Buttons and the list.
inline constexpr int kInsert = 1480, kPrevious = 1817, kNext = 1816, kDeleteItem = 1829, kDeleteAll = 1016,
                     kFinish = 1009, kCancel = 1010, kList = 1826;
} // namespace oedo_ids

class ValOedoCore {
public:
    static constexpr int kColumns = 17;

    explicit ValOedoCore(CValOedo& sounding);

    // The fields as typed (numbers as text) and the checks.
    std::string Text(int control) const;
    void SetText(int control, const std::string& text);
    bool Check(int control) const;
    void SetCheck(int control, bool on);
    int option = 0;   // stress option 0, 1 or 2 of the layer being composed
    int position = 1; // where the next layer goes, from 1 to layer count + 1
    int clickedRow = 0;  // row last clicked in the list; the layer count when none

    // Reads every field; the control of the first that is not a number (after the standard message),
    // 0 when all were read.
    int ReadFields();
    // Whether a control is shown, from the checks and the option as they stand.
    bool Shows(int control) const;
    // The text id of the preconsolidation label: a stress for option 1, a preconsolidation otherwise.
    int PreconsolidationLabelText() const;

    void Previous();
    void Next();
    // Inserts the composed layer before the position (appends past the end), then clears the fields
    // for the next one. The bad field, or 0.
    int Insert();
    // Deletes the layer of the row last clicked (nothing when none) / every layer (the water table and
    // substratum settings of the sounding too).
    void DeleteClicked();
    void DeleteAll();

    // The Enter key: where the focus goes from `focus`, kInsert meaning the insertion itself.
    // 0 when Enter does nothing there.
    int NextFocus(int focus) const;

    // The list: one row per layer.
    enum class CellKind { ReadOnly, Edit, Check, Combo };
    struct Cell {
        std::string text;
        CellKind kind = CellKind::ReadOnly;
        bool checked = false; // check cells
        platform::Colour colour = platform::Colour::black();
        platform::Colour background = platform::Colour::white();
    };
    int RowCount() const { return sounding_.Count(); }
    Cell CellAt(int row, int column) const;
    const std::vector<std::string>& OptionTexts() const { return optionTexts_; }
    // After the list is filled again: no row is remembered.
    void ListRefilled() { clickedRow = RowCount(); }

    // In-place edits; a row past the layers changes nothing. A number cell takes "1,5" as 1.5 and keeps
    // its value when the text is not a number. True when the whole list must be filled again.
    bool CellEdited(int row, int column, const std::string& text);
    bool CheckCell(int row, int column, bool on);
    void ComboCell(int row, int column, const std::string& text);
    // Down past the last row: appends an empty layer (stress option 1) for the name cell to open.
    void AppendFromList();

    // Finish: reads the fields, stores the water table and substratum settings, marks the document
    // modified. The bad field, or 0 when done.
    int Finish();
    // Cancel: the sounding as it was at opening.
    void Cancel();

private:
    void ResetLayerFields();
    double Value(int control) const;
    CValOedo& sounding_;
    CValOedo saved_;
    std::map<int, std::string> texts_;
    std::map<int, double> values_;
    std::map<int, bool> checks_;
    std::vector<std::string> optionTexts_;
};
