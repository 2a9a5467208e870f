#include "tarvane/model/ValPressio.h"

#include <algorithm>
#include <cmath>

#include "tarvane/model/DepthCodes.h"

// The columns grow with the points: soundings are copied into every working copy and into each result
// record of a series, so an empty or short sounding must stay small.
CValPressio::CValPressio()
{
    Clear();
}

CValPressio::CValPressio(const CValPressio& other)
{
    *this = other;
}

CValPressio& CValPressio::operator=(const CValPressio& other)
{
    if (&other == this)
        return *this;
    vProfondeur = other.vProfondeur;
    vValeur1 = other.vValeur1;
    vValeur2 = other.vValeur2;
    vValeur3 = other.vValeur3;
    vValeur4 = other.vValeur4;
    vValeur5 = other.vValeur5;
    vValeur6 = other.vValeur6;
    vbAjoute = other.vbAjoute;
    bValeurUniforme = other.bValeurUniforme;
    dValeurUniforme = other.dValeurUniforme;
    dSecondeValeur = other.dSecondeValeur;
    nNbPoints = other.nNbPoints;
    sNom = other.sNom;
    return *this;
}

PointValues* CValPressio::Column(int column)
{
    switch (column) {
    case 1: return &vValeur1;
    case 2: return &vValeur2;
    case 3: return &vValeur3;
    case 4: return &vValeur4;
    case 5: return &vValeur5;
    case 6: return &vValeur6;
    default: return nullptr;
    }
}

const PointValues* CValPressio::Column(int column) const
{
    return const_cast<CValPressio*>(this)->Column(column);
}

int CValPressio::Count() const
{
    const size_t n = std::min({vbAjoute.size(), vProfondeur.size(), vValeur1.size(), vValeur2.size(), vValeur3.size(),
                               vValeur4.size(), vValeur5.size(), vValeur6.size()});
    return std::clamp(nNbPoints, 0, static_cast<int>(std::min<size_t>(n, kMaxPoints)));
}

void CValPressio::Repair()
{
    nNbPoints = Count();
    vProfondeur.resize(static_cast<size_t>(nNbPoints));
    for (PointValues* v : {&vValeur1, &vValeur2, &vValeur3, &vValeur4, &vValeur5, &vValeur6})
        v->resize(static_cast<size_t>(nNbPoints));
    vbAjoute.resize(static_cast<size_t>(nNbPoints));
}

int CValPressio::AddPoint(double depth, double v1, double v2, double v3, double v4, double v5, double v6, bool added)
{
    Repair();
    if (nNbPoints >= kMaxPoints)
        return kFull;
    for (int i = 0; i < nNbPoints; ++i)
        if (vProfondeur[i] == depth)
            return kDepthExists;
    vProfondeur.push_back(depth);
    vValeur1.push_back(v1);
    vValeur2.push_back(v2);
    vValeur3.push_back(v3);
    vValeur4.push_back(v4);
    vValeur5.push_back(v5);
    vValeur6.push_back(v6);
    vbAjoute.push_back(added);
    ++nNbPoints;
    SortByDepth();
    return kAdded;
}

int CValPressio::AddPoint3(double depth, double v1, double v2, double v3)
{
    return AddPoint(depth, v1, v2, v3, 0.0, 0.0, 1.0, false);
}

int CValPressio::AddPoint4(double depth, double v1, double v2, double v3, double v4)
{
    return AddPoint(depth, v1, v2, v3, v4, 0.0, 1.0, false);
}

int CValPressio::AddPoint5(double depth, double v1, double v2, double v3, double v4, double v5)
{
    return AddPoint(depth, v1, v2, v3, v4, v5, 1.0, false);
}

int CValPressio::AddPoint6(double depth, double v1, double v2, double v3, double v4, double v5, double v6)
{
    return AddPoint(depth, v1, v2, v3, v4, v5, v6, false);
}

