// Any bytes as a Brisquet deck: the reader, the validation and the writer must neither crash nor
// read out of bounds. A deck refused says why. A deck read is the tables the engine computes
// with: written and read again, it gives the same tables, as read and once the validation has
// brought its monitor stations into the beam, and the deck written from those tables is written
// again the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "brisquet/DeckFile.h"
#include "brisquet/DeckValidation.h"
#include "fuzz/FuzzCheck.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"

namespace {

// The tables written and read again: the same tables, and the same lines when written again.
void CheckRoundTrip(const brisquet::DeckTables& tables, const char* when)
{
    const std::vector<std::string> written = brisquet::DeckLines(tables);
    brisquet::DeckTables again;
    std::string error;
    if (!brisquet::ReadDeckLines(written, again, &error)) {
        std::fprintf(stderr, "brisquet deck fuzz (%s): the deck written is refused: %s\n", when, error.c_str());
        std::abort();
    }
    if (!(again == tables))
        std::fprintf(stderr, "brisquet deck fuzz (%s): the tables read again differ\n", when);
    fuzz::Check(again == tables, "a deck written and read again gives the tables written");
    fuzz::Check(brisquet::DeckLines(again) == written, "the deck read again is written the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    platform::LineReader reader;
    reader.OpenBytes(std::string(reinterpret_cast<const char*>(data), size), platform::TextEncoding::Windows1252);
    std::vector<std::string> lines;
    for (std::string line; reader.ReadLine(line);)
        lines.push_back(line);
    brisquet::DeckTables tables;
    std::string error;
    if (!brisquet::ReadDeckLines(lines, tables, &error)) {
        fuzz::Check(!error.empty(), "a deck refused says why");
        return 0;
    }
    CheckRoundTrip(tables, "as read");
    brisquet::ValidateDeck(tables);
    CheckRoundTrip(tables, "validated");
    return 0;
}
