/*
 * Keeps a fixed table of soils whose first m_nCount slots are in use, and converts it to and from
 * the study's text section and into engine input. Set, Add and ReadSection replace a pattern
 * outside 0..17 with 0. WriteSection and ReadSection must keep the same field order, while the
 * engine's lines carry a number from 1 and no pattern.
 */
#include "lumarel/SolsTassement.h"

#include "lumarel/LumarelHelpers.h"
#include "platform/core/NumberText.h"

namespace lumarel {

CSolsTassement::Soil CSolsTassement::Get(int index) const {
    // A pattern of -1 marks a missing soil, since stored soils keep theirs within 0..17.
    if (index < 0 || index >= m_nCount) return Soil{-1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1};
    return m_sols[index];
}

void CSolsTassement::Set(int index, const Soil& soil) {
    if (index < 0 || index >= m_nCount) return;
    m_sols[index] = soil;
    if (soil.pattern < 0 || soil.pattern > 17) m_sols[index].pattern = 0;
}

bool CSolsTassement::Add(double gamma, double e0, double cc, double ccs, double cv, double cvs, int pattern) {
    if (m_nCount >= kMaxSoils) return false;
    m_sols[m_nCount] = Soil{gamma, e0, cc, ccs, cv, cvs, (pattern < 0 || pattern > 17) ? 0 : pattern};
    ++m_nCount;
    return true;
}

bool CSolsTassement::Remove(int index) {
    if (index < 0 || index >= m_nCount) return false;
    // Later soils move down one slot: with 5 soils, Remove(1) shifts 2, 3 and 4 to 1, 2 and 3, so
    // indices held by callers past the removed soil must drop by one.
    for (int i = index; i + 1 < m_nCount; ++i) m_sols[i] = m_sols[i + 1];
    --m_nCount;
    return true;
}

void CSolsTassement::Validate(std::vector<std::string>& messages) const {
    if (m_nCount < 1 || m_nCount > kMaxSoils) messages.push_back("Nombre de sols incorrects");
}

void CSolsTassement::WriteSection(std::string& out) const {
    out += "#SOLS\n";
    platform::AppendPrintf(out, "%d\n", m_nCount);
    for (int i = 0; i < m_nCount; ++i) {
        const Soil& s = m_sols[i];
        // The two coefficients need 20 decimals because they can be tiny: 1.234e-8 cut to 10
        // decimals would come back as 1.23e-8.
        platform::AppendPrintf(out, "%.10f %.10f %.10f %.10f %.20f %.20f %d\n", s.gamma, s.e0, s.cc, s.ccs, s.cv, s.cvs,
                               s.pattern);
    }
}

bool CSolsTassement::ReadSection(StudyLines& in) {
    int count = 0;
    if (!ScanLine(in, 1, "%d", &count)) return false;
    if (count < 0 || count > kMaxSoils) {
        in.Fail("nombre de sols " + std::to_string(count) + " hors de 0 à 20 (ligne " +
                std::to_string(in.LineNumber()) + ")");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        Soil s;
        if (!ScanLine(in, 7, "%lf %lf %lf %lf %lf %lf %d", &s.gamma, &s.e0, &s.cc, &s.ccs, &s.cv, &s.cvs, &s.pattern))
            return false;
        s.gamma = RoundToDecimals(s.gamma, 10);
        s.e0 = RoundToDecimals(s.e0, 10);
        s.cc = RoundToDecimals(s.cc, 10);
        s.ccs = RoundToDecimals(s.ccs, 10);
        s.cv = RoundToDecimals(s.cv, 20);
        s.cvs = RoundToDecimals(s.cvs, 20);
        if (s.pattern < 0 || s.pattern > 17) s.pattern = 0;
        m_sols[i] = s;
    }
    // The count changes only once every line is read, but slots filled before a failure are
    // already overwritten.
    m_nCount = count;
    return true;
}

void CSolsTassement::WriteEngineInput(std::string& out) const {
    for (int m = 0; m < m_nCount; ++m) {
        const Soil& s = m_sols[m];
        platform::AppendPrintf(out, "%d, %.10f, %.10f, %.10f, %.10f, %.20f, %.20f,\n", m + 1, s.gamma, s.e0, s.cc, s.ccs,
                               RoundToDecimals(s.cv, 20), RoundToDecimals(s.cvs, 20));
    }
}

}  // namespace lumarel
