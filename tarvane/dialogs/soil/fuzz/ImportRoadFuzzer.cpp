// Any bytes as a text table imported into a sounding, as the import window and the sounding
// dialogs do it: the table read, its rows mapped onto the dialog's columns, the rows stored as
// points, then "Terminer". Ten bytes choose the road, the rest is the table:
//   0      the sounding dialog (every one that imports)
//   1      bit 0 elevations, bit 1 a header row, bit 2 one alpha for all soils, bits 3-4 the
//          separator (; tab , space), bits 5-6 the standard, bit 7 the whole file (else 100 rows)
//   2      the first row (1 to 4)
//   3      the reference elevation
//   4-9    the source column of each of the dialog's columns (0: none)
// Whatever the table holds, the sounding stays a sounding: at most its capacity of points, every
// one finite, the depths strictly increasing, every column and every list of the sounding as long
// as its count.
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/soil/SoundingEditor.h"
#include "tarvane/dialogs/soil/TableImport.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/StockApprProba.h"

namespace {

constexpr std::size_t kRoadBytes = 10;

const char* const kDialogs[] = {"CDialValPressio",        "CDialValPressioCB",      "CDialValPenetro",
                                "CDialValPeneDyn",        "CDialValSPT",            "CDialValPressioProf",
                                "CDialValPenetroProf",    "CDialValPressioGroupePieux", "CDialValPressioProfEC7",
                                "CDialValPenetroProfEC7", "CDialValPressioIR",      "CDialValTradProf"};
const char kSeparators[] = {';', '\t', ',', ' '};
const int kStandards[] = {3, 5, 10, 0};
const char* const kReferences[] = {"0", "100", "12,5", "-3", "1e300", "-1e300", "4503599627370496", "99999.99"};

// The table as a file of its own, as the window reads it (a text table is read in this process),
// removed when the program ends.
struct TableFile {
    std::string path;
    TableFile()
    {
        char name[] = "/tmp/import-road-fuzz-XXXXXX.csv";
        const int fd = mkstemps(name, 4);
        if (fd >= 0) {
            close(fd);
            path = name;
        }
    }
    ~TableFile()
    {
        if (!path.empty())
            std::remove(path.c_str());
    }
};

// The globals the road reads (the formation lists, the standard), put back after each input: the
// replay test runs other readers in the same process.
struct GlobalsKept {
    std::array<std::vector<std::string>, 7> lists = g_choiceLists;
    int standard = g_ConfigSortie.g_standard;
    ~GlobalsKept()
    {
        g_choiceLists = lists;
        g_ConfigSortie.g_standard = standard;
    }
};

std::vector<std::string> Names(const char* prefix, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

// What breaks the sounding, or nullptr when it is whole.
const char* SoundingFault(const SoundingConfig& config, CProjet& project, SoundingEditor& editor)
{
    const CValPressio& s = editor.Sounding();
    const int n = s.Count();
    if (n < 0 || n > CValPressio::kMaxPoints || n != s.nNbPoints)
        return "point count";
    const auto size = static_cast<std::size_t>(n);
    for (const std::vector<double>* column : {&s.vProfondeur, &s.vValeur1.Values(), &s.vValeur2.Values(),
                                              &s.vValeur3.Values(), &s.vValeur4.Values(), &s.vValeur5.Values(),
                                              &s.vValeur6.Values()}) {
        // The unit weight of a sounding without points is kept as the only entry of value column 3.
        const bool weightAlone =
            config.unitWeight && column == &s.vValeur3.Values() && size == 0 && column->size() == 1;
        if (column->size() != size && !weightAlone)
            return "column length";
        for (double v : *column)
            if (!std::isfinite(v))
                return "value not finite";
    }
    if (s.vbAjoute.size() != size)
        return "column length";
    if (!std::isfinite(s.dValeurUniforme))
        return "uniform value not finite";
    for (std::size_t i = 1; i < size; ++i)
        if (!(s.vProfondeur[i - 1] < s.vProfondeur[i]))
            return "depths not increasing";
    const int list = CStockApprProba::ListOfSounding(config.kind, editor.SoundingIndex());
    for (int t : config.variationTables) {
        const auto& lists = project.StockApprProba.vvTables[static_cast<std::size_t>(t)];
        if (static_cast<std::size_t>(list) >= lists.size() || lists[static_cast<std::size_t>(list)].size() != size)
            return "list length";
    }
    if (config.columnsVariation && project.StockApprProba.vValeurs3.size() != size)
        return "columns list length";
    return nullptr;
}

void CheckWhole(const char* when, const SoundingConfig& config, CProjet& project, SoundingEditor& editor)
{
    if (const char* fault = SoundingFault(config, project, editor)) {
        std::fprintf(stderr, "%s %s: %s\n", config.name, when, fault);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kRoadBytes)
        return 0;
    static const TableFile table;
    if (table.path.empty())
        return 0;
    const GlobalsKept kept;
    g_choiceLists[0] = Names("dtu", 16);
    g_choiceLists[1] = Names("f62-", 13);
    g_choiceLists[2] = Names("nf", 7);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages scope{messages};

    const std::uint8_t flags = data[1];
    const SoundingConfig* config = SoundingConfigFor(kDialogs[data[0] % std::size(kDialogs)]);
    if (config == nullptr)
        std::abort();
    g_ConfigSortie.g_standard = kStandards[(flags >> 5) & 3];
    CProjet project;
    SoundingEditor editor(*config, project);
    if (flags & 1) {
        editor.SetElevationMode(true);
        editor.ReferenceEdited(kReferences[data[3] % std::size(kReferences)]);
    }
    if (config->uniformAlpha)
        editor.SetUniform((flags & 4) != 0);

    {
        std::ofstream out(table.path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data) + kRoadBytes, static_cast<std::streamsize>(size - kRoadBytes));
    }
    TableImport import(editor.ImportTitles());
    if (import.OpenFile(table.path) != TableError::None)
        return 0;
    import.SetSeparator(std::string(1, kSeparators[(flags >> 3) & 3]));
    import.SetHeader((flags & 2) != 0);
    import.SetFirstRow(1 + data[2] % 4);
    if (flags & 128)
        import.SetLastRow(TableImport::kMaxRowNumber);
    const int choices = static_cast<int>(import.SourceColumns().size());
    for (int t = 0; t < static_cast<int>(import.Targets().size()) && t < 6; ++t)
        import.SetMapping(t, data[4 + t] % choices);
    const std::vector<std::vector<std::string>> rows = import.Import();
    if (rows.size() > static_cast<std::size_t>(TableImport::kMaxImportedLine))
        std::abort();

    const int skipped = editor.Import(rows);
    if (skipped < 0 || skipped > static_cast<int>(rows.size()))
        std::abort();
    CheckWhole("import", *config, project, editor);
    (void)editor.Finish();
    CheckWhole("finish", *config, project, editor);
    return 0;
}
