#pragma once

#include "tarvane/model/Vecteur.h"

// A small dense matrix of doubles (rows of CVecteur) with forgiving indexing: a row index past the end
// reaches the last row. Either empty (0 x 0, no row array) or at least 1 x 1.
class CMatrice {
public:
    CMatrice() = default;
    CMatrice(int lignes, int colonnes);
    CMatrice(const CMatrice& source);
    CMatrice& operator=(const CMatrice& source);
    virtual ~CMatrice();

    CVecteur* GetRow(int index);
    const CVecteur* GetRow(int index) const;

    // Product this x droite; the empty matrix when the dimensions do not chain.
    CMatrice operator*(CMatrice droite) const;

    // New storage of lignes x colonnes (zero-filled); false and empty when either is below 1.
    bool Resize(int lignes, int colonnes);

    int nLignes = 0;
    int nColonnes = 0;
    CVecteur** pLignes = nullptr;

private:
    void Free();
    void Allocate(int lignes, int colonnes);
    void CopyFrom(const CMatrice& source);
};
