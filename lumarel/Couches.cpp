/*
 * Keeps the layers as parallel arrays of interface numbers, edits them, and carries them between
 * the study file and the engine input. The editing methods accept overlapping or detached layers;
 * Validate reports them. A line's third number is stored apart from the drainage flag, and
 * ThirdField decides at writing which of the two goes out.
 */
#include "lumarel/Couches.h"

#include "platform/core/NumberText.h"

#include <algorithm>

namespace lumarel {

void CCouches::SetCount(int count) {
    if (count < 0 || count > kMaxLayers) return;
    // Only slots coming into use are marked as unread: growing from 2 to 4 resets 2 and 3. Their
    // interfaces keep whatever the arrays held until they are set.
    for (int i = std::clamp(m_nCount, 0, kMaxLayers); i < count; ++i) m_nStoredThird[i] = kNoneRead;
    m_nCount = count;
}

bool CCouches::Add(int top, int bottom) {
    if (m_nCount >= kMaxLayers) return false;
    m_nTop[m_nCount] = top;
    m_nBottom[m_nCount] = bottom;
    m_nStoredThird[m_nCount] = kNoneRead;
    ++m_nCount;
    return true;
}

void CCouches::RemoveEmptyLayers() {
    int kept = 0;
    for (int i = 0; i < m_nCount; ++i) {
        if (m_nBottom[i] <= m_nTop[i]) continue;
        // Compacts in place: kept never passes i, so no layer is overwritten before it has been
        // looked at.
        m_nTop[kept] = m_nTop[i];
        m_nBottom[kept] = m_nBottom[i];
        m_nStoredThird[kept] = m_nStoredThird[i];
        ++kept;
    }
    m_nCount = kept;
}

void CCouches::ModifyLayer(int index, int top, int bottom) {
    if (!Valid(index)) return;
    m_nTop[index] = top;
    m_nBottom[index] = bottom;
    // With layers 1-4, 4-8 and 8-12, moving the middle one to 1-9 gives 1-1, 1-9 and 9-12; the
    // first is then removed and the later indices shift down by one.
    if (index > 0) m_nBottom[index - 1] = top;
    if (index + 1 < m_nCount) m_nTop[index + 1] = bottom;
    RemoveEmptyLayers();
}

void CCouches::Validate(std::vector<std::string>& messages) const {
    if (m_nCount < 1 || m_nCount > kMaxLayers) messages.push_back("Le nombre de couches est incorrect");
    // The first layer starts at the ground (interface 1): the engine takes the layers' ranges
    // as they are, and sub-layers above the first layer would belong to none.
    for (int i = 0; i < m_nCount; ++i)
        if (m_nBottom[i] <= m_nTop[i] || (i == 0 && m_nTop[0] != 1)) messages.push_back(platform::StringPrintf("Interfaces de la couches %d incorrectes", i + 1));
    for (int i = 0; i + 1 < m_nCount; ++i)
        if (m_nBottom[i] != m_nTop[i + 1])
            messages.push_back(platform::StringPrintf("Erreur entre la couche %d et la couche %d", i + 1, i + 2));
}

void CCouches::WriteSection(std::string& out) const {
    out += "#COUCHES\n";
    platform::AppendPrintf(out, "%d\n", m_nCount);
    for (int i = 0; i < m_nCount; ++i) platform::AppendPrintf(out, "%d %d %d\n", m_nTop[i], m_nBottom[i], ThirdField(i));
}

int CCouches::ThirdField(int index) const {
    const int read = m_nStoredThird[index];
    if (index + 1 < m_nCount) return read != kNoneRead ? read : 2;
    // The last layer's says its bottom drainage: the number read while it still says the same.
    return read != kNoneRead && (read != 0 ? 1 : 0) == m_nBottomDrained ? read : m_nBottomDrained;
}

bool CCouches::ReadSection(StudyLines& in) {
    int count = 0;
    if (!ScanLine(in, 1, "%d", &count)) return false;
    // Checked before the loop, which writes straight into arrays of kMaxLayers entries.
    if (count < 0 || count > kMaxLayers) {
        in.Fail("nombre de couches " + std::to_string(count) + " hors de 0 à 10 (ligne " +
                std::to_string(in.LineNumber()) + ")");
        return false;
    }
    int drained = m_nBottomDrained;
    for (int i = 0; i < count; ++i) {
        if (!ScanLine(in, 3, "%d %d %d", &m_nTop[i], &m_nBottom[i], &drained)) return false;
        m_nStoredThird[i] = drained;
    }
    m_nCount = count;
    // The loop leaves the last layer's third number in drained, so 1 and 2 both mean a drained
    // bottom.
    if (count > 0) m_nBottomDrained = drained ? 1 : 0;
    return true;
}

void CCouches::WriteEngineInput(std::string& out) const {
    // The engine takes a number of drained faces, so the last layer's flag 0 or 1 becomes 1 or 2.
    for (int j = 0; j < m_nCount; ++j)
        platform::AppendPrintf(out, "%d, %d, %d, %d,\n", j + 1, m_nTop[j], m_nBottom[j],
                               j + 1 < m_nCount ? 2 : m_nBottomDrained + 1);
}

}  // namespace lumarel
