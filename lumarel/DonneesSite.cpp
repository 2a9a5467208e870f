/*
 * Moves the site values between the study file and the engine input. The listed sub-layers go only
 * to the engine: WriteEngineInput gives their count, WriteEnginePrintPoints their numbers. After
 * ReadSection, SetListed must be called before these two if anything is to be listed.
 */
#include "lumarel/DonneesSite.h"

#include "lumarel/LumarelHelpers.h"
#include "platform/core/NumberText.h"

namespace lumarel {

void CDonneesSite::SetListed(const std::vector<int>& subLayers) {
    // A list of more than 16 is ignored whole, and the previous one stays.
    if (subLayers.size() > std::size_t(kMaxListed)) return;
    m_nListed = static_cast<int>(subLayers.size());
    for (int i = 0; i < m_nListed; ++i) m_nListedSubLayers[i] = subLayers[std::size_t(i)];
}

void CDonneesSite::Validate(std::vector<std::string>& messages) const {
    if (m_dAltitudeNappe < 0.0) messages.push_back("L'altitude de la nappe doit être positive");
    if (m_dAltitudeTN < 0.0) messages.push_back("L'altitude du TN doit être positive");
    if (!(m_dGammaW > 0.0)) messages.push_back("Le poids volumique de l'eau est incorrect");
}

void CDonneesSite::WriteSection(std::string& out) const {
    out += "#DONNEES\n";
    // The water table comes before the ground here, while WriteEngineInput puts the ground first.
    platform::AppendPrintf(out, "%.10f %.10f %.10f %d\n", m_dAltitudeNappe, m_dAltitudeTN, m_dGammaW, m_nListed);
}

bool CDonneesSite::ReadSection(StudyLines& in) {
    double nappe = 0.0, tn = 0.0, gammaW = 0.0;
    int listed = 0;
    if (!ScanLine(in, 4, "%lf %lf %lf %d", &nappe, &tn, &gammaW, &listed)) return false;
    // Reached only when all four fields were read, and rounded to the 10 decimals WriteSection
    // writes.
    m_dAltitudeNappe = RoundToDecimals(nappe, 10);
    m_dAltitudeTN = RoundToDecimals(tn, 10);
    m_dGammaW = RoundToDecimals(gammaW, 10);
    // The file keeps how many sub-layers were listed but not which: the list is set again by
    // whoever needs it, never taken stale from memory.
    m_nListed = 0;
    return true;
}

void CDonneesSite::WriteEngineInput(std::string& out, int layers, int subLayers, int soils) const {
    platform::AppendPrintf(out, "%d, %d, %d, %.10f, %.10f, %.10f, %d,\n", layers, subLayers, soils, m_dAltitudeTN,
                           m_dAltitudeNappe, m_dGammaW, m_nListed);
}

void CDonneesSite::WriteEnginePrintPoints(std::string& out) const {
    // Sub-layers 3, 5 and 8 give "3, 5, 8," on one line; an empty list writes nothing, not even a
    // line end.
    for (int i = 0; i < m_nListed; ++i)
        platform::AppendPrintf(out, i + 1 < m_nListed ? "%d, " : "%d,\n", m_nListedSubLayers[i]);
}

}  // namespace lumarel
