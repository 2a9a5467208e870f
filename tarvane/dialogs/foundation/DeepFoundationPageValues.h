#pragma once

#include <optional>
#include <string>

class CFondationProf;
class CInclusionRigide;

// Values that the pages of the deep foundation window derive from the data, without Qt.

// Longest section formula accepted from a field or a project file, in characters.
inline constexpr std::size_t kMaxSectionFormulaLength = 250;

// The message that refuses a section formula (it names the formula), 0 when it is accepted: text 42800 when it is longer
// than kMaxSectionFormulaLength, 42801 when it does not give a number for the widths B and L.
int SectionFormulaRefusalText(const std::string& formula, double B, double L);

// "Terminer" of the width discontinuity: stores the enlarged-base flag, the width formula in B and the
// depth from which it applies (rounded to 4 decimals). A formula refused as above stores nothing and
// its text is returned.
int StoreWidthDiscontinuity(CFondationProf& pile, bool enlargedBase, const std::string& widthFormula,
                            double fromDepth);

// A circular (or square) section: its perimeter and area are those of the circle of diameter B.
void SetCircularSection(CFondationProf& pile);

// EQpieu of a rigid inclusion: section area at the head over the mesh area, rounded to 5 decimals
// and stored. Empty, and nothing stored, when it is not a finite number (a mesh of 0).
std::optional<double> UpdateAreaRatio(CInclusionRigide& inclusion);

// Deformation modulus Es = Em / alpha of the mattress (MPa); empty when not finite (alpha 0).
std::optional<double> DeformationModulus(double em, double alpha);

// A derived value as a read-only field shows it ("%.3g"), "-" when there is none.
std::string ShownDerivedValue(std::optional<double> value);

// A number as the fields of the deep foundation window show a stored value ("%.12g").
std::string ShownFieldValue(double value);

// "Calculer" of an inertia (cm4): the value computed, rounded to 4 decimals as a typed value, which
// the field stores, and its text as the field shows it. which: 0 Ix, 1 Iy, 2 It.
// A pile whose section is not given (no width, or an elongated section without its largest dimension)
// has no inertia to compute: `refusal` is then the text that says which dimension to type, and the
// field keeps what it holds.
inline constexpr int kNoCircularSectionText = 52310;
inline constexpr int kNoElongatedSectionText = 52311;
struct ShownInertia
{
    std::string text;
    double stored = 0.0;
    int refusal = 0;
};
ShownInertia ComputeShownInertia(const CFondationProf& pile, int which);
