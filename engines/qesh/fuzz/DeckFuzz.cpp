// Any byte string as a card deck: the engine must answer with a listing message or results,
// never crash, hang or read out of bounds. A deck computes, or the run ends with a deck error and
// says why. A deck computed has computed problems, a station table, and figures that res-qesh
// reads (calcul-qesh's figures are the viewer's input).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engines/qesh/DrawingCommandReader.h"
#include "engines/qesh/EngineRun.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qesh::RunSettings settings;
    settings.date = "01/01/24  ";
    settings.time = "12:00";
    const qesh::RunOutput out = qesh::RunDeck(std::string_view(reinterpret_cast<const char*>(data), size), settings);
    if (out.status != qesh::kRunOk) {
        fuzz::Check(out.status == qesh::kRunDeckError, "a deck in memory is computed or refused as a deck");
        fuzz::Check(!out.message.empty(), "a deck refused says why");
        return 0;
    }
    fuzz::Check(!out.problems.empty(), "a run that ends normally computed a problem");
    fuzz::Check(!out.stationTable.empty(), "a run that ends normally writes its station table");
    qesh::DrawingStore store;
    fuzz::Check(qesh::ReadDrawingCommands(out.figure1, 0, store).ok, "res-qesh reads the data figure");
    fuzz::Check(qesh::ReadDrawingCommands(out.figure2, 1, store).ok, "res-qesh reads the results figure");
    return 0;
}
