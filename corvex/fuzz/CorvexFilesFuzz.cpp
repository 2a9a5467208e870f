// The readers of outside files: the .car depth section and header, the three deck read-backs
// and the result readers, fed arbitrary bytes. They must refuse or read, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "corvex/CarDocument.h"
#include "corvex/EngineDecks.h"
#include "corvex/ProblemRecords.h"
#include "corvex/ResultReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    corvex::CorvexProblem p;
    corvex::ParseDocumentHeader(text, p);
    corvex::ParseCorvexDeck(text, true, p, error);
    corvex::ParseCorvexDeck(text, false, p, error);
    corvex::ParseNembraDeck(text, p, error);
    corvex::ParseOstrelDeck(text, p, error);
    p.Stations.StationCount = 20;
    p.Group.PileCount = 5;
    p.Nembra.IncrementCount = 5;
    corvex::ParseStationResults(text, corvex::StationResult::Moment, p, error);
    corvex::ParseNembraListing(text, p, error);
    corvex::ParseOstrelListing(text, p, error);
    return 0;
}
