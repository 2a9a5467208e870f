/*
 * Resolves which footing, pile or columns a note describes. A ScopedNoteStructure sets the current
 * thread's record, and the accessors read that record's series step, falling back to the project's
 * globals part by part when the step lacks one.
 */
#include "tarvane/sheets/notes/NoteStructure.h"

#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/SeriesStep.h"

namespace {

// The record of the page being drawn, on the thread drawing it.
thread_local const CFeuilleResultat* g_noteRecord = nullptr;

const SeriesStep* Step()
{
    // A raw pointer into the record, which must therefore outlive the scope and any reference the
    // accessors return from it.
    return g_noteRecord != nullptr ? g_noteRecord->pEtapeSerie.get() : nullptr;
}

} // namespace

const CFondation& NoteFooting()
{
    const SeriesStep* s = Step();
    return s != nullptr && s->footing ? *s->footing : g_Fondation;
}

const CFondationProf& NotePile()
{
    const SeriesStep* s = Step();
    return s != nullptr && s->pile ? *s->pile : g_FondationProf;
}

const CColonneBallastees& NoteColumns()
{
    const SeriesStep* s = Step();
    return s != nullptr && s->columns ? *s->columns : g_ColonneBallastees;
}

bool NoteUniformAlpha(const CValPressio* sounding)
{
    const SeriesStep* s = Step();
    if (s != nullptr && s->uniformAlpha)
        return true;
    return sounding != nullptr && sounding->bValeurUniforme;
}

ScopedNoteStructure::ScopedNoteStructure(const CFeuilleResultat* record) : saved_(g_noteRecord)
{
    g_noteRecord = record;
}

ScopedNoteStructure::~ScopedNoteStructure()
{
    // Restoring the previous record rather than null lets scopes nest, provided they end in
    // reverse order on the same thread.
    g_noteRecord = saved_;
}