int CValPressio::AddPoint3Flag(double depth, double v1, double v2, double v3, bool added)
{
    return AddPoint(depth, v1, v2, v3, 0.0, 0.0, 1.0, added);
}

int CValPressio::AddPoint4Flag(double depth, double v1, double v2, double v3, double v4, bool added)
{
    return AddPoint(depth, v1, v2, v3, v4, 0.0, 1.0, added);
}

int CValPressio::AddPoint5Flag(double depth, double v1, double v2, double v3, double v4, double v5, bool added)
{
    return AddPoint(depth, v1, v2, v3, v4, v5, 1.0, added);
}

double CValPressio::GetValueAtPoint(int index, int column) const
{
    const int n = Count();
    const PointValues* v = Column(column);
    if (!v || index < 0 || index >= n)
        return -1.0;
    return (*v)[index];
}

namespace {

// Where a depth stands in a sounding: above its first point, below its last, between points lo and hi
// (the last point not below the depth and the one after it), or in a sounding without points.
struct DepthBracket {
    enum { Empty, Above, Below, Between } where = Empty;
    int lo = 0;
    int hi = 0;
};

DepthBracket BracketDepth(const std::vector<double>& z, int n, double depth)
{
    if (n <= 0)
        return {};
    if (depth > z[static_cast<size_t>(n - 1)])
        return {DepthBracket::Below};
    if (depth <= z[0])
        return {DepthBracket::Above};
    // Found by halving (the depths increase): a footing on a long cone record asks thousands of times
    // per calculation.
    const auto first = z.begin();
    const int i = static_cast<int>(std::upper_bound(first + 1, first + n, depth) - first) - 1;
    return {DepthBracket::Between, std::min(i, n - 1), std::min(i + 1, n - 1)};
}

// The value of `column` at `depth` standing at `b` in the sounding, as GetValueAtDepth gives it.
double ValueInBracket(const CValPressio& s, double depth, int column, const DepthBracket& b)
{
    switch (b.where) {
    case DepthBracket::Empty: return -1.0; // never asked by the run: a sounding without a point is refused before any computation
    case DepthBracket::Below: return -1.0;
    case DepthBracket::Above: return s.GetValueAtPoint(0, column);
    default: break;
    }
    const double span = s.vProfondeur[b.hi] - s.vProfondeur[b.lo];
    const PointValues* v = s.Column(column);
    if (v == nullptr)
        return -1.0;
    const double vlo = (*v)[static_cast<size_t>(b.lo)];
    if (span == 0.0)
        return vlo;
    const double vhi = (*v)[static_cast<size_t>(b.hi)];
    return vlo + (vhi - vlo) * (depth - s.vProfondeur[b.lo]) / span;
}

} // namespace

double CValPressio::GetValueAtDepth(double depth, int column) const
{
    if (column == 3 && bValeurUniforme)
        return dValeurUniforme;
    return ValueInBracket(*this, depth, column, BracketDepth(vProfondeur, Count(), depth));
}

std::pair<double, double> CValPressio::GetValuesAtDepth(double depth, int column1, int column2) const
{
    const DepthBracket b = BracketDepth(vProfondeur, Count(), depth);
    const auto value = [&](int column) {
        return column == 3 && bValeurUniforme ? dValeurUniforme : ValueInBracket(*this, depth, column, b);
    };
    const double first = value(column1);
    return {first, value(column2)};
}

double CValPressio::GetMinValueBetweenDepths(double top, double bottom, int column) const
{
    const int n = Count();
    double result = std::min(GetValueAtDepth(bottom, column), GetValueAtDepth(top, column));
    for (int i = 0; i < n && vProfondeur[i] < bottom; ++i)
        if (vProfondeur[i] > top)
            result = std::min(result, GetValueAtPoint(i, column));
    return result;
}

