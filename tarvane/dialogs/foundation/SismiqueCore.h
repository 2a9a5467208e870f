#pragma once
// The seismic parameters of the project as the seismic dialog edits them: the soil's character
// (purely cohesive or purely frictional) with cu or phi, the ground type and the seismic coefficients.
// Values are shown and stored to 3 decimals; nothing is written before Finish.
//
//   SismiqueCore core(CurrentProject().DonneesGenerales);
//   core.SetText(SismiqueCore::kAgr, "1,6"); core.groundType = 2;
//   if (core.Finish().closed) ...

#include <map>
#include <string>

#include "tarvane/model/DonneesGenerales.h"

class SismiqueCore {
public:
    // The fields by control id, in their order of storage.
    static constexpr int kCu = 1990;
    static constexpr int kPhi = 1989;
    static constexpr int kGravity = 1992;
    static constexpr int kAgr = 1996;
    static constexpr int kGammaI = 1994;
    static constexpr int kR = 1995;
    static constexpr int kSt = 1962;
    static constexpr int kS = 1997;
    static constexpr int kAvAh = 1993;
    static constexpr int kDelta = 1991;
    static constexpr int kFields[] = {kCu, kPhi, kGravity, kAgr, kGammaI, kR, kSt, kS, kAvAh, kDelta};

    explicit SismiqueCore(CDonneesGenerales& data);
    std::string Text(int control) const;
    void SetText(int control, const std::string& text);

    bool frictional = true; // the radio: false purely cohesive
    int groundType = 0;     // position in the ground-type list, -1 when nothing is selected

    struct Finished {
        bool closed = false;
        int focus = 0; // the field that is not a number
    };
    // Checks every field, then stores them all; a field that is not a number stores nothing.
    Finished Finish();

private:
    double* Target(int control);
    CDonneesGenerales& data_;
    std::map<int, std::string> texts_;
};
