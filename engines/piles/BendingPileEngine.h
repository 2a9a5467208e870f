#pragma once
// module_corvex's run: reads the problems of its deck, computes every inertia value and writes
// the listing and, when given, the displacement and moment files (free-form records).

#include "engines/io/RecordSink.h"
#include "engines/io/RecordSource.h"
#include "engines/piles/BendingPile.h"

#include <string>

namespace piles {

// One inertia value inverts an n x n matrix: a sweep is capped so that a mistyped step (0 for a
// range of a million cm4) is refused at once instead of computing for hours.
inline constexpr int kMaxInertiaValues = 100;

// Returns the exit status of EngineFrame.h. displacements and moments may be null (output mode 1).
int bending_piles_main(engines::io::RecordSource& deck, engines::io::RecordSink& listing,
                       engines::io::RecordSink* displacements, engines::io::RecordSink* moments, int traceLevel);

// Storage modes of print_named_matrix.
enum class MatrixStorage { Full = 0, PackedSymmetric = 1, Diagonal = 2 };

// Trace print of a rows x columns array (stored by columns in the given mode) under its
// four-character name, in blocks of up to 10 columns.
void print_named_matrix(engines::io::RecordSink& listing, const std::string& name, const double* values, int rows,
                        int columns, MatrixStorage storage);

}  // namespace piles
