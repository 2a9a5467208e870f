#pragma once
// The structure a note page describes. A page of a series run describes the footing, pile or columns
// that run computed on (its record's SeriesStep: the varied values, what moved with them,
// a load the run derived); any other page the project's. The writers read the structure through
// these, never through the project's records:
//
//   const ScopedNoteStructure structure(page.result);   // while the page is drawn
//   const CFondation& f = NoteFooting();                // B, loads, cases of that run

class CFeuilleResultat;
class CFondation;
class CFondationProf;
class CColonneBallastees;
class CValPressio;

const CFondation& NoteFooting();
const CFondationProf& NotePile();
const CColonneBallastees& NoteColumns();

// Whether the run read one α at every depth of `sounding` (the project's current one): the sounding
// says so, or the series varied α.
bool NoteUniformAlpha(const CValPressio* sounding);

// The structure of `record` while it lives (the project's when the record carries none).
class ScopedNoteStructure {
public:
    explicit ScopedNoteStructure(const CFeuilleResultat* record);
    ~ScopedNoteStructure();
    ScopedNoteStructure(const ScopedNoteStructure&) = delete;
    ScopedNoteStructure& operator=(const ScopedNoteStructure&) = delete;

private:
    const CFeuilleResultat* saved_;
};
