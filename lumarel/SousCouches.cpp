#include "lumarel/SousCouches.h"

#include "lumarel/Couches.h"
#include "lumarel/DonneesSite.h"
#include "lumarel/LumarelHelpers.h"
#include "platform/core/NumberText.h"

namespace lumarel {

bool CSousCouches::Add(double bottom, int soil, double preconsolidation) {
    if (m_nCount >= kMaxSubLayers) return false;
    m_dBottom[m_nCount] = bottom;
    m_nSoil[m_nCount] = soil;
    m_dPreconsolidation[m_nCount] = preconsolidation;
    ++m_nCount;
    return true;
}

bool CSousCouches::InsertInterface(double z, CCouches& layers, const CDonneesSite& site) {
    if (m_nCount >= kMaxSubLayers || m_nCount == 0) return false;
    if (!(z < site.GetAltitudeTN()) || !(z > m_dBottom[m_nCount - 1])) return false;
    int at = 0;
    while (at < m_nCount && m_dBottom[at] > z) ++at;
    if (m_dBottom[at] == z) return false;
    // Sub-layer `at` is split: its upper part gets the new bottom, both parts keep its soil.
    for (int i = m_nCount; i > at; --i) {
        m_dBottom[i] = m_dBottom[i - 1];
        m_nSoil[i] = m_nSoil[i - 1];
        m_dPreconsolidation[i] = m_dPreconsolidation[i - 1];
    }
    m_dBottom[at] = z;
    ++m_nCount;
    // The split sub-layer spanned interfaces at + 1 and at + 2: the layer holding it grows by one
    // interface and every layer below moves down by one.
    const int splitTop = at + 1;
    for (int j = 0; j < layers.GetCount(); ++j) {
        const int top = layers.GetTop(j), bottom = layers.GetBottom(j);
        if (top <= splitTop && bottom > splitTop) {
            layers.SetBottom(j, bottom + 1);
        } else if (top > splitTop) {
            layers.SetTop(j, top + 1);
            layers.SetBottom(j, bottom + 1);
        }
    }
    return true;
}

bool CSousCouches::RemoveInterface(int k, CCouches& layers, CDonneesSite& site) {
    if (k < 1 || k > m_nCount + 1 || m_nCount == 0) return false;
    const int oldLast = m_nCount + 1;
    // Interface k is the bottom of sub-layer k - 1 (the ground for k = 1): its element goes, and
    // the sub-layer below takes its place down to its own bottom.
    int removed = k - 2;
    if (k == 1) {
        site.SetAltitudeTN(m_dBottom[0]);
        removed = 0;
    }
    for (int i = removed; i + 1 < m_nCount; ++i) {
        m_dBottom[i] = m_dBottom[i + 1];
        m_nSoil[i] = m_nSoil[i + 1];
        m_dPreconsolidation[i] = m_dPreconsolidation[i + 1];
    }
    --m_nCount;
    auto renumber = [&](int n) { return (n > k || (n == k && k == oldLast)) ? n - 1 : n; };
    for (int j = 0; j < layers.GetCount(); ++j) {
        const int top = renumber(layers.GetTop(j)), bottom = renumber(layers.GetBottom(j));
        layers.SetTop(j, top);
        layers.SetBottom(j, bottom);
    }
    layers.RemoveEmptyLayers();
    return true;
}

int CSousCouches::FindSubLayerAtAltitude(double z) const {
    for (int i = 0; i < m_nCount; ++i)
        if (m_dBottom[i] < z) return i;
    return -1;
}

void CSousCouches::Validate(std::vector<std::string>& messages) const {
    if (m_nCount < 1 || m_nCount > kMaxSubLayers) messages.push_back("Nombre de sous-couches incorrect");
    for (int i = 0; i < m_nCount; ++i)
        if (m_dBottom[i] < 0.0)
            messages.push_back(platform::StringPrintf("Erreur sous-couche %d, les altitudes doivent être positives", i + 1));
    for (int i = 0; i + 1 < m_nCount; ++i)
        if (!(m_dBottom[i] > m_dBottom[i + 1]))
            messages.push_back(
                platform::StringPrintf("Erreur dans l'ordre des altitudes (Ss-Couches %d et %d)", i + 1, i + 2));
    for (int i = 0; i < m_nCount; ++i)
        if (m_nSoil[i] < 0 || m_nSoil[i] > 20)
            messages.push_back(platform::StringPrintf("Le matériau affecté à la sous-couche %d est incorrect", i + 1));
}

void CSousCouches::WriteSection(std::string& out) const {
    out += "#SOUSCOUCHES\n";
    platform::AppendPrintf(out, "%d\n", m_nCount);
    for (int i = 0; i < m_nCount; ++i)
        platform::AppendPrintf(out, "%.10f %d %.10f\n", m_dBottom[i], m_nSoil[i], m_dPreconsolidation[i]);
}

bool CSousCouches::ReadSection(StudyLines& in) {
    int count = 0;
    if (!ScanLine(in, 1, "%d", &count)) return false;
    if (count < 0 || count > kMaxSubLayers) {
        in.Fail("nombre de sous-couches " + std::to_string(count) + " hors de 0 à 20 (ligne " +
                std::to_string(in.LineNumber()) + ")");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        double bottom = 0.0, precons = 0.0;
        int soil = 0;
        if (!ScanLine(in, 3, "%lf %d %lf", &bottom, &soil, &precons)) return false;
        m_dBottom[i] = RoundToDecimals(bottom, 10);
        m_nSoil[i] = soil;
        m_dPreconsolidation[i] = RoundToDecimals(precons, 10);
    }
    m_nCount = count;
    return true;
}

void CSousCouches::WriteEngineInput(std::string& out) const {
    // A study read from a file may hold any soil number (the data check reports one out of range):
    // counted from 1 without overflowing.
    for (int i = 0; i < m_nCount; ++i)
        platform::AppendPrintf(out, "%d, %.10f, %lld, %.10f,\n", i + 1, m_dBottom[i],
                               static_cast<long long>(m_nSoil[i]) + 1, m_dPreconsolidation[i]);
}

}  // namespace lumarel
