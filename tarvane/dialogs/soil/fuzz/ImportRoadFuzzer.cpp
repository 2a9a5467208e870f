// Any bytes as a text table imported into a sounding, as the import window and the sounding
// dialogs do it: the table read, its rows mapped onto the dialog's columns, the window's "Terminer"
// with the dialog's fields and their rules (the formation a name of the standard's list; a refusal
// imports nothing), the rows stored as points, then the dialog's "Terminer". Ten bytes choose the road, the rest is the table:
//   0      the sounding dialog (every one that imports)
//   1      bit 0 elevations, bit 1 a header row, bit 2 one alpha for all soils, bits 3-4 the
//          separator (; tab , space), bits 5-6 the standard, bit 7 the whole file (else 100 rows)
//   2      the first row (1 to 4)
//   3      the reference elevation
//   4-9    the source column of each of the dialog's columns (0: none)
// Whatever the table holds, the sounding stays a sounding: at most its capacity of points, every
// one finite, the depths strictly increasing, every column and every list of the sounding as long
// as its count; and the road keeps the promises of the import window (ImportRoad.h).
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/soil/SoundingEditor.h"
#include "tarvane/dialogs/soil/TableImport.h"
#include "tarvane/dialogs/soil/fuzz/ImportRoad.h"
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

// The sounding dialog the road bytes choose, on a project of its own.
struct Dialog {
    CProjet project;
    SoundingEditor editor;
    Dialog(const SoundingConfig& config, const std::uint8_t* road) : editor(config, project)
    {
        if (road[1] & 1) {
            editor.SetElevationMode(true);
            editor.ReferenceEdited(kReferences[road[3] % std::size(kReferences)]);
        }
        if (config.uniformAlpha)
            editor.SetUniform((road[1] & 4) != 0);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kRoadBytes)
        return 0;
    const GlobalsKept kept;
    g_choiceLists[0] = Names("dtu", 16);
    g_choiceLists[1] = Names("f62-", 13);
    g_choiceLists[2] = Names("nf", 7);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages scope{messages};

    const std::uint8_t flags = data[1];
    const SoundingConfig* config = SoundingConfigFor(kDialogs[data[0] % std::size(kDialogs)]);
    fuzz::Check(config != nullptr, "every sounding dialog that imports has its configuration");
    g_ConfigSortie.g_standard = kStandards[(flags >> 5) & 3];
    Dialog dialog(*config, data);

    import_fuzz::Choices choices;
    choices.separator = kSeparators[(flags >> 3) & 3];
    choices.header = (flags & 2) != 0;
    choices.firstRow = 1 + data[2] % 4;
    choices.wholeFile = (flags & 128) != 0;
    choices.mapping.assign(data + 4, data + kRoadBytes);
    const TableImport::Fields fields = dialog.editor.ImportFields();
    const std::optional<import_fuzz::Rows> rows = import_fuzz::ImportThroughWindow(
        std::string(reinterpret_cast<const char*>(data) + kRoadBytes, size - kRoadBytes), fields, choices);
    if (!rows)
        return 0;

    const int skipped = dialog.editor.Import(*rows);
    fuzz::Check(skipped >= 0 && skipped <= static_cast<int>(rows->size()), "the rows left out are rows read");
    CheckWhole("import", *config, dialog.project, dialog.editor);
    (void)dialog.editor.Finish();
    CheckWhole("finish", *config, dialog.project, dialog.editor);
    import_fuzz::CheckImportedAlike(*rows, fields, [&](const import_fuzz::Rows& r) {
        Dialog other(*config, data);
        return other.editor.Import(r);
    });
    return 0;
}
