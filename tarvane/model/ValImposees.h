#pragma once

#include <vector>

// Depth intervals of one sounding where the user imposes the unit skin friction qs and/or the bearing
// factor kp of a deep foundation. Kept sorted by top depth, each with bottom > top, never overlapping.
class CValImposees {
public:
    // Inserts top..bottom, trimming, splitting or removing the intervals it overlaps; false (nothing
    // changed) when bottom <= top.
    bool AddInterval(double top, double bottom, double qs, int imposeQs, double kp, int imposeKp);
    // false, nothing changed, for an index outside 0..nNbIntervalles-1.
    bool RemoveAt(int index);
    void Clear();

    int nNbIntervalles = 0;
    std::vector<double> vProfHaut; // m
    std::vector<double> vProfBas;  // m
    std::vector<double> vQs;       // kPa
    std::vector<int> vnImposerQs;
    std::vector<double> vKp;
    std::vector<int> vnImposerKp;

    // The interval count limited to what the columns hold: a count read from a file is never trusted.
    int Count() const;
    // Brings the count and the columns back in step (the shortest column wins).
    void Repair();

private:
    void Append(double top, double bottom, double qs, int imposeQs, double kp, int imposeKp);
};
