#pragma once
// Small helpers shared by the section readers and writers of the project file.

#include <initializer_list>
#include <string>
#include <vector>

#include "tarvane/document/FieldScanner.h"
#include "tarvane/document/ProjectFileLimits.h"
#include "tarvane/document/ProjectFileVersion.h"
#include "tarvane/document/ProjectReader.h"
#include "tarvane/document/ProjectWriter.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"

namespace sections {

// Values read from the file are rounded as each section says: R4 means 4 decimals, and so on.
inline double R2(double x) { return RoundToDecimals(x, 2); }
inline double R3(double x) { return RoundToDecimals(x, 3); }
inline double R4(double x) { return RoundToDecimals(x, 4); }
inline double R5(double x) { return RoundToDecimals(x, 5); }

// The reals of the next data line into `values`, in order, each then rounded to `decimals` (a short line
// leaves the values it lacks as they were, rounded). False when the line is missing: the values keep theirs.
inline bool ReadRoundedValues(ProjectReader& reader, std::initializer_list<double*> values, unsigned decimals)
{
    std::string line;
    if (!reader.DataLine(line))
        return false;
    FieldScanner fields(line);
    for (double* v : values)
        fields.Double(*v);
    reader.Check(fields);
    for (double* v : values)
        *v = RoundToDecimals(*v, decimals);
    return true;
}

// The fields asked for after this call are trailing fields that the reader gives a default when a line
// lacks them (a point's flag, a load case's factor): files older than the version index `writtenFrom`
// may not hold them. The versions from it on write them always: a line of theirs that lacks them was
// cut, and is reported.
inline void OlderFilesMayLackTheRest(FieldScanner& fields, const ProjectReader& reader,
                                     int writtenFrom = kCurrentVersionIndex)
{
    if (reader.Version() < writtenFrom)
        fields.OptionalFromHere();
}

// Flags are written as 0 or 1.
inline int Flag(bool b) { return b ? 1 : 0; }

// The element `index` of a list, or nullptr when the index is outside it (a stale current index is
// never followed by the writer).
template <typename T>
const T* ElementAt(const std::vector<T>& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

inline const CValPressio* CurrentSoundingOf(const CProjet& project, int kind)
{
    return ElementAt(project.DonneesGenerales.GetSoundings(kind), project.currentSounding[static_cast<std::size_t>(kind)]);
}

// Entry i of a list, 0 when the list is shorter (the writer of a coefficient that has no entry).
inline double ValueOrZero(const std::vector<double>& list, int i)
{
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : 0.0;
}

// Width of a deep foundation at its head, which the file holds in place of the width of its record.
inline double HeadWidth(const CFondationProf& pile)
{
    return pile.GetWidthAtDepth(pile.dProfBase - pile.dLongueur);
}

// Counts rows refused because a fixed table or a list limit is full, for one report per section.
class RowLimit {
public:
    RowLimit(ProjectReader& reader, int limit) : reader_(reader), limit_(limit) {}
    ~RowLimit()
    {
        if (ignored_ > 0)
            reader_.Issue(ReadIssue::CountOutOfRange, limit_ + ignored_, limit_);
    }
    RowLimit(const RowLimit&) = delete;
    RowLimit& operator=(const RowLimit&) = delete;
    // True when row number `row` (from 0) fits; counts it as ignored otherwise.
    bool Fits(int row)
    {
        if (row < limit_)
            return true;
        ++ignored_;
        return false;
    }
    void Ignored() { ++ignored_; }

private:
    ProjectReader& reader_;
    int limit_;
    int ignored_ = 0;
};

} // namespace sections
