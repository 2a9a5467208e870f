#pragma once
// The soils of a consolidation study: up to 20 materials with their compressibility and
// consolidation parameters.

#include "lumarel/StudyLines.h"

#include <string>
#include <vector>

namespace lumarel {

class CSolsTassement {
public:
    static constexpr int kMaxSoils = 20;

    struct Soil {
        double gamma = 0.0;   // unit weight, kN/m3
        double e0 = 0.0;      // initial void ratio
        double cc = 0.0;      // compression index
        double ccs = 0.0;     // recompression (swelling) index
        double cv = 0.0;      // consolidation coefficient, normally consolidated, m2/s
        double cvs = 0.0;     // consolidation coefficient, overconsolidated, m2/s
        int pattern = 0;      // fill pattern of the drawings, 0..17
    };

    CSolsTassement() { Reset(); }
    virtual ~CSolsTassement() = default;
    CSolsTassement(const CSolsTassement&) = default;
    CSolsTassement& operator=(const CSolsTassement&) = default;

    void Reset() { m_nCount = 0; }
    int GetCount() const { return m_nCount; }
    void SetCount(int count) {
        if (count >= 0 && count <= kMaxSoils) m_nCount = count;
    }
    // The soil at `index`, or a soil of -1 values outside 0..count-1.
    Soil Get(int index) const;
    void Set(int index, const Soil& soil);

    bool Add(double gamma, double e0, double cc, double ccs, double cv, double cvs, int pattern);
    bool Remove(int index);

    void Validate(std::vector<std::string>& messages) const;
    void WriteSection(std::string& out) const;
    bool ReadSection(StudyLines& in);
    void WriteEngineInput(std::string& out) const;

private:
    int m_nCount = 0;
    Soil m_sols[kMaxSoils];
};

}  // namespace lumarel