void CValPressio::ReplaceValuesBetweenDepths(double top, double bottom, double v1, double v2, double v3, double v4,
                                             double v5, double v6, CValPressio& target) const
{
    const int n = Count();
    constexpr double step = 0.001; // new values start, and old ones resume, 1 mm past a point on a bound
    target.Clear();
    target.bValeurUniforme = bValeurUniforme;
    target.dValeurUniforme = dValeurUniforme;
    // The points interpolated at a bound carry the points' own values: column 3 of a point is never the
    // uniform value the depth queries answer for the whole sounding.
    CValPressio ownValues(*this);
    ownValues.bValeurUniforme = false;
    // Appended in one pass: the points go in as AddPoint would put them, in linear time.
    CValPressioAppender points(target);
    auto addUnchanged = [&](int i) {
        points.AddPoint(vProfondeur[i], vValeur1[i], vValeur2[i], vValeur3[i], vValeur4[i], vValeur5[i],
                        vValeur6[i], vbAjoute[i]);
    };
    // An empty interval (a platform of 0 m) replaces nothing: the rule of a point on the top would
    // otherwise start the new values 1 mm below it and carry them down to the next point.
    if (!(bottom > top)) {
        for (int i = 0; i < n; ++i)
            addUnchanged(i);
        return;
    }
    if (n <= 0) {
        points.AddPoint(top, v1, v2, v3, v4, v5, v6, false);
        points.AddPoint(bottom, v1, v2, v3, v4, v5, v6, false);
        return;
    }
    if (vProfondeur[0] > top)
        points.AddPoint(top, v1, v2, v3, v4, v5, v6, false);
    if (vProfondeur[0] > bottom)
        points.AddPoint(bottom, v1, v2, v3, v4, v5, v6, false);

    auto addOldValuesAt = [&](double at, double valuesDepth, bool flag) {
        points.AddPoint(at, ownValues.GetValueAtDepth(valuesDepth, 1), ownValues.GetValueAtDepth(valuesDepth, 2),
                        ownValues.GetValueAtDepth(valuesDepth, 3), ownValues.GetValueAtDepth(valuesDepth, 4),
                        ownValues.GetValueAtDepth(valuesDepth, 5), ownValues.GetValueAtDepth(valuesDepth, 6), flag);
    };

    for (int i = 0; i < n; ++i) {
        const double d = vProfondeur[i];
        // A point on the top keeps its values and the new ones start 1 mm below it, inside the interval.
        // An interval thinner than that step puts the point near its bottom too; the rules of a point on
        // the bottom then place it, so that the new values never run on below the bottom.
        if (std::fabs(d - top) < step && d + step <= bottom) {
            addUnchanged(i);
            points.AddPoint(d + step, v1, v2, v3, v4, v5, v6, false);
        } else if (std::fabs(d - bottom) < step && d <= top) {
            // A point at or above the top of an interval thinner than the step keeps its values above the
            // interval; below it the sounding's own values resume 1 mm under the bottom, as for a bottom
            // between two points.
            addUnchanged(i);
            points.AddPoint(top, v1, v2, v3, v4, v5, v6, false);
            points.AddPoint(bottom, v1, v2, v3, v4, v5, v6, false);
            if (i < n - 1)
                addOldValuesAt(bottom + step, bottom, vbAjoute[i + 1]);
        } else if (std::fabs(d - bottom) < step) {
            points.AddPoint(bottom, v1, v2, v3, v4, v5, v6, false);
            points.AddPoint(bottom + step, vValeur1[i], vValeur2[i], vValeur3[i], vValeur4[i], vValeur5[i],
                            vValeur6[i], vbAjoute[i]);
        } else if (i < n - 1 && vProfondeur[i] < top && top < vProfondeur[i + 1]) {
            addUnchanged(i);
            addOldValuesAt(top - step, top, vbAjoute[i + 1]);
            points.AddPoint(top, v1, v2, v3, v4, v5, v6, false);
        } else if (i > 0 && vProfondeur[i - 1] < bottom && bottom < vProfondeur[i]) {
            points.AddPoint(bottom, v1, v2, v3, v4, v5, v6, false);
            addOldValuesAt(bottom + step, bottom, vbAjoute[i]);
            addUnchanged(i);
        } else if (d < top || d > bottom) {
            addUnchanged(i);
        }
    }
}

