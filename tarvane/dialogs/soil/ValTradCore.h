#pragma once
// The laboratory soil values of a footing on c-phi data: cohesion, friction angle and two unit
// weights, kept as the single point of the current c-phi sounding (store kind 4). Nothing is written
// before "Terminer".
//
//   ValTradCore core(CurrentProject());
//   core.SetText(1149, "12,5"); ...
//   if (core.Finish().closed) ...

#include <map>
#include <string>

#include "tarvane/model/Projet.h"

class ValTradCore {
public:
    static constexpr int kCohesion = 1149;
    static constexpr int kFriction = 1150;
    static constexpr int kUnitWeight1 = 1151;
    static constexpr int kUnitWeight2 = 1152;

    explicit ValTradCore(CProjet& project);
    std::string Text(int control) const;
    void SetText(int control, const std::string& text);

    struct Finished {
        bool closed = false;
        int focus = 0; // the field that is not a number
    };
    Finished Finish();

private:
    CProjet& project_;
    std::map<int, std::string> texts_;
};
