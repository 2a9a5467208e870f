/*
 * Copy construction delegates to assignment, so both make a deep copy into storage the vector
 * alone owns and its destructor frees.
 */
#include "tarvane/model/Vecteur.h"

#include <cstddef>

CVecteur::CVecteur(int taille)
{
    if (taille > 0) {
        nTaille = taille;
        pValeurs = new double[static_cast<std::size_t>(taille)]();
    }
}

// The delegated default constructor leaves pValeurs null, so the delete[] in the assignment frees
// nothing.
CVecteur::CVecteur(const CVecteur& source) : CVecteur()
{
    *this = source;
}

CVecteur& CVecteur::operator=(const CVecteur& source)
{
    if (&source == this)
        return *this;
    delete[] pValeurs;
    pValeurs = nullptr;
    nTaille = source.nTaille > 0 ? source.nTaille : 0;
    if (nTaille > 0) {
        pValeurs = new double[static_cast<std::size_t>(nTaille)];
        for (int i = 0; i < nTaille; ++i)
            pValeurs[i] = *source.GetAt(i);
    }
    return *this;
}

CVecteur::~CVecteur()
{
    delete[] pValeurs;
}

double* CVecteur::GetAt(int index)
{
    // With 3 elements, index 5 gives element 2; index must be 0 or more.
    return index < nTaille ? pValeurs + index : pValeurs + (nTaille - 1);
}

const double* CVecteur::GetAt(int index) const
{
    return index < nTaille ? pValeurs + index : pValeurs + (nTaille - 1);
}
