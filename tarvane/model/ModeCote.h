#pragma once

#include <map>

// Whether depths are typed as depths or as elevations, by input kind (0 to 10 as the sounding store
// kinds, plus 11). A level typed in elevation mode is stored as reference elevation minus level.
class CModeCote {
public:
    static constexpr int kKindCount = 12;

    CModeCote();

    double GetReference() const { return dCoteReference; }
    void SetReference(double elevation) { dCoteReference = elevation; }
    // Depth of a typed level: dCoteReference - x when the current kind is in elevation mode, else x.
    double ToDepth(double x) const;
    bool IsElevationMode() const;
    // Makes the kind current and sets its flag (adding the kind when absent).
    void SetElevationMode(bool elevation, int kind);
    void SetCurrentKind(int kind) { nTypeSaisie = kind; }
    void Reset();

    double dCoteReference = 0.0;  // reference elevation (m)
    std::map<int, bool> mapEnCote; // true: that kind is typed as elevations
    int nTypeSaisie = 0;           // current input kind
};
