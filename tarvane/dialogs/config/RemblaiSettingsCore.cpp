/*
 * Works directly on the caller's configuration for the three lists, while the single fields wait
 * as text until Ok has checked them all. Times and targets are each stored as two parallel
 * vectors, a value and a code with the same index, and the methods that add or delete rows change
 * both together. Rows from the tables pass through RowCount, which sets the valid range for
 * reading and editing. A full copy taken at construction serves both Cancel and
 * RestoreIsoSettings.
 */
#include "tarvane/dialogs/config/RemblaiSettingsCore.h"

#include <cmath>

#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Rounding.h"

namespace {

// Fifteen significant digits give back the decimal as it was typed: 0.1 shows as 0.1, not
// 0.10000000000000001.
std::string Shown(double value)
{
    return platform::StringPrintf("%.15g", value);
}

// Checks the row against the vector it is given, so a row present in just one of two parallel
// lists is removed there and ignored in the other.
template <typename T>
void EraseAt(std::vector<T>& v, int row)
{
    if (row >= 0 && row < static_cast<int>(v.size()))
        v.erase(v.begin() + row);
}

} // namespace

// The opening copy is made in the initialiser list, before any edit can reach the configuration.
RemblaiSettingsCore::RemblaiSettingsCore(CConfigSortie& config, int testKind, bool infinite)
    : config_(config), opening_(config), pressuremeter_(testKind == 0), infinite_(infinite)
{
    texts_[kX] = texts_[kY] = texts_[kNewTime] = texts_[kNewTarget] = "0";
    texts_[kDepth] = Shown(config.dIntegrationDepth);
    // One field serves two settings; Ok must write to the same one that is read here.
    texts_[kLayers] = std::to_string(pressuremeter_ ? config.nSettlementLayers : config.nOedometricLayers);
    texts_[kSecondary] = Shown(config.dSecondaryStart);
    texts_[kTimeStep] = Shown(config.dTimeStep);
    secondaryUnit = config.nSecondaryStartUnit;
    stepUnit = config.nTimeStepUnit;
}

std::string RemblaiSettingsCore::Text(int control) const
{
    const auto it = texts_.find(control);
    return it == texts_.end() ? std::string() : it->second;
}

int RemblaiSettingsCore::AddPoint()
{
    double x = 0.0, y = 0.0;
    std::vector<controls::NumberField> fields{{kX, Text(kX), &x}};
    // For an infinite embankment y is not read, so the point is stored with y = 0 whatever that
    // field holds.
    if (!infinite_)
        fields.push_back({kY, Text(kY), &y});
    if (const int bad = controls::ExchangeNumbers(fields))
        return bad;
    config_.vResultPoints.emplace_back(RoundToDecimals(x, 3), RoundToDecimals(y, 3), 0.0);
    config_.SortResultPoints();
    return 0;
}

int RemblaiSettingsCore::AddTime()
{
    double t = 0.0;
    if (const int bad = controls::ExchangeNumbers({{kNewTime, Text(kNewTime), &t}}))
        return bad;
    // The value and its unit are pushed together because a row is identified by one index in both
    // vectors. After the sort the new row is not necessarily the last.
    config_.vResultTimes.push_back(t);
    config_.vResultTimeUnits.push_back(timeUnit);
    config_.SortResultTimes();
    return 0;
}

int RemblaiSettingsCore::AddTarget()
{
    double v = 0.0;
    if (const int bad = controls::ExchangeNumbers({{kNewTarget, Text(kNewTarget), &v}}))
        return bad;
    // Targets are not sorted, here or in Ok, so they keep the order in which they were added.
    config_.vConsolidationTargets.push_back(v);
    config_.vConsolidationTargetKinds.push_back(targetKind);
    return 0;
}

void RemblaiSettingsCore::DeleteRow(List list, int row)
{
    switch (list) {
    case Points: EraseAt(config_.vResultPoints, row); break;
    case Times:
        EraseAt(config_.vResultTimes, row);
        EraseAt(config_.vResultTimeUnits, row);
        break;
    case Targets:
        EraseAt(config_.vConsolidationTargets, row);
        EraseAt(config_.vConsolidationTargetKinds, row);
        break;
    }
}

void RemblaiSettingsCore::DeleteAll(List list)
{
    switch (list) {
    case Points: config_.vResultPoints.clear(); break;
    case Times:
        config_.vResultTimes.clear();
        config_.vResultTimeUnits.clear();
        break;
    case Targets:
        config_.vConsolidationTargets.clear();
        config_.vConsolidationTargetKinds.clear();
        break;
    }
}

void RemblaiSettingsCore::Sort(List list)
{
    if (list == Points)
        config_.SortResultPoints();
    else if (list == Times)
        config_.SortResultTimes();
}

// Adds the row at the end without sorting, so it stays in place for the user to fill in until
// Sort, an addition to that list or Ok reorders it.
void RemblaiSettingsCore::AppendDefault(List list)
{
    switch (list) {
    case Points: config_.vResultPoints.emplace_back(0.0, 0.0, 0.0); break;
    case Times:
        config_.vResultTimes.push_back(0.0);
        config_.vResultTimeUnits.push_back(0);
        break;
    case Targets:
        config_.vConsolidationTargets.push_back(0.0);
        config_.vConsolidationTargetKinds.push_back(0);
        break;
    }
}

int RemblaiSettingsCore::RowCount(List list) const
{
    switch (list) {
    case Points: return static_cast<int>(config_.vResultPoints.size());
    // A row counts only when it has both its value and its code: three times with two units make
    // two rows. This keeps an index accepted by the row checks inside both vectors.
    case Times: return static_cast<int>(std::min(config_.vResultTimes.size(), config_.vResultTimeUnits.size()));
    case Targets:
        return static_cast<int>(std::min(config_.vConsolidationTargets.size(), config_.vConsolidationTargetKinds.size()));
    }
    return 0;
}

