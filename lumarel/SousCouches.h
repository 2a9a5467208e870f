#pragma once
// The calculation sub-layers of a consolidation study, from the top: bottom altitude, soil and
// preconsolidation pressure of each.

#include "lumarel/StudyLines.h"

#include <string>
#include <vector>

namespace lumarel {

class CCouches;
class CDonneesSite;

class CSousCouches {
public:
    static constexpr int kMaxSubLayers = 20;

    CSousCouches() { Reset(); }
    virtual ~CSousCouches() = default;
    CSousCouches(const CSousCouches&) = default;
    CSousCouches& operator=(const CSousCouches&) = default;

    void Reset() { m_nCount = 0; }
    int GetCount() const { return m_nCount; }
    void SetCount(int count) {
        if (count >= 0 && count <= kMaxSubLayers) m_nCount = count;
    }
    double GetBottom(int index) const { return Valid(index) ? m_dBottom[index] : -1.0; }  // altitude, m
    int GetSoil(int index) const { return Valid(index) ? m_nSoil[index] : -1; }          // 0-based
    // kPa; 0 or less: the engine takes the initial stress.
    double GetPreconsolidation(int index) const { return Valid(index) ? m_dPreconsolidation[index] : -2.0; }
    void SetBottom(int index, double z) {
        if (Valid(index)) m_dBottom[index] = z;
    }
    void SetSoil(int index, int soil) {
        if (Valid(index) && soil >= 0 && soil <= 20) m_nSoil[index] = soil;
    }
    void SetPreconsolidation(int index, double p) {
        if (Valid(index)) m_dPreconsolidation[index] = p;
    }
    // Appends a sub-layer below the others; false when 20 exist.
    bool Add(double bottom, int soil, double preconsolidation);

    // A new boundary at altitude z, between the ground and the last bottom; the sub-layer it
    // splits keeps its soil on both sides, and the layers' interface numbers follow.
    bool InsertInterface(double z, CCouches& layers, const CDonneesSite& site);
    // Removes interface k (1: the ground, whose next boundary becomes the ground); the layers'
    // interface numbers follow and layers left empty are removed.
    bool RemoveInterface(int k, CCouches& layers, CDonneesSite& site);
    // Index of the first sub-layer whose bottom lies below z; -1 below the last bottom.
    int FindSubLayerAtAltitude(double z) const;

    void Validate(std::vector<std::string>& messages) const;
    void WriteSection(std::string& out) const;
    bool ReadSection(StudyLines& in);
    void WriteEngineInput(std::string& out) const;

private:
    bool Valid(int index) const { return index >= 0 && index < m_nCount; }

    int m_nCount = 0;
    double m_dBottom[kMaxSubLayers] = {};
    int m_nSoil[kMaxSubLayers] = {};
    double m_dPreconsolidation[kMaxSubLayers] = {};
};

}  // namespace lumarel
