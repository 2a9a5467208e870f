#pragma once
// The stone columns as their dialog edits them, without any window: the fields as texts, the
// moduli M, E and nu kept linked while typing, the layout under a raft or a footing, and what
// "Terminer" and "Annuler" do. The diameters by depth live in the stone-column sounding (its
// fifth value), stored at once by the diameter dialog; "Annuler" puts back those of the opening.
//
//   StoneColumnEditor editor(CurrentProject());
//   auto linked = editor.EditModulus(StoneColumnEditor::kOedometric, "90");  // E follows
//   if (int bad = editor.Finish()) focus(bad);

#include <map>
#include <string>
#include <vector>

#include "tarvane/model/Projet.h"

class StoneColumnEditor {
public:
    enum Field {
        kDiameter = 1028, kLength = 1266, kEmbedment = 1267, kFoundationLevel = 1038, kSubstratum = 1039,
        kOedometric = 1258, kYoung = 1259, kPoisson = 1260, kAngle = 1150, kUnitWeight = 1151, kPlStar = 1003,
        kRheological = 1269, kMesh = 1265, kFootingWidth = 1194, kFootingLength = 1273, kColumnCount = 1274
    };

    explicit StoneColumnEditor(CProjet& project);

    static const std::vector<int>& Fields();
    const std::string& Text(int field) const { return texts_.at(field); }
    void SetText(int field, const std::string& text) { texts_[field] = text; }
    bool Elevations() const;

    int layout = 0;              // 0 isolated, 1 triangular, 2 square, 3 hexagonal; another code: none checked
    bool underFooting = false;
    bool variableDiameter = false;
    int soilType = 0;

    // A change typed into M, E or nu: the field keeps only its digits and point, and the linked
    // field is recomputed (2 decimals). `own` is the field's text after filtering; `other` the
    // control recomputed (0 for none) with its text. Nothing follows an empty field, nor a nu for
    // which the relation has no value (nu = 0.5 or nu = 1).
    struct Linked {
        std::string own;
        int other = 0;
        std::string otherText;
    };
    Linked EditModulus(int field, const std::string& line);
    // E = (1 - 2 nu)(1 + nu) M / (1 - nu) rounded to 2 decimals; false where 1 - nu is 0.
    static bool YoungFromOedometric(double m, double nu, double& e);
    static bool OedometricFromYoung(double e, double nu, double& m);

    // The diameters of the stone-column sounding (value 5 by point), the one the diameter dialog edits.
    CValPressio* Sounding() const;

    // "Terminer": every field read (a decimal comma reads as a point) and stored with its rounding,
    // the levels typed as the input mode shows them; the document marked modified. A field that is
    // not a number (or a column count that is not a whole number) shows the standard message,
    // stores nothing and its control id is returned; 0 when stored.
    int Finish();
    // "Annuler": nothing stored, and the diameters by depth back as they were at opening.
    void Cancel();

private:
    CProjet& project_;
    std::map<int, std::string> texts_;
    std::vector<double> diameters_;
    int sounding_ = -1;
};

// The rows of the diameter dialog: one per point of the stone-column sounding, depth and the
// values 1, 2, 4 and 5 in "%.3g"; a typed diameter stored at once rounded to 3 decimals (false,
// nothing stored, for a text that is not a number or a point that is not there).
namespace StoneColumnDiameters {
int RowCount(const CProjet& project);
std::string CellText(const CProjet& project, int row, int column);
bool StoreDiameter(CProjet& project, int row, const std::string& text);
} // namespace StoneColumnDiameters
