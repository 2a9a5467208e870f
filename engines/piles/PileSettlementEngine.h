#pragma once
// module_nembra's run: reads the cases of its deck (free-form records, the title in A72),
// computes every sub-case and load sequence, and writes the listing and the influence factors.

#include "engines/io/RecordSink.h"
#include "engines/io/RecordSource.h"

namespace piles {

// Returns the exit status of EngineFrame.h.
int pile_settlement_main(engines::io::RecordSource& deck, engines::io::RecordSink& listing,
                         engines::io::RecordSink& influenceFactors);

}  // namespace piles
