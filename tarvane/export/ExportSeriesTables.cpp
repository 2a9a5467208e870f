// The tables of a series of calculations: each block of the series sheet as one column table, with the
// sheet's own texts, columns and rows, so that the file and the pages always hold the same rows.

#include <algorithm>
#include <memory>
#include <string>

#include "tarvane/export/ExportTableCollection.h"
#include "tarvane/export/ExportTable.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/notes/SeriesSheet.h"

namespace OrvaExportDatas {

namespace {

// "Cas de charge n° 1 ELS, Portance : …": the first caption without its trailing blanks, a comma, then
// the second; either as it is when the other is empty.
std::string JoinCaptions(std::string first, const std::string& second)
{
    if (second.empty())
        return first;
    while (!first.empty() && first.back() == ' ')
        first.pop_back();
    return first.empty() ? second : first + ", " + second;
}

} // namespace

void CExportTableCollection::AddSeriesTables(CFeuilleResultatSerie& sheet, int module, int pointCount, int curveCount,
                                             int loadCaseCount, bool secondParameter, int foundationKind, bool concreteCheck,
                                             bool severalLoadCases, bool finalStep, const std::string& suffix)
{
    int blocks = std::max(curveCount, 0);
    if (concreteCheck && (!secondParameter || foundationKind == 3))
        blocks /= 2;
    // A footing with checked loads has one curve, and so one block, per load case of each run line;
    // one whose several-load-cases flag is set without any load case keeps one block per value.
    const bool perCase = module == 0 && foundationKind == 0 && severalLoadCases && loadCaseCount > 0;
    const int divisor = perCase ? loadCaseCount : 1;
    if (module == 1 && foundationKind == 3)
        sheet.pileModelFinal = finalStep;
    int share = 1;
    sheet.GetValueCount(&share);

    for (int b = 0; b < blocks; ++b) {
        std::string second, method, choice, loadCase;
        sheet.FormatLoadCaseText(b, &divisor, &blocks, &second, &method, &choice, &loadCase);
        std::string title = GetText(37200) + " ";
        std::string comment;
        if (secondParameter) {
            title += second;
            // Two captions on one line: the load case, then the methods, kept apart as the page's
            // heading lines keep them.
            comment = JoinCaptions(loadCase, method + choice);
        } else {
            title += method + choice;
            comment = loadCase;
        }
        if (!suffix.empty())
            title += " n°: " + suffix;

        std::vector<CColonneSerie> columns;
        const bool showAll = true;
        sheet.BuildResultColumns(&columns, &showAll);
        const int parameterIndex = b / divisor;
        const int caseIndex = b % divisor;
        sheet.BuildParameterColumn(&parameterIndex, &caseIndex, &pointCount, &share, &columns);

        CExportTable table("KEY_SERIE", title, comment);
        for (const CColonneSerie& c : columns) {
            CExportColumn column;
            column.title.value = c.title;
            column.unit.value = c.unit;
            for (const CCelluleSerie& cell : c.cells) {
                if (cell.isText)
                    column.cells.push_back(std::make_unique<CExportCell<std::string>>(cell.text));
                else
                    column.cells.push_back(std::make_unique<CExportCell<double>>(cell.value));
            }
            table.AddColumn(std::move(column));
        }
        AddTable(table);
    }
}

} // namespace OrvaExportDatas
