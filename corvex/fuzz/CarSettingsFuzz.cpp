// Any bytes as Corvex's own files: a .car (the header line and, for a bending pile, the depth table;
// the bytes after a NUL are the deck whose stations a first-version file takes its table from),
// corvex.unt and PESCADIN.OPT. Each is read or refused, never a fault. A table read holds at most its
// capacity of finite rows, and the .car written from it reads back as the same table.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "corvex/CarDocument.h"
#include "corvex/EngineDecks.h"
#include "corvex/ProblemRecords.h"
#include "corvex/TableProfondeur.h"
#include "platform/core/TextEncoding.h"

namespace {

// The header and depth table of a .car as OpenDocument reads them; false when refused.
bool ReadCar(const std::string& bytes, corvex::CorvexProblem& p)
{
    const std::vector<std::string> lines = corvex::SplitLines(platform::Windows1252ToUtf8(bytes));
    if (lines.empty() || !corvex::ParseDocumentHeader(lines[0], p) || p.ProblemMode != corvex::kModeCorvex)
        return false;
    std::string error;
    const bool read = corvex::ReadDepthSection(lines, "fuzz.car", p, error);
    if (read != error.empty())
        std::abort(); // a refusal always says why, a table read says nothing
    return read;
}

bool FiniteRows(const corvex::CTableProfondeur& table)
{
    if (table.Count() < 0 || table.Count() > corvex::CTableProfondeur::kCapacity)
        return false;
    for (const corvex::DepthRow& r : table.Rows())
        for (double v : {r.DepthFrom, r.DepthTo, r.SoilDisplacement, r.ReactionModulus, r.UltimatePressure})
            if (!std::isfinite(v))
                return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    int system = -1;
    if (corvex::ParseUnitsText(bytes, system) && (system < 0 || system > 2))
        std::abort();
    (void)corvex::ParseOptionsText(bytes);

    const std::size_t nul = bytes.find('\0');
    corvex::CorvexProblem p;
    if (nul != std::string::npos) {
        std::string error;
        corvex::ParseCorvexDeck(bytes.substr(nul + 1), true, p, error);
    }
    const bool read = ReadCar(bytes.substr(0, nul), p);
    if (!FiniteRows(p.DepthTable))
        std::abort();
    if (!read || !corvex::TitleBlockFault(p).empty())
        return 0;

    // Saved and opened again: the same rows (the file keeps six decimals).
    corvex::CorvexProblem again;
    if (!ReadCar(platform::Utf8ToWindows1252(corvex::FormatCarFile(p)), again) || again.FileVersion != 2 ||
        again.DepthTable.Count() != p.DepthTable.Count())
        std::abort();
    for (int i = 0; i < p.DepthTable.Count(); ++i) {
        const corvex::DepthRow& a = p.DepthTable.Rows()[static_cast<std::size_t>(i)];
        const corvex::DepthRow& b = again.DepthTable.Rows()[static_cast<std::size_t>(i)];
        const double before[5] = {a.DepthFrom, a.DepthTo, a.SoilDisplacement, a.ReactionModulus, a.UltimatePressure};
        const double after[5] = {b.DepthFrom, b.DepthTo, b.SoilDisplacement, b.ReactionModulus, b.UltimatePressure};
        for (int k = 0; k < 5; ++k)
            if (!(std::fabs(before[k] - after[k]) <= 5e-7 + 1e-6 * std::fabs(before[k])))
                std::abort();
    }
    return 0;
}
