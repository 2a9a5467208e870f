#pragma once
// The compressible layers of a consolidation study: groups of consecutive sub-layers between two
// interfaces (interface 1 the natural ground, k + 1 the bottom of sub-layer k), and the drainage
// of the bottom of the last one.

#include "lumarel/StudyLines.h"

#include <limits>
#include <string>
#include <vector>

namespace lumarel {

class CCouches {
public:
    static constexpr int kMaxLayers = 10;

    CCouches() { Reset(); }
    virtual ~CCouches() = default;
    CCouches(const CCouches&) = default;
    CCouches& operator=(const CCouches&) = default;

    void Reset() {
        m_nCount = 0;
        m_nBottomDrained = 1;
    }
    int GetCount() const { return m_nCount; }
    void SetCount(int count);
    // Interface numbers of layer `index` (0-based); -1 outside 0..count-1.
    int GetTop(int index) const { return Valid(index) ? m_nTop[index] : -1; }
    int GetBottom(int index) const { return Valid(index) ? m_nBottom[index] : -1; }
    void SetTop(int index, int interface) {
        if (Valid(index) && interface >= 0 && interface <= 21) m_nTop[index] = interface;
    }
    void SetBottom(int index, int interface) {
        if (Valid(index) && interface >= 0 && interface <= 21) m_nBottom[index] = interface;
    }
    // 1: the bottom of the last layer drains (two drained faces); 0: impervious bottom.
    int GetBottomDrained() const { return m_nBottomDrained; }
    void SetBottomDrained(int drained) { m_nBottomDrained = drained ? 1 : 0; }

    // Appends a layer between two interfaces; false when 10 layers exist.
    bool Add(int top, int bottom);
    // Removes every layer whose bottom interface is not below its top one.
    void RemoveEmptyLayers();
    // New interfaces for a layer; its neighbours follow the interfaces they share with it, and
    // layers left empty are removed.
    void ModifyLayer(int index, int top, int bottom);

    void Validate(std::vector<std::string>& messages) const;
    void WriteSection(std::string& out) const;
    bool ReadSection(StudyLines& in);
    void WriteEngineInput(std::string& out) const;

private:
    bool Valid(int index) const { return index >= 0 && index < m_nCount; }

    // The third number of each layer's line in the study file as it was read: the engine's drained
    // faces (2) for every layer but the last, which only the last one's holds (its bottom drained,
    // 1, or not, 0). Written back as read, so that a save changes no field nobody changed; a layer
    // the program makes has none and gets the written default.
    static constexpr int kNoneRead = std::numeric_limits<int>::min();
    int ThirdField(int index) const;

    int m_nCount = 0;
    int m_nTop[kMaxLayers] = {};
    int m_nBottom[kMaxLayers] = {};
    int m_nStoredThird[kMaxLayers] = {};  // set for every layer as it comes in (read, added, counted)
    int m_nBottomDrained = 1;
};

}  // namespace lumarel