bool CValPressio::HasDuplicateDepths() const
{
    // Sorted, equal depths sit side by side (0 and -0 among them); a depth that is not a number
    // equals none.
    const int n = Count();
    std::vector<double> depths;
    depths.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        if (!std::isnan(vProfondeur[static_cast<std::size_t>(i)]))
            depths.push_back(vProfondeur[static_cast<std::size_t>(i)]);
    std::sort(depths.begin(), depths.end());
    return std::adjacent_find(depths.begin(), depths.end()) != depths.end();
}

void CValPressio::Clear()
{
    vProfondeur.clear();
    for (PointValues* v : {&vValeur1, &vValeur2, &vValeur3, &vValeur4, &vValeur5, &vValeur6})
        v->clear();
    vbAjoute.clear();
    nNbPoints = 0;
    bValeurUniforme = true;
    dValeurUniforme = 0.0;
    dSecondeValeur = 0.0;
    sNom.clear();
}

void CValPressio::SortByDepth()
{
    Repair();
    // Insertion sort: after an addition only the last point is out of place.
    for (int i = 0; i < nNbPoints; ++i) {
        const double d = vProfondeur[i];
        const double a = vValeur1[i], b = vValeur2[i], c = vValeur3[i], e = vValeur4[i], f = vValeur5[i],
                     g = vValeur6[i];
        const bool flag = vbAjoute[i];
        int j = i;
        for (; j >= 1 && vProfondeur[j - 1] > d; --j) {
            vProfondeur[j] = vProfondeur[j - 1];
            vValeur1[j] = vValeur1[j - 1];
            vValeur2[j] = vValeur2[j - 1];
            vValeur3[j] = vValeur3[j - 1];
            vValeur4[j] = vValeur4[j - 1];
            vValeur5[j] = vValeur5[j - 1];
            vValeur6[j] = vValeur6[j - 1];
            vbAjoute[j] = vbAjoute[j - 1];
        }
        vProfondeur[j] = d;
        vValeur1[j] = a;
        vValeur2[j] = b;
        vValeur3[j] = c;
        vValeur4[j] = e;
        vValeur5[j] = f;
        vValeur6[j] = g;
        vbAjoute[j] = flag;
    }
}

void CValPressio::DeletePoint(int index)
{
    Repair();
    if (index < 0 || index >= nNbPoints)
        return;
    vProfondeur.erase(vProfondeur.begin() + index);
    for (PointValues* v : {&vValeur1, &vValeur2, &vValeur3, &vValeur4, &vValeur5, &vValeur6})
        v->erase(v->Values().begin() + index);
    vbAjoute.erase(vbAjoute.begin() + index);
    --nNbPoints;
}

CValPressioCodeCursor::CValPressioCodeCursor(const CValPressio& sounding, int column)
    : depths_(sounding.vProfondeur), values_(sounding.Column(column)), n_(sounding.Count())
{
}

bool CValPressioCodeCursor::CodeAt(double z, int* pCode)
{
    if (n_ <= 0)
        return false;
    if (!walking_ || std::isnan(z) || std::isnan(last_)) {
        next_ = 1;
        sorted_ = true;
    } else if (!(z >= last_)) {
        // Up the sounding: over depths that increase, the scan from the top stops at the first point
        // below z, found by stepping back; over any other, it is scanned again.
        if (sorted_) {
            while (next_ > 1 && !(z >= depths_[static_cast<std::size_t>(next_ - 1)]))
                --next_;
        } else {
            next_ = 1;
            sorted_ = true;
        }
    }
    // Down the sounding: every point the last depth passed lies at or above this one too.
    while (next_ < n_ && z >= depths_[static_cast<std::size_t>(next_)]) {
        if (next_ > 1 && !(depths_[static_cast<std::size_t>(next_)] >= depths_[static_cast<std::size_t>(next_ - 1)]))
            sorted_ = false;
        ++next_;
    }
    last_ = z;
    walking_ = true;
    const double code = values_ != nullptr ? (*values_)[static_cast<std::size_t>(next_ - 1)] : -1.0;
    *pCode = StoredCode(code);
    return true;
}

