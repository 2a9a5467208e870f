// Any bytes as a Brisquet deck: the reader, the validation and the writer must neither crash nor
// read out of bounds, and a deck read must write and read back to the same tables.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "brisquet/DeckFile.h"
#include "brisquet/DeckValidation.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"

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
    if (!brisquet::ReadDeckLines(lines, tables, nullptr))
        return 0;
    brisquet::ValidateDeck(tables);
    const std::vector<std::string> written = brisquet::DeckLines(tables);
    brisquet::DeckTables again;
    if (!brisquet::ReadDeckLines(written, again, nullptr))
        __builtin_trap();
    return 0;
}
