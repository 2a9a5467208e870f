#pragma once

#include <string>

// The title block printed at the foot of every result page ("Saisie du cartouche").
class CCartouche
{
public:
    std::string sTitreCalcul;
    std::string sCommentaire1;
    std::string sCommentaire2;
    std::string sCommentaire3;
    std::string sReferenceAffaire;
    std::string sTypeFigure = "FIGURE";
    std::string sInitiales;
    std::string sNumeroFigure;

    CCartouche() = default;
    virtual ~CCartouche() = default;
    CCartouche(const CCartouche&) = default;
    CCartouche& operator=(const CCartouche&) = default;

    void Init() { *this = CCartouche(); }
};
