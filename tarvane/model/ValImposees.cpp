/*
 * Keeps the imposed qs and kp values as depth intervals spread over six parallel columns, where
 * one index is one interval. AddInterval makes room by removing, trimming or splitting what the
 * new interval overlaps, appends it and sorts by top depth. Adding and removing both call Repair
 * first, since their indexes are valid only while the count and the columns agree.
 */
#include "tarvane/model/ValImposees.h"

#include <algorithm>
#include <utility>

void CValImposees::Append(double top, double bottom, double qs, int imposeQs, double kp, int imposeKp)
{
    vProfHaut.push_back(top);
    vProfBas.push_back(bottom);
    vQs.push_back(qs);
    vnImposerQs.push_back(imposeQs);
    vKp.push_back(kp);
    vnImposerKp.push_back(imposeKp);
    ++nNbIntervalles;
}

int CValImposees::Count() const
{
    const size_t n = std::min({vProfHaut.size(), vProfBas.size(), vQs.size(), vnImposerQs.size(), vKp.size(),
                               vnImposerKp.size()});
    // A negative count gives 0; a count of 5 with a shortest column of 3 gives 3.
    return std::clamp(nNbIntervalles, 0, static_cast<int>(n));
}

void CValImposees::Repair()
{
    nNbIntervalles = Count();
    const size_t n = static_cast<size_t>(nNbIntervalles);
    // n is at most the shortest column's size, so these calls only cut and never add blank
    // intervals.
    vProfHaut.resize(n);
    vProfBas.resize(n);
    vQs.resize(n);
    vnImposerQs.resize(n);
    vKp.resize(n);
    vnImposerKp.resize(n);
}

bool CValImposees::AddInterval(double top, double bottom, double qs, int imposeQs, double kp, int imposeKp)
{
    Repair();
    if (bottom <= top)
        return false;
    for (int i = 0; i < nNbIntervalles;) {
        const double t = vProfHaut[i];
        const double b = vProfBas[i];
        if (top <= t && t < bottom) {
            if (top < b && b <= bottom) {
                RemoveAt(i); // covered entirely: look at the same index again
                continue;
            }
            // With b > t, only b > bottom gets here: the part below the new interval survives with
            // its values.
            vProfHaut[i] = bottom;
        } else if (top < b && b <= bottom) {
            vProfBas[i] = top;
        } else if (t < top && bottom < b) {
            // Inserting 4..6 into 0..10 appends 6..10 with the old values and cuts this one to
            // 0..4; the sort later puts 4..6 between them. The loop also reaches the appended
            // piece and leaves it alone, as it starts at bottom.
            Append(bottom, b, vQs[i], vnImposerQs[i], vKp[i], vnImposerKp[i]);
            vProfBas[i] = top;
        }
        ++i;
    }
    Append(top, bottom, qs, imposeQs, kp, imposeKp);
    // Stable insertion sort by top depth, the six columns together.
    for (int i = 1; i < nNbIntervalles; ++i) {
        for (int j = i; j > 0 && vProfHaut[j - 1] > vProfHaut[j]; --j) {
            std::swap(vProfHaut[j - 1], vProfHaut[j]);
            std::swap(vProfBas[j - 1], vProfBas[j]);
            std::swap(vQs[j - 1], vQs[j]);
            std::swap(vnImposerQs[j - 1], vnImposerQs[j]);
            std::swap(vKp[j - 1], vKp[j]);
            std::swap(vnImposerKp[j - 1], vnImposerKp[j]);
        }
    }
    return true;
}

bool CValImposees::RemoveAt(int index)
{
    Repair();
    if (index < 0 || index >= nNbIntervalles)
        return false;
    vProfHaut.erase(vProfHaut.begin() + index);
    vProfBas.erase(vProfBas.begin() + index);
    vQs.erase(vQs.begin() + index);
    vnImposerQs.erase(vnImposerQs.begin() + index);
    vKp.erase(vKp.begin() + index);
    vnImposerKp.erase(vnImposerKp.begin() + index);
    --nNbIntervalles;
    return true;
}

void CValImposees::Clear()
{
    nNbIntervalles = 0;
    vProfHaut.clear();
    vProfBas.clear();
    vQs.clear();
    vnImposerQs.clear();
    vKp.clear();
    vnImposerKp.clear();
}
