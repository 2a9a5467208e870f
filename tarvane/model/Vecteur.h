#pragma once

// A small dense vector of doubles with forgiving indexing: an index past the end reaches the last element.
class CVecteur {
public:
    CVecteur() = default;
    explicit CVecteur(int taille);
    CVecteur(const CVecteur& source);
    CVecteur& operator=(const CVecteur& source);
    virtual ~CVecteur();

    // Address of element index, or of the last element when index is past the end.
    double* GetAt(int index);
    const double* GetAt(int index) const;

    int nTaille = 0;
    double* pValeurs = nullptr; // nTaille doubles owned by the vector; null when empty
};
