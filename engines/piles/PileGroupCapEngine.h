#pragma once
// module_ostrel's run: reads the problems of its deck (fixed-column records), assembles the cap
// stiffness, solves every load case and writes the listing (in English).

#include "engines/io/RecordSink.h"
#include "engines/io/RecordSource.h"
#include "engines/piles/PileGroupCap.h"

#include <array>
#include <string>

namespace piles {

// Storage of one problem, reused by the next one.
struct PileGroupCapState {
    std::string title;
    int NP = 0;
    int NLC = 0;
    int K = 0;
    std::array<CapPile, kMaxCapPiles> piles{};
    std::array<Vector6, kMaxCapLoadCases> P{};
    Matrix6 A{}, S{}, SAT{};
    Matrix6 ASAT{};
    std::array<Vector6, kMaxCapLoadCases> D{};
    std::array<Vector6, kMaxCapLoadCases> W{};
    // Per case and pile: local displacements, local forces, cap-axis components.
    std::array<std::array<Vector6, kMaxCapPiles>, kMaxCapLoadCases> local{}, forces{}, components{};
    int singularRow = 0;  // pivot row that vanished, 0 when solved
};

// Pass 0 (ICNT <= 0): clears ASAT, builds and adds A S A^T of piles I..NP (printing A and SAT
// when K > 0) and prints ASAT; later passes build A and S of pile I only.
void assemble_cap_matrix(engines::io::RecordSink& listing, PileGroupCapState& state, int& I, int ICNT);

// Inverts ASAT in place and sets D(., k) = ASAT^-1 P(., k). False when a pivot vanishes.
bool invert_and_solve(PileGroupCapState& state);

// Pass 0 prints the cap displacements and sets I to 1; later passes compute pile I, add its
// components into W and advance I, printing the per-case tables after the last pile. Every
// call adds 1 to ICNT.
void pile_results(engines::io::RecordSink& listing, PileGroupCapState& state, int& I, int& ICNT);

// Returns the exit status of EngineFrame.h.
int pile_group_cap_main(engines::io::RecordSource& deck, engines::io::RecordSink& listing);

}  // namespace piles
