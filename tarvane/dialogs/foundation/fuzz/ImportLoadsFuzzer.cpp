// Any bytes as a text table imported into a table of loads, as the import window and the load
// dialogs do it: the footing's load cases, the load cases of the pile group's cap or of the single
// pile's head, or the points of a soil-displacement case of the single pile. The table is read, its
// rows mapped onto the dialog's columns, the window's "Terminer" with the dialog's fields and their
// rules (limit states, situations, durations and options names of their lists; a refusal imports
// nothing), then stored. Sixteen bytes choose the road, the rest is the table:
//   0      the table of loads (footing, pile group, single pile, soil displacement)
//   1      bit 0 a header row, bits 1-2 the separator (; tab , space), bit 3 the whole file (else
//          100 rows), bits 4-5 the footing's input mode, bits 6-7 its shape
//   2      the first row (1 to 4)
//   3      the standard
//   4-15   the source column of each of the dialog's columns (0: none)
// Whatever the table holds: every row read is a case or a point, or is counted as left out; every
// number stored is finite; the points of a soil displacement stay in the order of their depths;
// and the road keeps the promises of the import window (ImportRoad.h).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/foundation/DeepLoadEditors.h"
#include "tarvane/dialogs/foundation/LoadCaseEditor.h"
#include "tarvane/dialogs/soil/fuzz/ImportRoad.h"
#include "tarvane/model/Projet.h"

namespace {

constexpr std::size_t kRoadBytes = 16;
const char kSeparators[] = {';', '\t', ',', ' '};
const int kStandards[] = {10, 3, 5, 0};

enum Table { kFooting, kPileGroup, kSinglePile, kSoilDisplacement, kTableCount };

// A project for the road: the standard, the footing's input mode and shape, one soil-displacement case.
struct Project {
    CProjet project;
    CCasDeplacementSol displacement;
    explicit Project(const std::uint8_t* road)
    {
        project.ConfigSortie.g_standard = kStandards[road[3] % std::size(kStandards)];
        project.Fondation.nModeSaisieCharges = (road[1] >> 4) % 3;
        project.Fondation.nForme = road[1] >> 6;
    }
};

bool Finite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The fields of the table's import as its dialog gives them to the window.
TableImport::Fields FieldsOf(Table table, Project& p)
{
    using G = GroupLoadCaseEditor;
    switch (table) {
    case kFooting: return LoadCaseEditor(p.project).ImportFields();
    case kPileGroup:
    case kSinglePile: return G(p.project, table == kPileGroup ? G::kPileGroup : G::kSinglePile).ImportFields();
    default: return SoilDisplacement::ImportFields();
    }
}

// The rows stored into the table; the count of rows left out. Checks what the table holds after.
int Store(Table table, Project& p, const import_fuzz::Rows& rows)
{
    switch (table) {
    case kFooting: {
        LoadCaseEditor editor(p.project);
        const int before = editor.CaseCount();
        const int skipped = editor.ImportRows(rows);
        const CFondation& f = p.project.Fondation;
        fuzz::Check(editor.CaseCount() == before + static_cast<int>(rows.size()) - skipped,
                    "each row read is a case of the footing or is counted as left out");
        for (int i = 0; i < editor.CaseCount(); ++i) {
            const auto k = static_cast<std::size_t>(i);
            const CTorseur& t = f.vTorseurs[k];
            fuzz::Check(Finite({f.vCharge[k], f.vInclinaison[k], f.vExcentriciteB[k], f.vExcentriciteL[k], f.vPression[k],
                                t.dFx, t.dFy, t.dFz, t.dMx, t.dMy, t.dMz}),
                        "every load of the footing is finite");
        }
        return skipped;
    }
    case kPileGroup:
    case kSinglePile: {
        using G = GroupLoadCaseEditor;
        G editor(p.project, table == kPileGroup ? G::kPileGroup : G::kSinglePile);
        const int skipped = editor.ImportRows(rows);
        fuzz::Check(editor.CaseCount() == static_cast<int>(rows.size()) - skipped,
                    "each row read is a load case or is counted as left out");
        for (int row = 0; row < editor.CaseCount(); ++row)
            for (int c : {G::kFx, G::kFy, G::kFz, G::kMx, G::kMy, G::kMz, G::kCoefficient})
                fuzz::Check(std::isfinite(editor.Number(row, c)), "every load of a case is finite");
        return skipped;
    }
    default: {
        const int skipped = SoilDisplacement::ImportPoints(p.displacement, rows);
        const auto& points = p.displacement.vPoints;
        fuzz::Check(static_cast<int>(points.size()) == static_cast<int>(rows.size()) - skipped,
                    "each row read is a point or is counted as left out");
        for (std::size_t i = 0; i < points.size(); ++i) {
            fuzz::Check(Finite({points[i].first, points[i].second}), "every point is finite");
            fuzz::Check(i == 0 || points[i - 1].first <= points[i].first, "the points follow their depths");
        }
        return skipped;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kRoadBytes)
        return 0;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages scope{messages};

    const auto table = static_cast<Table>(data[0] % kTableCount);
    Project project(data);
    const TableImport::Fields fields = FieldsOf(table, project);
    import_fuzz::Choices choices;
    choices.header = (data[1] & 1) != 0;
    choices.separator = kSeparators[(data[1] >> 1) & 3];
    choices.wholeFile = (data[1] & 8) != 0;
    choices.firstRow = 1 + data[2] % 4;
    choices.mapping.assign(data + 4, data + kRoadBytes);
    const std::optional<import_fuzz::Rows> rows = import_fuzz::ImportThroughWindow(
        std::string(reinterpret_cast<const char*>(data) + kRoadBytes, size - kRoadBytes), fields, choices);
    if (!rows)
        return 0;
    (void)Store(table, project, *rows);
    import_fuzz::CheckImportedAlike(*rows, fields, [&](const import_fuzz::Rows& r) {
        Project other(data);
        return Store(table, other, r);
    });
    return 0;
}