CValPressioAppender::CValPressioAppender(CValPressio& sounding) : sounding_(sounding)
{
    sounding_.Repair();
    for (int i = 0; i < sounding_.nNbPoints; ++i) {
        const double d = sounding_.vProfondeur[static_cast<std::size_t>(i)];
        nan_ = nan_ || std::isnan(d);
        ordered_ = ordered_ && (i == 0 || sounding_.vProfondeur[static_cast<std::size_t>(i - 1)] < d);
    }
    if (!ordered_)
        HashDepths();
}

void CValPressioAppender::HashDepths()
{
    depths_.reserve(static_cast<std::size_t>(sounding_.nNbPoints) + 256);
    for (int i = 0; i < sounding_.nNbPoints; ++i)
        depths_.insert(sounding_.vProfondeur[static_cast<std::size_t>(i)]);
    hashed_ = true;
}

CValPressioAppender::~CValPressioAppender()
{
    try {
        Finish();
    } catch (...) {
        sounding_.SortByDepth(); // no memory for the quick sort: the plain one needs none
    }
}

int CValPressioAppender::AddPoint(double depth, double v1, double v2, double v3, double v4, double v5, double v6,
                                  bool added)
{
    CValPressio& s = sounding_;
    if (s.nNbPoints >= CValPressio::kMaxPoints)
        return CValPressio::kFull;
    // A depth below every one so far (a file's rows in order) cannot be there already; otherwise the
    // depths are looked up, hashed from the first point out of order on. Equal doubles only (0 and
    // -0 hash alike and compare equal; a NaN never matches).
    const bool below = s.nNbPoints == 0 || (ordered_ && s.vProfondeur.back() < depth);
    if (!below) {
        if (!hashed_)
            HashDepths();
        if (depths_.count(depth) != 0)
            return CValPressio::kDepthExists;
    }
    if (hashed_ && !std::isnan(depth))
        depths_.insert(depth);
    nan_ = nan_ || std::isnan(depth);
    ordered_ = ordered_ && below;
    s.vProfondeur.push_back(depth);
    s.vValeur1.push_back(v1);
    s.vValeur2.push_back(v2);
    s.vValeur3.push_back(v3);
    s.vValeur4.push_back(v4);
    s.vValeur5.push_back(v5);
    s.vValeur6.push_back(v6);
    s.vbAjoute.push_back(added);
    ++s.nNbPoints;
    pending_ = true;
    return CValPressio::kAdded;
}

void CValPressioAppender::Finish()
{
    if (!pending_)
        return;
    pending_ = false;
    if (ordered_)
        return;
    if (nan_) {
        sounding_.SortByDepth();
        return;
    }
    CValPressio& s = sounding_;
    const auto n = static_cast<std::size_t>(s.nNbPoints);
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&s](std::size_t a, std::size_t b) { return s.vProfondeur[a] < s.vProfondeur[b]; });
    std::vector<double> scratch(n);
    for (std::vector<double>* column : {&s.vProfondeur, &s.vValeur1.Values(), &s.vValeur2.Values(), &s.vValeur3.Values(),
                                        &s.vValeur4.Values(), &s.vValeur5.Values(), &s.vValeur6.Values()}) {
        for (std::size_t i = 0; i < n; ++i)
            scratch[i] = (*column)[order[i]];
        column->swap(scratch);
    }
    std::vector<bool> flags(n);
    for (std::size_t i = 0; i < n; ++i)
        flags[i] = s.vbAjoute[order[i]];
    s.vbAjoute.swap(flags);
    ordered_ = true;
}

// Defined here once rather than in every file that copies or destroys one.
CValPressio::~CValPressio() = default;
