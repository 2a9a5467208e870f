// Any byte string as a card deck: the engine must answer with a listing message or results,
// never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engines/qesh/EngineRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qesh::RunSettings settings;
    settings.date = "01/01/24  ";
    settings.time = "12:00";
    qesh::RunOutput out = qesh::RunDeck(std::string_view(reinterpret_cast<const char*>(data), size), settings);
    if (out.status != qesh::kRunOk && out.message.empty()) __builtin_trap();
    return 0;
}
