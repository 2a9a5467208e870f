#include "engines/piles/PileSettlement.h"

#include <cmath>

namespace piles {

// A running sum from the head: lengths 5, 3 and 4 give 5, 8 and 12. Other functions compare these
// depths exactly, which works because they are always summed in this same way.
std::vector<float> section_bottoms(const std::vector<PileSection>& sections) {
    std::vector<float> zb;
    zb.reserve(sections.size());
    float depth = 0.f;
    for (const PileSection& s : sections) {
        depth += s.length;
        zb.push_back(depth);
    }
    return zb;
}

namespace {
bool is_step(const PileSection& upper, const PileSection& lower) {
    return std::fabs(lower.diameter - upper.diameter) >= 0.02f * lower.diameter;
}
}  // namespace

// Uses the same test as build_pile_elements, so the count matches the step elements made there. An
// empty list or a single section gives 0.
int count_diameter_steps(const std::vector<PileSection>& sections) {
    int steps = 0;
    for (std::size_t i = 1; i < sections.size(); ++i)
        if (is_step(sections[i - 1], sections[i]))
            ++steps;
    return steps;
}

std::vector<PileElement> build_pile_elements(const PileSettlementGeometry& g) {
    std::vector<PileElement> elements;
    const std::vector<float> zb = section_bottoms(g.sections);
    // Shaft elements come first, one per section, so element k is section k. axial_loads and the
    // head displacement rely on this. The displacement is taken at mid-depth on the shaft surface:
    // a bottom at 5 and a length of 4 give depth 3.
    for (std::size_t i = 0; i < g.sections.size(); ++i) {
        const PileSection& s = g.sections[i];
        PileElement e;
        e.kind = ElementKind::Shaft;
        e.section = static_cast<int>(i) + 1;
        e.area = kPiSingle * s.diameter * s.length;
        e.fieldDepth = zb[i] - s.length / 2.f;
        e.fieldRadius = s.diameter / 2.f;
        e.top = zb[i] - s.length;
        e.bottom = zb[i];
        e.radius = s.diameter / 2.f;
        elements.push_back(e);
    }
    if (g.baseRings > 0) {
        // Rings share one width. A base diameter of 1.2 with 3 rings gives w = 0.2, so ring 2 runs
        // from 0.2 to 0.4, with its field point at 0.3 and an area of pi times 0.12.
        const float w = g.baseDiameter / (2.f * static_cast<float>(g.baseRings));
        for (int k = 1; k <= g.baseRings; ++k) {
            const float outer = static_cast<float>(k) * w;
            const float inner = static_cast<float>(k - 1) * w;
            PileElement e;
            e.kind = ElementKind::BaseRing;
            e.section = 0;
            e.area = kPiSingle * (outer * outer - inner * inner);
            e.fieldDepth = g.length;
            e.fieldRadius = (static_cast<float>(k) - 0.5f) * w;
            e.depth = g.length;
            e.rhoA = outer;
            e.rhoB = inner;
            elements.push_back(e);
        }
    }
    for (std::size_t i = 1; i < g.sections.size(); ++i) {
        const PileSection& upper = g.sections[i - 1];
        const PileSection& lower = g.sections[i];
        if (!is_step(upper, lower))
            continue;
        const float ru = upper.diameter / 2.f;
        const float rl = lower.diameter / 2.f;
        PileElement e;
        e.kind = ElementKind::Step;
        e.section = static_cast<int>(i);  // the section above, 1-based
        // The loaded area is the annulus between the two radii, positive whichever section is
        // wider. Diameters of 1.0 above 0.8 give pi times 0.09, with the field point midway at
        // radius 0.45.
        e.area = std::fabs(kPiSingle * (ru * ru - rl * rl));
        e.fieldDepth = zb[i - 1];
        e.fieldRadius = (upper.diameter + lower.diameter) / 4.f;
        e.depth = zb[i - 1];
        // A step that widens downwards has its first radius inside the second: negative factors.
        e.rhoA = ru;
        e.rhoB = rl;
        elements.push_back(e);
    }
    return elements;
}

void compute_influence_factors(const std::vector<PileElement>& elements, const KernelConstants& k,
                               float layerDepth, SquareTable& f1, SquareTable& f2) {
    const int n = static_cast<int>(elements.size());
    f1.reset(n);
    f2.reset(n);
    for (int i = 0; i < n; ++i) {
        const PileElement& field = elements[i];
        for (int j = 0; j < n; ++j) {
            const PileElement& load = elements[j];
            // Rows are field elements and columns loaded ones. Shaft elements are integrated over
            // their cylinder, while base rings and steps share the integral between two radii at
            // one depth.
            const InfluencePair f =
                load.kind == ElementKind::Shaft
                    ? soil_influence_factors(k, load.top, load.bottom, load.radius, field.fieldDepth,
                                             field.fieldRadius, layerDepth)
                    : influence_factor_integral(k, load.depth, load.rhoA, load.rhoB, field.fieldDepth,
                                                field.fieldRadius, layerDepth);
            f1(i, j) = f.f1;
            f2(i, j) = f.f2;
        }
    }
}

void compute_soil_flexibility(const std::vector<PileElement>& elements, const SquareTable& f1,
                              const SquareTable& f2, float layerModulus, SquareTable& I) {
    // With f1 = 0.5, f2 = 0.1, a layer modulus of 50 and element moduli of 10 and 30, the entry is
    // 0.1/50 + 0.4/20 = 0.022. Neither the layer modulus nor the mean of two element moduli may be
    // zero.
    const int n = static_cast<int>(elements.size());
    I.reset(n);
    // Steinbrenner's layer correction: the soil above the layer top deforms with the mean
    // modulus of the two elements, the part below with the modulus of the underlying layer.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            I(i, j) = f2(i, j) / layerModulus +
                      (f1(i, j) - f2(i, j)) / ((elements[i].soilModulus + elements[j].soilModulus) / 2.f);
}

void compute_pile_shortening(const PileSettlementGeometry& g, const std::vector<PileElement>& elements,
                             SquareTable& C) {
    const int n = static_cast<int>(elements.size());
    const int ns = static_cast<int>(g.sections.size());
    const std::vector<float> zb = section_bottoms(g.sections);
    C.reset(n);
    // Share of element j's force that passes through section k.
    auto loadShare = [&](int k, const PileElement& e) -> float {
        switch (e.kind) {
        case ElementKind::Shaft: {
            const int j = e.section - 1;
            // A force taken up below section k crosses all of it, one taken up along section k
            // counts as half, and one taken up above it does not reach it.
            return j > k ? 1.f : (j == k ? 0.5f : 0.f);
        }
        case ElementKind::BaseRing:
            return 1.f;
        case ElementKind::Step:
            // The step depth is a copy of a section bottom, so equality is exact: a step at the
            // bottom of section k loads the whole of that section.
            return e.depth >= zb[k] ? 1.f : 0.f;
        }
        return 0.f;
    };
    // Share of section k between element i's field point and the base.
    auto lengthShare = [&](const PileElement& e, int k) -> float {
        switch (e.kind) {
        case ElementKind::Shaft: {
            const int i = e.section - 1;
            return k > i ? 1.f : (k == i ? 0.5f : 0.f);
        }
        case ElementKind::BaseRing:
            // The field point of a base ring is on the base itself, so its whole row of C is zero.
            return 0.f;
        case ElementKind::Step:
            return zb[k] > e.depth ? 1.f : 0.f;
        }
        return 0.f;
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            float sum = 0.f;
            for (int k = 0; k < ns; ++k) {
                const PileSection& s = g.sections[k];
                // Force share times length share, as a bar shortening F L / (E A). For two
                // sections, the first shaft element under stress on the second gets 0.5 x 1 from
                // section 1 and 1 x 0.5 from section 2.
                sum += lengthShare(elements[i], k) * loadShare(k, elements[j]) * elements[j].area *
                       s.length / (s.modulus * s.area);
            }
            C(i, j) = sum;
        }
}

UltimateLoads ultimate_loads(const std::vector<PileElement>& elements) {
    UltimateLoads q;
    for (const PileElement& e : elements) {
        q.compression += e.limitCompression * e.area;
        q.traction += e.limitTraction * e.area;
    }
    return q;
}

// The geometry, elements and tables are held by reference and must outlive the sequence. The
// ultimate loads are computed once here, so the limits must be final by now.
LoadSequence::LoadSequence(const PileSettlementGeometry& geometry, const std::vector<PileElement>& elements,
                           const SquareTable& I, const SquareTable& C)
    : geometry_(geometry), elements_(elements), I_(I), C_(C), ultimate_(ultimate_loads(elements)) {
    const std::size_t n = elements.size();
    tau_.assign(n, 0.f);
    delta_.assign(n, 0.f);
    state_.assign(n, 0);
    trial_.assign(n, 0.f);
}

LoadSequence::Outcome LoadSequence::apply_increment(float increment) {
    Outcome outcome;
    P_ += increment;
    // P_ keeps the increment even when it is refused, while stresses and displacements stay as
    // they were.
    if (P_ >= ultimate_.compression || P_ <= -ultimate_.traction) {
        outcome.status = Status::LoadTooHigh;
        return outcome;
    }
    const int n = static_cast<int>(elements_.size());
    const float load = increment + skipped_;
    // Each increment starts with all elements elastic, so one that yielded earlier can unload when
    // the load reverses.
    std::fill(state_.begin(), state_.end(), 0);
    for (int pass = 1;; ++pass) {
        outcome.passes = pass;
        system_.reset(n + 1);
        for (int i = 0; i < n; ++i) {
            if (state_[i] == 0) {
                for (int j = 0; j < n; ++j)
                    system_.at(i, j) = I_(i, j) - C_(i, j);
                system_.at(i, n) = -1.f;
                system_.rhs(i) = 0.f;
            } else {
                // A yielded element carries its limit: its increment is fixed.
                system_.at(i, i) = 1.f;
                // With a limit of 50 and a stress of 42 the increment is fixed at 8; in traction,
                // a limit of 30 and a stress of -25 give -5. Only the diagonal is written, so the
                // rest of the row must be zero.
                system_.rhs(i) = state_[i] > 0 ? elements_[i].limitCompression - tau_[i]
                                               : -elements_[i].limitTraction - tau_[i];
            }
        }
        for (int j = 0; j < n; ++j)
            system_.at(n, j) = elements_[j].area;
        // Equilibrium: the stress increments times their areas must add up to the load being
        // applied.
        system_.rhs(n) = load;
        if (!solve_influence_system(system_, x_)) {
            outcome.status = Status::IllConditioned;
            // Stresses and displacements are still untouched, so the load is carried over: a
            // failed 50 followed by 50 is solved as 100.
            skipped_ = load;
            return outcome;
        }
        bool changed = false;
        for (int i = 0; i < n; ++i) {
            trial_[i] = tau_[i] + x_[i];
            // The 0.1 % margin keeps an element held at a nonzero limit from being flagged again
            // by rounding.
            if (trial_[i] >= 1.001f * elements_[i].limitCompression ||
                trial_[i] <= -1.001f * elements_[i].limitTraction) {
                // An element yields on the side of the limit it reached and keeps it: at a limit
                // of 0 its stress is exactly 0 (held there, or an increment of 0), which the sign
                // alone would put in compression.
                if (state_[i] == 0)
                    state_[i] = trial_[i] >= 1.001f * elements_[i].limitCompression ? 1 : -1;
                changed = true;
            }
        }
        // With n = 10 the twelfth pass is the last. Its trial stresses are still taken below, with
        // the flag set and the status left at Computed.
        if (pass > n + 1) {
            outcome.tooManyIterations = true;
            break;
        }
        if (!changed)
            break;
    }
    skipped_ = 0.f;
    const float baseIncrement = x_[n];
    float headElementIncrement = 0.f;
    for (int i = 0; i < n; ++i) {
        // Displacement of a field point: the base movement plus the shortening of the pile between
        // that point and the base.
        float d = baseIncrement;
        for (int j = 0; j < n; ++j)
            d += C_(i, j) * x_[j];
        if (i == 0)
            headElementIncrement = d;
        tau_[i] = trial_[i];
        delta_[i] += d;
    }
    // From the mid-depth of the first section up to the head: the shortening of its upper half.
    const PileSection& top = geometry_.sections.front();
    // The bracket is the mean force in the first section times half its length. For a load of 100
    // with 20 shed along the section, the mean is 90, and 180 x 0.25 gives the same 45 per unit
    // length as 90 x 0.5.
    rho_ += headElementIncrement +
            (2.f * load - x_[0] * elements_[0].area) * 0.25f * top.length / (top.modulus * top.area);
    return outcome;
}

std::vector<LoadSequence::AxialRow> LoadSequence::axial_loads() const {
    std::vector<AxialRow> rows;
    const std::vector<float> zb = section_bottoms(geometry_.sections);
    float T = P_;
    rows.push_back({0.f, T});
    for (std::size_t k = 0; k < geometry_.sections.size(); ++k) {
        // Starts from the total load and takes off what each section sheds, including a step at
        // its bottom, so the row gives the load just below that step. From 1000, a shaft force of
        // 200 and a step force of 50 leave 750.
        T -= tau_[k] * elements_[k].area;
        for (std::size_t m = 0; m < elements_.size(); ++m)
            if (elements_[m].kind == ElementKind::Step && elements_[m].section == static_cast<int>(k) + 1)
                T -= tau_[m] * elements_[m].area;
        rows.push_back({zb[k], T});
    }
    return rows;
}

}  // namespace piles
