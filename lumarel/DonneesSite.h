#pragma once
// Site data of a consolidation study: natural ground, water table, unit weight of water, and the
// sub-layers the engine lists at each requested time.

#include "lumarel/StudyLines.h"

#include <string>
#include <vector>

namespace lumarel {

class CDonneesSite {
public:
    static constexpr int kMaxListed = 16;

    CDonneesSite() { Reset(); }
    virtual ~CDonneesSite() = default;
    CDonneesSite(const CDonneesSite&) = default;
    CDonneesSite& operator=(const CDonneesSite&) = default;

    void Reset() {
        m_dAltitudeTN = 0.0;
        m_dAltitudeNappe = 0.0;
        m_dGammaW = 9.81;
        m_nListed = 0;
    }
    double GetAltitudeTN() const { return m_dAltitudeTN; }          // m
    double GetAltitudeNappe() const { return m_dAltitudeNappe; }    // m
    double GetGammaW() const { return m_dGammaW; }                  // kN/m3
    void SetAltitudeTN(double z) { m_dAltitudeTN = z; }
    void SetAltitudeNappe(double z) { m_dAltitudeNappe = z; }
    void SetGammaW(double g) { m_dGammaW = g; }
    int GetListedCount() const { return m_nListed; }
    // 1-based sub-layer number; -1 outside the list.
    int GetListed(int index) const { return index >= 0 && index < m_nListed ? m_nListedSubLayers[index] : -1; }
    void SetListed(const std::vector<int>& subLayers);

    void Validate(std::vector<std::string>& messages) const;
    void WriteSection(std::string& out) const;
    bool ReadSection(StudyLines& in);
    void WriteEngineInput(std::string& out, int layers, int subLayers, int soils) const;
    void WriteEnginePrintPoints(std::string& out) const;

private:
    double m_dAltitudeTN = 0.0;
    double m_dAltitudeNappe = 0.0;
    double m_dGammaW = 9.81;
    int m_nListed = 0;
    int m_nListedSubLayers[kMaxListed] = {};
};

}  // namespace lumarel
