#include "tarvane/dialogs/foundation/DeepFoundationSnapshot.h"

#include "tarvane/model/Projet.h"

DeepFoundationSnapshot::DeepFoundationSnapshot(const CProjet& project)
    : m_pile(project.FondationProf), m_inclusion(project.InclusionRigide)
{
    m_general = project.DonneesGenerales; // the assignment leaves the store out
}

void DeepFoundationSnapshot::Restore(CProjet& project) const
{
    project.FondationProf = m_pile;
    project.InclusionRigide = m_inclusion;
    project.DonneesGenerales = m_general; // keeps the project's soundings
}
