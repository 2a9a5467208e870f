#pragma once
// The 17 partial factors of piles under NF P 94-262 as their dialog shows them: the effective values
// (the defaults of the standard while nothing is imposed, γR;d1 by the pile type at the toe and the
// soil at the base), editable once the user imposes them. Everything happens on a copy of the
// configuration; Store checks every factor and then assigns the copy back.
//
//   PartialFactorsCore core(g_ConfigSortie, CurrentProject());
//   core.SetImposed(true); core.SetText(2046, "1,3");
//   if (core.Store(g_ConfigSortie).stored) ...

#include <map>
#include <string>
#include <vector>

#include "tarvane/model/ConfigSortie.h"

class CProjet;

class PartialFactorsCore {
public:
    static constexpr int kNotPositiveText = 43110;
    // The 17 edits, in the order of the dialog.
    static constexpr int kControls[] = {2046, 2048, 2047, 2049, 2059, 2061, 2065, 2060, 2062,
                                        2066, 2063, 2064, 2067, 2068, 2070, 2069, 2071};

    PartialFactorsCore(const CConfigSortie& config, const CProjet& project);

    int PileType() const { return pileType_; }
    int SoilCode() const { return soilCode_; }
    // The second model-factor row (γR;d2) only with the ground model.
    bool SecondRowShown() const { return groundModel_; }
    bool Imposed() const { return copy_.bImposePartialFactors; }
    // Imposing shows the stored factors, editable; releasing keeps what was typed in the copy and
    // shows the defaults again.
    void SetImposed(bool on);

    std::string Text(int control) const;
    void SetText(int control, const std::string& text) { texts_[control] = text; }

    struct Stored {
        bool stored = false;
        int focus = 0;
    };
    // While imposed, every factor must be a number above 0 (the resistances are divided by them).
    Stored Store(CConfigSortie& config);
    const CConfigSortie& Copy() const { return copy_; }

private:
    double Effective(int control) const;
    void Set(int control, double value);
    void ShowEffective();
    CConfigSortie copy_;
    int pileType_ = 0;
    int soilCode_ = 0;
    bool groundModel_ = true;
    std::map<int, std::string> texts_;
};