std::string RemblaiSettingsCore::CellText(List list, int row, int column) const
{
    if (row < 0 || row >= RowCount(list))
        return {};
    const auto r = static_cast<std::size_t>(row);
    // Column 0 is the row number, counted from 1.
    if (column == 0)
        return std::to_string(row + 1);
    switch (list) {
    case Points:
        // Five significant digits are for display only and leave the stored value alone: 12.3456
        // appears as 12.346, and 123456 as 1.2346e+05.
        return platform::StringPrintf("%.5g", column == 1 ? config_.vResultPoints[r].dX : config_.vResultPoints[r].dY);
    // The unit column gives an empty text, since its content is a code obtained through Code.
    case Times: return column == 1 ? platform::StringPrintf("%.5g", config_.vResultTimes[r]) : std::string();
    case Targets: return column == 1 ? platform::StringPrintf("%.5g", config_.vConsolidationTargets[r]) : std::string();
    }
    return {};
}

int RemblaiSettingsCore::Code(List list, int row) const
{
    if (row < 0 || row >= RowCount(list))
        return -1;
    return list == Times ? config_.vResultTimeUnits[static_cast<std::size_t>(row)]
                         : config_.vConsolidationTargetKinds[static_cast<std::size_t>(row)];
}

bool RemblaiSettingsCore::CellEdited(List list, int row, int column, const std::string& text, const std::string& columnName)
{
    // A cell that cannot be edited counts as handled, so the caller gets true and no message
    // appears. Points have two value columns, the other lists one.
    if (row < 0 || row >= RowCount(list) || column < 1 || column > (list == Points ? 2 : 1))
        return true;
    double value = 0.0;
    if (!ParseCellNumber(text, value)) {
        controls::ReportNotANumberIn(columnName);
        return false;
    }
    // The list is not sorted after an edit, so the row numbers the table holds still point to the
    // same entries.
    value = RoundToDecimals(value, 3);
    const auto r = static_cast<std::size_t>(row);
    switch (list) {
    case Points: (column == 1 ? config_.vResultPoints[r].dX : config_.vResultPoints[r].dY) = value; break;
    case Times: config_.vResultTimes[r] = value; break;
    case Targets: config_.vConsolidationTargets[r] = value; break;
    }
    return true;
}

void RemblaiSettingsCore::CodeChosen(List list, int row, int position)
{
    // A negative position, such as a drop list gives when nothing is selected, leaves the code
    // unchanged.
    if (row < 0 || row >= RowCount(list) || position < 0)
        return;
    if (list == Times)
        config_.vResultTimeUnits[static_cast<std::size_t>(row)] = position;
    else if (list == Targets)
        config_.vConsolidationTargetKinds[static_cast<std::size_t>(row)] = position;
}

RemblaiSettingsCore::Finished RemblaiSettingsCore::Ok()
{
    double depth = 0.0, layers = 0.0, secondary = 0.0, step = 0.0;
    // All four numbers are read into local variables first, and nothing is stored until the last
    // check has passed, so a refusal leaves these settings as they were.
    if (const int bad = controls::ExchangeNumbers({{kDepth, Text(kDepth), &depth},
                                                   {kSecondary, Text(kSecondary), &secondary},
                                                   {kLayers, Text(kLayers), &layers},
                                                   {kTimeStep, Text(kTimeStep), &step}}))
        return {false, bad};
    // The settlement is integrated over that many layers, the consolidation stepped by that time step:
    // no layer or no step would divide by zero or never end.
    if (layers < 1.0 || layers > 1.0e6 || std::floor(layers) != layers) {
        platform::ShowMessage(kLayersText, platform::MessageIcon::Warning);
        return {false, kLayers};
    }
    // With pressuremeter tests a time step of 0 is accepted, although it is stored all the same.
    if (!pressuremeter_ && !(step > 0.0)) {
        platform::ShowMessage(kTimeStepText, platform::MessageIcon::Warning);
        return {false, kTimeStep};
    }
    config_.dIntegrationDepth = RoundToDecimals(depth, 3);
    config_.dSecondaryStart = RoundToDecimals(secondary, 3);
    config_.nSecondaryStartUnit = secondaryUnit;
    (pressuremeter_ ? config_.nSettlementLayers : config_.nOedometricLayers) = static_cast<int>(layers);
    // Sorted again because edited cells and rows from AppendDefault may have left the lists out of
    // order.
    config_.SortResultPoints();
    config_.SortResultTimes();
    config_.dTimeStep = RoundToDecimals(step, 4);
    config_.nTimeStepUnit = stepUnit;
    if (g_document != nullptr) {
        // Done after the new depth and layer count have been stored, and for test kind 5 alone.
        if (config_.g_testKind == 5)
            g_document->RecomputeOedometricSublayers();
        g_document->SetModifiedFlag(true);
    }
    return {true, 0};
}

// Puts back just the ramp; the lists and choices already edited in this dialog stay.
void RemblaiSettingsCore::RestoreIsoSettings()
{
    // The band count goes back with the bases: positions of one ramp never meet the count of another.
    config_.nIsoSteps = opening_.nIsoSteps;
    config_.vIsoColours = opening_.vIsoColours;
    config_.vIsoPositions = opening_.vIsoPositions;
    // The colour table is derived from the three settings above and has to be rebuilt once they
    // are all back.
    config_.BuildIsoColourRamp();
}
