#pragma once
// Single pile under vertical load (module_nembra): elements, soil moduli and limits, influence
// and pile-shortening matrices, and the incremental solution with yielding elements. The pile is
// an elastic column in an elastic continuum (Poulos and Davis' integral method); an element
// carries its stress elastically until it reaches its limit in compression or in traction.
// Every quantity is single precision; the units are those of the deck.

#include "engines/piles/InfluenceSystem.h"
#include "engines/piles/SoilInfluence.h"

#include <string>
#include <vector>

namespace piles {

// Capacities of module_nembra.
inline constexpr int kMaxSections = 25;
inline constexpr int kMaxElements = 40;
inline constexpr int kMaxSteps = 24;
inline constexpr int kMaxIncrementsPerSequence = 20;

struct PileSection {
    float length = 0.f;
    float diameter = 0.f;
    float modulus = 0.f;  // pile material
    float area = 0.f;     // cross-section
};

enum class ElementKind { Shaft, BaseRing, Step };

struct PileElement {
    ElementKind kind = ElementKind::Shaft;
    int section = 0;          // shaft: its section; step: the section above it (1-based)
    float area = 0.f;         // loaded area S
    float fieldDepth = 0.f;   // where the element's displacement is taken
    float fieldRadius = 0.f;
    float top = 0.f, bottom = 0.f, radius = 0.f;  // shaft: the loaded cylinder
    float depth = 0.f, rhoA = 0.f, rhoB = 0.f;    // ring: depth, first and second radius
    float soilModulus = 0.f;
    float limitCompression = 0.f;  // unit limit (skin friction or pressure)
    float limitTraction = 0.f;
};

struct PileSettlementGeometry {
    float length = 0.f;        // L, depth of the base
    float baseDiameter = 0.f;  // Db
    float nu = 0.f;            // Poisson's ratio of the soil
    int baseRings = 0;         // NB
    std::vector<PileSection> sections;
};

// Number of steps (marked changes of diameter) the sections give: one for every section whose
// diameter differs from the one above by at least 2 % of its own diameter.
int count_diameter_steps(const std::vector<PileSection>& sections);

// Elements in the engine's order: shaft sections from the head down, base rings from the centre
// outwards, then the steps from the top down.
std::vector<PileElement> build_pile_elements(const PileSettlementGeometry& geometry);

// Depth of the bottom of every section.
std::vector<float> section_bottoms(const std::vector<PileSection>& sections);

// Depth at which an element's modulus or limit of the linear options is taken.
inline float element_option_depth(const PileElement& e) { return e.fieldDepth; }

// Square n x n single-precision table, row-major.
struct SquareTable {
    int n = 0;
    std::vector<float> v;
    void reset(int order) { n = order; v.assign(static_cast<std::size_t>(order) * order, 0.f); }
    float& operator()(int i, int j) { return v[static_cast<std::size_t>(i) * n + j]; }
    float operator()(int i, int j) const { return v[static_cast<std::size_t>(i) * n + j]; }
};

// Influence factors f1, f2 of every field element i and loaded element j.
void compute_influence_factors(const std::vector<PileElement>& elements, const KernelConstants& k,
                               float layerDepth, SquareTable& f1, SquareTable& f2);

// Soil flexibility I(i, j) = f2 / Eb + (f1 - f2) / mean(Es_i, Es_j).
void compute_soil_flexibility(const std::vector<PileElement>& elements, const SquareTable& f1,
                              const SquareTable& f2, float layerModulus, SquareTable& I);

// Pile shortening C(i, j) between element i's field point and the base under a unit stress on j.
void compute_pile_shortening(const PileSettlementGeometry& geometry,
                             const std::vector<PileElement>& elements, SquareTable& C);

struct UltimateLoads {
    float compression = 0.f;  // Qc
    float traction = 0.f;     // Qt
};
UltimateLoads ultimate_loads(const std::vector<PileElement>& elements);

// One load sequence, from the unloaded pile.
class LoadSequence {
public:
    LoadSequence(const PileSettlementGeometry& geometry, const std::vector<PileElement>& elements,
                 const SquareTable& I, const SquareTable& C);

    enum class Status {
        Computed,        // results of this increment taken
        LoadTooHigh,     // total load at or beyond an ultimate load: the sub-case ends
        IllConditioned,  // solver failure: nothing of this increment stored
    };
    struct Outcome {
        Status status = Status::Computed;
        bool tooManyIterations = false;  // the pass count passed n + 1
        int passes = 0;
    };

    // Adds the increment to the total load and solves it. After an ill-conditioned increment
    // the total load has grown but the stresses have not: the next increment solves for the
    // difference (its own load plus the skipped ones), so that the stresses always carry the
    // total load printed with them.
    Outcome apply_increment(float increment);

    float total_load() const { return P_; }
    const std::vector<float>& stresses() const { return tau_; }
    const std::vector<float>& displacements() const { return delta_; }
    float head_displacement() const { return rho_; }
    // Axial load at the head (depth 0) and at the bottom of every section: NS + 1 rows.
    struct AxialRow {
        float depth;
        float load;
    };
    std::vector<AxialRow> axial_loads() const;

private:
    const PileSettlementGeometry& geometry_;
    const std::vector<PileElement>& elements_;
    const SquareTable& I_;
    const SquareTable& C_;
    UltimateLoads ultimate_;
    std::vector<float> tau_, delta_;
    float rho_ = 0.f;
    float P_ = 0.f;
    float skipped_ = 0.f;  // load of the increments skipped since the last solution
    AugmentedSystem system_;
    std::vector<float> x_;
    std::vector<int> state_;
    std::vector<float> trial_;
};

}  // namespace piles
