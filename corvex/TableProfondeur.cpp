/*
 * Edits and samples a table of soil values held as rows sorted by depth. A new interval that
 * overlaps rows is cut into pieces at their boundaries, while the rows it touches are trimmed or
 * marked for removal in a scratch copy; pieces and remaining rows are then joined in depth order
 * and written back only if they fit. Lookup relies on that order, reading each row with its
 * neighbour to handle gaps and contacts, and station sampling calls it once per depth. InsertAt
 * and AppendRow do not check the order, so their callers must keep it.
 */
#include "corvex/TableProfondeur.h"

#include <cassert>
#include <cmath>
#include <limits>

namespace corvex {

namespace {

// Filled by position in ValuesOf and in the lambdas of AddInterval, so the field order must stay
// y, kh, pu.
struct Values {
    double y = 0.0, kh = 0.0, pu = 0.0;
};

Values ValuesOf(const DepthRow& r) { return {r.SoilDisplacement, r.ReactionModulus, r.UltimatePressure}; }

DepthRow MakeRow(double from, double to, const Values& v) { return {from, to, v.y, v.kh, v.pu}; }

void SetValues(DepthRow& r, const Values& v)
{
    r.SoilDisplacement = v.y;
    r.ReactionModulus = v.kh;
    r.UltimatePressure = v.pu;
}

// A fixed-capacity list of rows, for the pieces of a new interval and the rebuilt table.
struct RowList {
    std::array<DepthRow, CTableProfondeur::kCapacity> rows{};
    int count = 0;
    bool overflow = false;
    // A row that does not fit is dropped and only the flag tells, so callers must test overflow
    // before using the list.
    void Push(const DepthRow& r)
    {
        if (count >= CTableProfondeur::kCapacity) {
            overflow = true;
            return;
        }
        rows[static_cast<std::size_t>(count++)] = r;
    }
    // Needs at least one row; AddInterval pushes the whole new interval before it calls this.
    DepthRow& Last() { return rows[static_cast<std::size_t>(count - 1)]; }
};

}  // namespace

// Example: over rows 0-10 and 20-30, the interval 5-25 gives the pieces 5-10 (merged with the
// first row), 10-20 (given values only) and 20-25 (merged with the second). The old rows shrink to
// 0-5 and 25-30, so the table ends with five rows.
int CTableProfondeur::AddInterval(double a, double b, double yv, double khv, double puv, bool givenY, bool givenKh,
                                  bool givenPu)
{
    if (a > b)
        return -1;
    const Values given{givenY ? yv : 0.0, givenKh ? khv : 0.0, givenPu ? puv : 0.0};
    auto merged = [&](const DepthRow& r) {
        return Values{givenY ? yv : r.SoilDisplacement, givenKh ? khv : r.ReactionModulus,
                      givenPu ? puv : r.UltimatePressure};
    };

    if (count_ == 0) {
        rows_[0] = MakeRow(a, b, given);
        count_ = 1;
        return 0;
    }
    DepthRow& first = rows_[0];
    DepthRow& last = rows_[static_cast<std::size_t>(count_ - 1)];
    if (a >= last.DepthTo || b <= first.DepthFrom) {
        // At or beyond an end of the table: a point entered again at the same depth as the
        // first or last row updates it in place.
        if (a == first.DepthFrom && b == first.DepthTo) {
            SetValues(first, merged(first));
            return 0;
        }
        if (a == last.DepthFrom && b == last.DepthTo) {
            SetValues(last, merged(last));
            return 0;
        }
        // Tested after the in-place updates, so a full table can still take new values for an end
        // row matched exactly.
        if (count_ >= kCapacity)
            return kFull;
        return InsertAt(b <= first.DepthFrom ? 0 : count_, MakeRow(a, b, given));
    }

    // Laid over the rows: the pieces of [a, b], cut where the rows begin and end.
    static thread_local RowList pieces;
    static thread_local RowList rebuilt;
    // The lists are static and keep the previous call's contents, hence the resets here and below.
    pieces.count = 0;
    pieces.overflow = false;
    pieces.Push(MakeRow(a, b, given));

    std::array<DepthRow, kCapacity>& rows = rows_;
    std::array<bool, kCapacity> marked{};
    int startRow = -1, endRow = -1;
    bool startsAtTop = false, endsAtBottom = false;
    const double inf = std::numeric_limits<double>::infinity();
    // Changes go to this copy: the neighbour limits read in the loop stay the original ones, and a
    // failure leaves the table untouched.
    std::array<DepthRow, kCapacity> work = rows;  // rows as changed by the visit

    for (int i = 0; i < count_; ++i) {
        const double f = rows[static_cast<std::size_t>(i)].DepthFrom;
        const double t = rows[static_cast<std::size_t>(i)].DepthTo;
        const double previousBottom = i > 0 ? rows[static_cast<std::size_t>(i - 1)].DepthTo : -inf;
        const double nextTop = i + 1 < count_ ? rows[static_cast<std::size_t>(i + 1)].DepthFrom : inf;

        // The interval starts at this row in three cases: a lies in the gap above and b reaches
        // into the row, a lies inside the row, or the whole interval fits in the gap below it.
        if ((previousBottom <= a && a < f && b > f) || (f <= a && a < t) || (a >= t && b <= nextTop)) {
            startRow = i;
            startsAtTop = a <= f;
        }
        // Likewise for the end: b lies in the gap below, b lies within the row or at its bottom,
        // or the whole interval fits in the gap above.
        if ((t < b && b < nextTop && a < t) || (f < b && b <= t) || (b <= f && a >= previousBottom)) {
            endRow = i;
            endsAtBottom = b >= t;
        }
        if (startRow >= 0 && i >= startRow && (endRow < 0 || endRow == i)) {
            const DepthRow& row = rows[static_cast<std::size_t>(i)];
            const Values over = merged(row);
            bool cut = false;
            // The last piece is the part not yet laid. If this row's top cuts it, the part above
            // stays in the gap with the given values and the rest is merged with the row.
            if (pieces.Last().DepthFrom < f && f < pieces.Last().DepthTo) {
                const DepthRow current = pieces.Last();
                pieces.Last().DepthTo = f;
                pieces.Push(MakeRow(f, current.DepthTo, over));
                cut = true;
            }
            if (pieces.Last().DepthFrom < t && t < pieces.Last().DepthTo) {
                // Copied first, because the next line overwrites the bottom that the remainder
                // still needs.
                const DepthRow current = pieces.Last();
                pieces.Last().DepthTo = t;
                SetValues(pieces.Last(), over);
                pieces.Push(MakeRow(t, current.DepthTo, given));
                cut = true;
            }
            if (!cut && pieces.Last().DepthFrom > f && pieces.Last().DepthTo < t) {
                // The new interval lies inside the row: the row's lower part keeps its values.
                SetValues(pieces.Last(), over);
                pieces.Push(MakeRow(b, t, ValuesOf(row)));
            } else if (pieces.Last().DepthTo == t || pieces.Last().DepthFrom == f) {
                SetValues(pieces.Last(), over);
            }
            DepthRow& changed = work[static_cast<std::size_t>(i)];
            // The starting row keeps its part above a, the ending row its part below b, and a row
            // wholly covered is dropped because the pieces replace it. The tests a < t and b > f
            // leave alone a row that merely borders the gap holding the interval.
            if (i == startRow && !startsAtTop && a < t)
                changed.DepthTo = a;
            else if (i == endRow && !endsAtBottom && b > f)
                changed.DepthFrom = b;
            else if (f >= a && t <= b)
                marked[static_cast<std::size_t>(i)] = true;
        }
        if (endRow == i)
            break;
    }
    if (pieces.overflow)
        return kFull;
    if (startRow < 0)
        return 0;  // cannot happen with an overlapping interval; nothing to lay

    rebuilt.count = 0;
    rebuilt.overflow = false;
    int insertAt = -1;
    // The pieces go before the starting row when a is at or above its top, otherwise after what
    // remains of it.
    for (int i = 0; i < count_; ++i) {
        if (i == startRow && startsAtTop)
            insertAt = rebuilt.count;
        if (!marked[static_cast<std::size_t>(i)])
            rebuilt.Push(work[static_cast<std::size_t>(i)]);
        if (i == startRow && !startsAtTop)
            insertAt = rebuilt.count;
    }
    static thread_local RowList ordered;
    ordered.count = 0;
    ordered.overflow = false;
    for (int i = 0; i < rebuilt.count; ++i) {
        if (i == insertAt)
            for (int p = 0; p < pieces.count; ++p)
                ordered.Push(pieces.rows[static_cast<std::size_t>(p)]);
        ordered.Push(rebuilt.rows[static_cast<std::size_t>(i)]);
    }
    // The loop above never reaches this position: with the single row 0-10 and the interval 5-10,
    // the piece follows the last kept row.
    if (insertAt == rebuilt.count)
        for (int p = 0; p < pieces.count; ++p)
            ordered.Push(pieces.rows[static_cast<std::size_t>(p)]);
    // Dropping marked rows cannot overflow rebuilt, but adding the pieces can overflow this list;
    // the table is written only after this test.
    if (ordered.overflow)
        return kFull;
    for (int i = 0; i < ordered.count; ++i)
        rows_[static_cast<std::size_t>(i)] = ordered.rows[static_cast<std::size_t>(i)];
    count_ = ordered.count;
    return 0;
}

// The neighbours are not stretched: removing an inner row can leave a gap, across which
// ValuesAtDepth interpolates.
int CTableProfondeur::RemoveAt(int index)
{
    if (index < 0 || index >= count_)
        return -1;
    for (int i = index; i + 1 < count_; ++i)
        rows_[static_cast<std::size_t>(i)] = rows_[static_cast<std::size_t>(i + 1)];
    --count_;
    return 0;
}

int CTableProfondeur::InsertAt(int index, const DepthRow& row)
{
    if (index < 0 || index > count_)
        return -1;
    if (count_ >= kCapacity)
        return kFull;
    // Runs from the end downwards so that no row is overwritten before it has been moved.
    for (int i = count_; i > index; --i)
        rows_[static_cast<std::size_t>(i)] = rows_[static_cast<std::size_t>(i - 1)];
    rows_[static_cast<std::size_t>(index)] = row;
    ++count_;
    return 0;
}

void CTableProfondeur::CopyFrom(const CTableProfondeur& other)
{
    count_ = other.count_;
    for (int i = 0; i < count_; ++i)
        rows_[static_cast<std::size_t>(i)] = other.rows_[static_cast<std::size_t>(i)];
}

bool CTableProfondeur::AppendRow(const DepthRow& row)
{
    if (count_ >= kCapacity)
        return false;
    rows_[static_cast<std::size_t>(count_++)] = row;
    return true;
}

// The outputs are zeroed first, so a depth outside the table, or an empty table, yields zeros
// rather than the caller's old values.
int CTableProfondeur::ValuesAtDepth(double z, double& y, double& kh, double& pu) const
{
    y = kh = pu = 0.0;
    if (count_ == 0)
        return 0;
    const DepthRow& first = rows_[0];
    const DepthRow& last = rows_[static_cast<std::size_t>(count_ - 1)];
    if (z == first.DepthFrom) {
        y = first.SoilDisplacement, kh = first.ReactionModulus, pu = first.UltimatePressure;
        return 0;
    }
    if (z == last.DepthTo) {
        y = last.SoilDisplacement, kh = last.ReactionModulus, pu = last.UltimatePressure;
        return 0;
    }
    if (z < first.DepthFrom || z > last.DepthTo)
        return 0;
    for (int i = 0; i < count_; ++i) {
        const DepthRow& r = rows_[static_cast<std::size_t>(i)];
        const bool isLast = i + 1 == count_;
        // For the last row this closes the gap test below, so the zero values in next are never
        // interpolated.
        const double nextTop = isLast ? r.DepthTo : rows_[static_cast<std::size_t>(i + 1)].DepthFrom;
        const Values own = ValuesOf(r);
        const Values next = isLast ? Values{} : ValuesOf(rows_[static_cast<std::size_t>(i + 1)]);
        if (r.DepthFrom < z && z < r.DepthTo) {
            y = own.y, kh = own.kh, pu = own.pu;
            break;
        }
        // Example: rows 0-10 with y = 1 and 20-30 with y = 5, at z = 15: s = (15 - 20) / (20 - 0)
        // = -0.25, so y = 5 + 4 * -0.25 = 4. In sorted rows the divisor is positive, since nextTop
        // lies below this row's bottom. There is no break, so a point row at nextTop can still set
        // the result on the next pass.
        if (z >= r.DepthTo && z <= nextTop && nextTop != r.DepthTo) {
            // The line runs from the top of this row to the top of the next one.
            const double s = (z - nextTop) / (nextTop - r.DepthFrom);
            y = next.y + (next.y - own.y) * s;
            kh = next.kh + (next.kh - own.kh) * s;
            pu = next.pu + (next.pu - own.pu) * s;
        } else if (z == r.DepthTo && z == nextTop) {
            y = (own.y + next.y) / 2.0;
            kh = (own.kh + next.kh) / 2.0;
            pu = (own.pu + next.pu) / 2.0;
        }
    }
    return 0;
}

int CTableProfondeur::SampleStations(double length, float dz, std::span<float> depth, std::span<float> kh,
                                     std::span<float> pu, std::span<float> y) const
{
    const double step = static_cast<double>(dz);
    // Written as negations so that NaN is refused too.
    if (!(step > 0.0) || !(length >= 0.0))
        return -1;
    const double intervals = std::trunc(length / step);
    // Tested before the conversion to int below, which a huge quotient would overflow.
    if (intervals > 1000.0)
        return -1;
    int k = 0;
    // Each depth is k * step rather than a running sum, so rounding does not build up. Length 1000
    // with dz 10 gives k = 0 to 100, which is 101 stations.
    for (; static_cast<double>(k) * step <= length && k <= static_cast<int>(intervals) + 1; ++k) {
        const auto at = static_cast<std::size_t>(k);
        // The shortest array ends the sampling, and the returned count then covers only the
        // stations written.
        if (at >= depth.size() || at >= kh.size() || at >= pu.size() || at >= y.size())
            break;
        const double z = static_cast<double>(k) * step;
        double vy = 0.0, vkh = 0.0, vpu = 0.0;
        ValuesAtDepth(z, vy, vkh, vpu);
        depth[at] = static_cast<float>(z);
        kh[at] = static_cast<float>(vkh);
        pu[at] = static_cast<float>(vpu);
        y[at] = static_cast<float>(vy);
    }
    return k;
}

}  // namespace corvex
