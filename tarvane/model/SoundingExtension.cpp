/*
 * Deepens a sounding by two points and keeps the probabilistic tables level with it. A mode,
 * chosen from the module, test and structure, decides which columns the fields stand for; the same
 * mode must serve for reading the fields, adding the points and extending the tables, since one
 * field changes meaning between modes. The fields start from the deepest point, the points are
 * stored from them, and the count of points really added tells how many entries each table list
 * gains.
 */
#include "tarvane/model/SoundingExtension.h"

#include "tarvane/model/DepthCodes.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/StockApprProba.h"
#include "tarvane/model/ValPressio.h"

#include <cmath>

SoundingExtensionMode SoundingExtensionModeOf(int module, int testKind, int structure)
{
    using M = SoundingExtensionMode;
    if (module == 0) {
        switch (testKind) {
        case 0: return structure == 0 || structure == 1 ? M::ShallowPressio : M::None;
        case 1: return M::ShallowPenetro;
        case 2:
        case 3: return M::ShallowOneValue;
        default: return M::None;
        }
    }
    // For every module other than 0 the structure decides: 3 for piles, 2 for stone columns, the
    // latter with test kind 0 only.
    if (structure == 3)
        return testKind == 0 ? M::PilePressio : testKind == 1 ? M::PilePenetro : M::None;
    return structure == 2 && testKind == 0 ? M::StoneColumns : M::None;
}

namespace {

// The factor a soil code of a static penetrometer point stands for; a typed factor is stored negated.
double PenetrometerFactor(double code)
{
    // The sign is tested first because a typed factor shares the column with the codes: -3.5 is
    // the factor 3.5, while 1 is a code that gives 3. Code 0 and any unlisted code give 2.
    if (code < 0.0)
        return -code;
    if (code == 1.0)
        return 3.0;
    if (code == 2.0)
        return 4.5;
    return 2.0;
}

} // namespace

SoundingExtensionFields SoundingExtensionFieldsFromDeepest(const CValPressio& sounding, SoundingExtensionMode mode)
{
    using M = SoundingExtensionMode;
    SoundingExtensionFields f;
    // An empty sounding gives -1 here, and the fields then keep their zero defaults.
    const int last = sounding.Count() - 1;
    if (last < 0)
        return f;
    const auto value = [&](int column) { return sounding.GetValueAtPoint(last, column); };
    // While the uniform alpha applies it replaces the point's own value 3, which
    // AddSoundingExtension stores as 0 in that case. The piles use column 3 for something else and
    // ignore this.
    const double alpha = sounding.bValeurUniforme ? sounding.dValeurUniforme : value(3);
    f.first = value(1);
    switch (mode) {
    case M::ShallowPressio:
        f.second = value(2);
        f.third = alpha;
        break;
    case M::ShallowPenetro:
        f.third = PenetrometerFactor(value(2));
        break;
    case M::PilePressio:
        f.second = value(2);
        f.formation = StoredCode(value(3));
        break;
    case M::PilePenetro:
        f.formation = StoredCode(value(2));
        f.third = value(3);
        break;
    case M::StoneColumns:
        f.second = value(2);
        f.third = alpha;
        f.unitWeight = value(4);
        f.fifth = value(6);
        break;
    case M::ShallowOneValue:
    case M::None:
        break;
    }
    return f;
}

int AddSoundingExtension(CValPressio& sounding, SoundingExtensionMode mode, double requiredDepth,
                         const SoundingExtensionFields& fields)
{
    using M = SoundingExtensionMode;
    const int last = sounding.Count() - 1;
    if (mode == M::None || last < 0)
        return 0;
    const auto r = [](double x) { return RoundToDecimals(x, 4); };
    const double alpha = sounding.bValeurUniforme ? 0.0 : r(fields.third);
    const double formation = static_cast<double>(fields.formation);
    // Entry k of v is column k + 1 of the point, so v[5] is the value read back as column 6.
    // Columns that a mode does not fill stay 0, except the sixth, which is 1.
    double v[6] = {r(fields.first), 0.0, 0.0, 0.0, 0.0, 1.0};
    switch (mode) {
    case M::ShallowPressio:
        v[1] = r(fields.second);
        v[2] = alpha;
        break;
    case M::ShallowPenetro:
        // Stored negated so that PenetrometerFactor reads it back as a factor: a field of 3
        // becomes -3, not the code 3. The deepest point's code is thus replaced by its factor in
        // the new points.
        v[1] = -r(fields.third);
        break;
    case M::PilePressio:
        v[1] = r(fields.second);
        v[2] = formation;
        break;
    case M::PilePenetro:
        v[1] = formation;
        v[2] = r(fields.third);
        break;
    case M::StoneColumns:
        v[1] = r(fields.second);
        v[2] = alpha;
        v[3] = r(fields.unitWeight);
        // Column 5 has no field in the extension, so the new points repeat that of the deepest
        // point.
        v[4] = sounding.GetValueAtPoint(last, 5);
        v[5] = r(fields.fifth);
        break;
    case M::ShallowOneValue:
    case M::None:
        break;
    }
    int added = 0;
    // Both depths are computed before the first point is added, so the new point does not alter
    // them. A deepest point at 8 m and a required depth of 12 m give 8.01 and 12.01. A point that
    // is refused is not counted, which keeps the result usable as the number of table entries to
    // add.
    for (const double depth : {sounding.vProfondeur.back() + 0.01, requiredDepth + 0.01})
        if (sounding.AddPoint(r(depth), v[0], v[1], v[2], v[3], v[4], v[5], true) == CValPressio::kAdded)
            ++added;
    return added;
}

std::vector<int> SoundingExtensionProbabilisticTables(SoundingExtensionMode mode, int testKind)
{
    using M = SoundingExtensionMode;
    using T = CStockApprProba;
    switch (mode) {
    case M::ShallowPressio: return {T::TAB_PRESSIO_PL, T::TAB_PRESSIO_E, T::TAB_PRESSIO_ALPHA};
    case M::ShallowPenetro: return {T::TAB_PENETRO_1, T::TAB_PENETRO_2};
    case M::ShallowOneValue: return {testKind == 2 ? T::TAB_SPT : T::TAB_PENEDYN};
    case M::PilePressio: return {T::TAB_PRESSIO_PROF_PL, T::TAB_PRESSIO_PROF_E};
    case M::PilePenetro: return {T::TAB_PENETRO_PROF_1, T::TAB_PENETRO_PROF_2};
    case M::StoneColumns: return {T::TAB_COLBAL_PL, T::TAB_COLBAL_E, T::TAB_COLBAL_ALPHA, T::TAB_COLBAL_REM};
    case M::None: break;
    }
    return {};
}

void ExtendProbabilisticTables(CStockApprProba& store, SoundingExtensionMode mode, int testKind, int sounding,
                               int added)
{
    const auto extend = [added](std::vector<double>& list) {
        // Two points added to a list 0.1, 0.2 give 0.1, 0.2, 0.2, 0.2. An empty list has no last
        // entry to copy.
        for (int k = 0; k < added && !list.empty(); ++k)
            list.push_back(list.back());
    };
    for (const int table : SoundingExtensionProbabilisticTables(mode, testKind)) {
        std::vector<std::vector<double>>& lists = store.vvTables[static_cast<std::size_t>(table)];
        if (sounding >= 0 && static_cast<std::size_t>(sounding) < lists.size())
            extend(lists[static_cast<std::size_t>(sounding)]);
    }
    // This list is not split by sounding, so it is extended directly, apart from the index check
    // above.
    if (mode == SoundingExtensionMode::StoneColumns)
        extend(store.vValeurs3);
}
