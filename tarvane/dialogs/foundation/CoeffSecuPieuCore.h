#pragma once
// The 17 partial factors of piles under NF P 94-262 as the partial factors dialog edits them, on a
// working copy of the calculation configuration. While the factors are not imposed the fields show
// the effective values (the defaults of the standard, gamma R;d1 from the pile type at the toe and the
// soil at the base) and are read-only; once imposed they show and edit the stored values.
//
//   CoeffSecuPieuCore core(CurrentProject(), g_ConfigSortie);
//   core.SetImposed(true); core.SetText(CoeffSecuPieuCore::kRd1Compression, "1,3");
//   if (core.Finish().closed) g_ConfigSortie = core.Config();

#include <array>
#include <map>
#include <string>

#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/TextTable.h"

class CProjet;

// The NF P 94-262 pile-type code at the toe and the formation code of the soil at the base, as the
// default of gamma R;d1 uses them.
struct PileBaseCodes {
    int pileType = 0;
    int soilCode = 0;
};
PileBaseCodes ComputePileBaseCodes(const CProjet& project, const CConfigSortie& config);

class CoeffSecuPieuCore {
public:
    // The fields by control id.
    static constexpr int kRd1Compression = 2046;
    static constexpr int kRd1Traction = 2048;
    static constexpr int kRd2Compression = 2047;
    static constexpr int kRd2Traction = 2049;
    static constexpr int kBDurable = 2059;
    static constexpr int kBAccidental = 2061;
    static constexpr int kBSeismic = 2065;
    static constexpr int kSDurable = 2060;
    static constexpr int kSAccidental = 2062;
    static constexpr int kSSeismic = 2066;
    static constexpr int kStDurable = 2063;
    static constexpr int kStAccidental = 2064;
    static constexpr int kStSeismic = 2067;
    static constexpr int kCrCharacteristic = 2068;
    static constexpr int kCrQuasiPermanent = 2070;
    static constexpr int kCrtCharacteristic = 2069;
    static constexpr int kCrtQuasiPermanent = 2071;
    // The message for an imposed factor that is not strictly positive.
    static constexpr int kNotPositiveText = TextId(43150);
    static constexpr std::array<int, 17> kFields = {
        kRd1Compression, kRd1Traction,  kRd2Compression,   kRd2Traction,      kBDurable,          kBAccidental,
        kBSeismic,       kSDurable,     kSAccidental,      kSSeismic,         kStDurable,         kStAccidental,
        kStSeismic,      kCrCharacteristic, kCrQuasiPermanent, kCrtCharacteristic, kCrtQuasiPermanent};

    // Copies `config`; the codes of the toe and the base come from `project`.
    CoeffSecuPieuCore(const CProjet& project, const CConfigSortie& config);

    bool Imposed() const { return config_.bImposePartialFactors; }
    // The check box: shows the stored values when set, the defaults when cleared; values typed while it
    // was set stay stored in the copy.
    void SetImposed(bool imposed);
    // The second model-factor row (gamma R;d2) exists in the ground model only.
    bool ShowsSecondModelRow() const { return showSecondModelRow_; }
    const PileBaseCodes& Codes() const { return codes_; }

    std::string Text(int control) const;
    // A field typed: while the factors are imposed a text that reads as a strictly positive number is
    // stored in the copy at once; any other text stays in the field for the check of Finish.
    void SetText(int control, const std::string& text);
    // The effective value of a factor in the copy.
    double Effective(int control) const;

    struct Finished {
        bool closed = false;
        int focus = 0; // the field that is not a number
    };
    // OK: every field must read as a number (the standard message and the field otherwise, nothing
    // stored) and, when imposed, be strictly positive; then, when imposed, every field is stored in
    // the copy.
    Finished Finish();
    const CConfigSortie& Config() const { return config_; }

private:
    void ShowEffectiveValues();
    void Store(int control, double value);
    CConfigSortie config_;
    PileBaseCodes codes_;
    bool showSecondModelRow_ = true;
    std::map<int, std::string> texts_;
};
