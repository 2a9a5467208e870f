/*
 * Holds a matrix as an array of separately allocated rows and copies it row by row, so that two
 * matrices never share storage. Allocate overwrites the members without looking at them, so
 * construction, assignment and resizing call it only on an empty matrix, after Free where needed.
 * The product fills a fresh matrix of its own.
 */
#include "tarvane/model/Matrice.h"

#include <cstddef>

CMatrice::CMatrice(int lignes, int colonnes)
{
    if (lignes > 0 && colonnes > 0)
        Allocate(lignes, colonnes);
}

CMatrice::CMatrice(const CMatrice& source)
{
    CopyFrom(source);
}

CMatrice& CMatrice::operator=(const CMatrice& source)
{
    if (&source == this)
        return *this;
    // The self-assignment test has to come before this, since freeing would destroy the rows about
    // to be copied.
    Free();
    CopyFrom(source);
    return *this;
}

CMatrice::~CMatrice()
{
    Free();
}

void CMatrice::Free()
{
    for (int i = 0; i < nLignes; ++i)
        delete pLignes[i];
    delete[] pLignes;
    pLignes = nullptr;
    nLignes = 0;
    nColonnes = 0;
}

void CMatrice::Allocate(int lignes, int colonnes)
{
    pLignes = new CVecteur*[static_cast<std::size_t>(lignes)];
    for (int i = 0; i < lignes; ++i)
        pLignes[i] = new CVecteur(colonnes);
    nLignes = lignes;
    nColonnes = colonnes;
}

void CMatrice::CopyFrom(const CMatrice& source)
{
    // An empty source leaves this matrix empty, as the callers have just constructed or freed it.
    if (source.nLignes <= 0 || source.nColonnes <= 0)
        return;
    Allocate(source.nLignes, source.nColonnes);
    for (int i = 0; i < nLignes; ++i)
        *pLignes[i] = *source.GetRow(i);
}

CVecteur* CMatrice::GetRow(int index)
{
    return index < nLignes ? pLignes[index] : pLignes[nLignes - 1];
}

const CVecteur* CMatrice::GetRow(int index) const
{
    return index < nLignes ? pLignes[index] : pLignes[nLignes - 1];
}

CMatrice CMatrice::operator*(CMatrice droite) const
{
    // A 2 x 3 matrix times a 3 x 4 one gives 2 x 4; 2 x 3 times 2 x 3 stops here.
    if (nColonnes != droite.nLignes || nLignes == 0 || nColonnes == 0 || droite.nColonnes == 0)
        return CMatrice();
    CMatrice c(nLignes, droite.nColonnes);
    for (int i = 0; i < nLignes; ++i) {
        for (int j = 0; j < droite.nColonnes; ++j) {
            double* cij = c.GetRow(i)->GetAt(j);
            *cij = 0.0;
            for (int k = 0; k < droite.nLignes; ++k)
                *cij += *droite.GetRow(k)->GetAt(j) * *GetRow(i)->GetAt(k);
        }
    }
    return c;
}

bool CMatrice::Resize(int lignes, int colonnes)
{
    // The old contents are gone even when the new size is refused.
    Free();
    if (lignes < 1 || colonnes < 1)
        return false;
    Allocate(lignes, colonnes);
    return true;
}
