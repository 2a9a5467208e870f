#include "brisquet/StationEditor.h"

#include <algorithm>
#include <cmath>

#include "engines/qesh/CurvePairs.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"

namespace brisquet {

const std::array<const char*, kEntryKinds> kEntryKindNames = {
    "Déformée (D)",          "Pente (S)",
    "Rigidité (F)",          "Force transversale (Q)",
    "Résistance du ressort (S)", "Moment transversal (T)",
    "Contrainte rotationnelle (R)", "Compression axiale (P)",
    "Courbe non linéaire Force/Ressort",
};

// "SAISIE DES DEFORMEES", "SAISIE DES PENTES", "SAISIE DES RIGIDITES", "SAISIE DES FORCES", "SAISIE DES RESSORTS",
// "SAISIE DES MOMENTS", "SAISIE DES CONTRAINTES", "SAISIE DES COMPRESSIONS", "SAISIE DES COURBES"
const std::array<int, kEntryKinds> kEntryKindCaptionTexts = {53570, 53571, 53572, 53573, 53574,
                                                             53575, 53576, 53577, 53578};

namespace {
constexpr int kBeamWidthPixels = StationEditor::kBeamRight - StationEditor::kBeamLeft;  // 582
constexpr int kListFullText = 53583;  // "La liste est pleine : %d lignes au plus."

// A label's number with its decimals; a value that they would show as zero (a deflection of 0.0004,
// a spring of 0.001) with three significant digits instead.
std::string LabelNumber(double value, int decimals)
{
    if (value == 0)  // -0 too (a value times a negative factor)
        value = 0;
    std::string text = platform::StringPrintf("%.*f", decimals, value);
    if (value != 0 && text.find_first_of("123456789") == std::string::npos)
        text = platform::StringPrintf("%.3g", value);
    return text;
}
}  // namespace

StationEditor::StationEditor(const WorkingCopy& copy, int step) : copy_(copy), step_(step)
{
    if (const ConstantsEntry* geometry = TableInForce(copy_.tables, step)) {
        n_ = std::max(0, Whole(geometry->IncrementCount));
        h_ = geometry->IncrementLength > 0 ? geometry->IncrementLength : 1;
        hasGeometry_ = n_ > 0;
        modulusMode_ = geometry->YoungModulus != 0 && geometry->BeamWidth != 0;
    }
    const int shown = std::max(1, n_ > kShownStations ? kShownStations : n_);
    pixelsPerLength_ = kBeamWidthPixels / (shown * h_);
    spacing_ = kBeamWidthPixels / shown;  // whole pixels, as the station numbers are laid out
}

int StationEditor::ScrollMax() const { return std::max(0, n_ - (kShownStations - 1)); }

void StationEditor::ScrollTo(int first) { first_ = std::clamp(first, 0, ScrollMax()); }

void StationEditor::PageLeft() { ScrollTo(first_ <= 14 ? 0 : first_ - 15); }

void StationEditor::PageRight() { ScrollTo(first_ >= n_ - 18 ? ScrollMax() : first_ + 14); }

double StationEditor::StationX(int station) const
{
    return (station - first_) * h_ * pixelsPerLength_ + kBeamLeft;
}

int StationEditor::StationAt(int x) const
{
    const int station = static_cast<int>(std::floor((x - kBeamLeft) / (h_ * pixelsPerLength_))) + first_;
    return std::clamp(station, 0, n_);
}

namespace {
bool InBand(int y) { return y > StationEditor::kBeamTop && y < StationEditor::kBeamBottom; }
}  // namespace

bool StationEditor::MouseDown(int x, int y)
{
    if (!hasGeometry_ || !InBand(y))
        return false;
    if (x >= 0 && x <= 15) {
        const int before = first_;
        LineLeft();
        return first_ != before;
    }
    if (x >= kAreaWidth - 15 && x <= kAreaWidth) {
        const int before = first_;
        LineRight();
        return first_ != before;
    }
    // A short beam ends at its last station's line: the few pixels after it pick that station.
    const int right = n_ < kShownStations ? kAreaWidth - 15 : kBeamRight;
    if (x > kBeamLeft && x < right) {
        selecting_ = true;
        selectionStart_ = underMouse_ = StationAt(x);
        selectionEnd_ = -1;
        return true;
    }
    return false;
}

bool StationEditor::MouseMove(int x, int y)
{
    if (!selecting_ || !InBand(y) || x <= kBeamLeft || x >= kAreaWidth - 15)
        return false;
    const int station = StationAt(x);
    if (station == underMouse_)
        return false;
    underMouse_ = station;
    return true;
}

std::optional<std::pair<int, int>> StationEditor::MouseUp(int x, int y)
{
    if (!selecting_ || !InBand(y)) {
        ClearSelection();
        return std::nullopt;
    }
    selecting_ = false;
    selectionEnd_ = StationAt(x);
    int a = std::min(selectionStart_, selectionEnd_), b = std::max(selectionStart_, selectionEnd_);
    if (kind_ == KindDeflection || kind_ == KindSlope)
        b = a;
    selectionStart_ = a;
    selectionEnd_ = b;
    return std::pair{a, b};
}

void StationEditor::ClearSelection()
{
    selecting_ = false;
    selectionStart_ = selectionEnd_ = underMouse_ = -1;
}

std::optional<std::size_t> StationEditor::Table3At(int station) const
{
    const auto& t3 = copy_.tables.Table3;
    for (std::size_t i = 0; i < t3.size(); ++i) {
        if (Whole(t3[i].Step) == step_ && Whole(t3[i].Station) == station)
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> StationEditor::RangeContaining(int kind, int a, int b) const
{
    const std::vector<RangeEntry>& list = ListOf(kind);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (Whole(list[i].Step) == step_ && Whole(list[i].FromStation) <= a && b <= Whole(list[i].ToStation))
            return i;
    }
    return std::nullopt;
}

namespace {
// The curves of a step in table order, as calcul-qesh pairs them (qesh::VisitCurvePairs), with their
// indices in table 5.
struct StepCurves {
    struct Visited {
        int from, to, ref;
    };
    std::vector<std::size_t> index;
    std::vector<Visited> curves;

    StepCurves(const std::vector<SupportCurveEntry>& table5, int step)
    {
        for (std::size_t i = 0; i < table5.size(); ++i) {
            if (Whole(table5[i].Step) == step) {
                index.push_back(i);
                curves.push_back({Whole(table5[i].FromStation), Whole(table5[i].ToStation), Whole(table5[i].Continued)});
            }
        }
    }
    // onPair(first, second, from, to): positions in `curves` of the pair and its stations.
    template <typename OnPair> void Pairs(OnPair onPair) const
    {
        std::vector<Visited> visited = curves;  // the visit rewrites the stations of a chain
        qesh::VisitCurvePairs(visited, onPair);
    }
};
}  // namespace

StationEditor::PickedCurves StationEditor::CurvesAt(int a, int b) const
{
    const StepCurves step(copy_.tables.Table5, step_);
    std::optional<std::size_t> own;
    for (std::size_t k = 0; k < step.curves.size() && !own; ++k) {
        if (step.curves[k].from <= a && b <= step.curves[k].to)
            own = k;
    }
    PickedCurves picked;
    bool done = false;
    step.Pairs([&](std::size_t first, std::size_t second, int from, int to) {
        if (done)
            return;
        if (own) {
            if (*own != first && *own != second)
                return;
            picked.curve = step.index[*own];
            if (first != second) {
                picked.blended = step.index[*own == first ? second : first];
                picked.blendedFirst = *own == second;
            }
        } else if (first != second && from <= a && b <= to) {
            picked.curve = step.index[first];
            picked.blended = step.index[second];
        } else {
            return;
        }
        done = true;
        picked.spanFrom = from;
        picked.spanTo = to;
    });
    // A curve that no pair visits (the last one, marked to continue) is still the curve of its stations.
    if (own && !picked.curve)
        picked.curve = step.index[*own];
    return picked;
}

std::vector<std::pair<int, int>> StationEditor::CurveSpans() const
{
    const StepCurves step(copy_.tables.Table5, step_);
    std::vector<std::pair<int, int>> spans;
    for (const auto& c : step.curves)
        spans.emplace_back(c.from, c.to);
    step.Pairs([&](std::size_t first, std::size_t second, int from, int to) {
        if (first != second)
            spans.emplace_back(from, to);
    });
    return spans;
}

namespace {
CurvePoints PointsOf(const SupportCurveEntry& c)
{
    CurvePoints p;
    p.from = Whole(c.FromStation);
    p.to = Whole(c.ToStation);
    p.points = std::clamp(Whole(c.PointCount), 0, kMaxCurvePoints);
    p.symmetric = Whole(c.Symmetric) != 0;
    p.q = c.CurveQ;
    p.w = c.CurveW;
    return p;
}
}  // namespace

void StationEditor::RemoveCurve(std::size_t i)
{
    auto& t5 = copy_.tables.Table5;
    if (i >= t5.size())
        return;
    // The curve before it in its step, blended with it (marked above 0): once it is gone, that curve
    // would be blended with the curve after the removed one (a chain passes on through it), or act
    // nowhere as the step's last curve, which nobody asked. It acts alone, as the dialog then shows
    // it, whatever the removed curve's own mark.
    for (std::size_t j = i; j-- > 0;) {
        if (Whole(t5[j].Step) != Whole(t5[i].Step))
            continue;
        if (Whole(t5[j].Continued) > 0)
            t5[j].Continued = 0;
        break;
    }
    t5.erase(t5.begin() + static_cast<std::ptrdiff_t>(i));
}

void StationEditor::UpdateCurve(std::size_t i, const CurvePoints& edit)
{
    SupportCurveEntry& c = copy_.tables.Table5[i];
    // The curve left as it was keeps its cards: its bases (-4.95E-02 and 1.000E-03 with points of
    // 0 500 1000 1000) and every field the dialog does not show.
    if (PointsOf(c) == edit && Whole(c.PointCount) == edit.points)
        return;
    // A changed curve keeps its bases where its points are still whole numbers of them (the deck
    // writer takes another base only for those that are not), so that no point loses a digit; and
    // its continuation mark: a curve of a blended pair stays blended with the other.
    c.FromStation = std::min(edit.from, edit.to);
    c.ToStation = std::max(edit.from, edit.to);
    c.PointCount = std::clamp(edit.points, 0, kMaxCurvePoints);
    c.Symmetric = edit.symmetric ? 1 : 0;
    c.Step = step_;
    c.CurveQ = edit.q;
    c.CurveW = edit.w;
}

ValueEdit StationEditor::ValueEditFor(int a, int b) const
{
    ValueEdit edit{kind_, a, b, 0, 0, false};
    if (kind_ == KindDeflection || kind_ == KindSlope) {
        edit.to = a;
        // A station without a deflection (or a slope) shows none: a 0 would be one, the station held there.
        edit.given = false;
        if (const auto i = Table3At(a)) {
            const SpecifiedDeflectionEntry& e = copy_.tables.Table3[*i];
            const bool deflection = kind_ == KindDeflection;
            edit.given = deflection ? SpecifiesDeflection(Whole(e.Case)) : SpecifiesSlope(Whole(e.Case));
            if (edit.given)
                edit.start = edit.end = deflection ? e.Deflection : e.Slope;
        }
    } else if (const auto i = RangeContaining(kind_, a, b)) {
        const RangeEntry& r = ListOf(kind_)[*i];
        edit = {kind_, Whole(r.FromStation), Whole(r.ToStation), r.StartValue, r.EndValue, false};
    }
    return edit;
}

CurveEdit StationEditor::CurveEditFor(int a, int b) const
{
    CurveEdit edit;
    edit.from = a;
    edit.to = b;
    const PickedCurves picked = CurvesAt(a, b);
    if (picked.curve)
        static_cast<CurvePoints&>(edit) = PointsOf(copy_.tables.Table5[*picked.curve]);
    if (picked.blended) {
        edit.blended = PointsOf(copy_.tables.Table5[*picked.blended]);
        edit.blendedFirst = picked.blendedFirst;
        edit.spanFrom = picked.spanFrom;
        edit.spanTo = picked.spanTo;
    }
    return edit;
}

double StationEditor::ValueAtStation(const RangeEntry& r, int station)
{
    const double span = r.ToStation - r.FromStation;
    if (span == 0)
        return r.StartValue;
    return r.StartValue + (r.EndValue - r.StartValue) * (station - r.FromStation) / span;
}

bool StationEditor::Store(const ValueEdit& edit, int pickedFrom, int pickedTo, std::string* message)
{
    auto full = [&] {
        *message = platform::FormatChecked(platform::LookUpMessageText(kListFullText), kMaxEntries);
        return false;
    };
    // The dialog closed with OK and left as it opened changes nothing, whatever the station and the kind.
    if (!edit.remove && edit.kind == kind_ && edit == ValueEditFor(pickedFrom, pickedTo))
        return true;
    if (edit.kind == KindDeflection || edit.kind == KindSlope) {
        const bool deflection = edit.kind == KindDeflection;
        auto& t3 = copy_.tables.Table3;
        const auto found = Table3At(pickedFrom);
        // A field left blank gives the station no value of that kind: the one it had goes.
        if (edit.remove || !edit.given) {
            if (!found)
                return true;
            SpecifiedDeflectionEntry& e = t3[*found];
            const int kind = Whole(e.Case);
            if (kind == 3) {
                e.Case = deflection ? 2 : 1;
                (deflection ? e.Deflection : e.Slope) = 0;
            } else if (deflection ? SpecifiesDeflection(kind) : SpecifiesSlope(kind)) {
                t3.erase(t3.begin() + static_cast<std::ptrdiff_t>(*found));
            }
            return true;
        }
        if (found) {
            SpecifiedDeflectionEntry& e = t3[*found];
            (deflection ? e.Deflection : e.Slope) = edit.start;
            if (!(deflection ? SpecifiesDeflection(Whole(e.Case)) : SpecifiesSlope(Whole(e.Case))))
                e.Case = 3;
            return true;
        }
        if (static_cast<int>(t3.size()) >= kMaxEntries)
            return full();
        t3.push_back({static_cast<double>(pickedFrom), deflection ? 1.0 : 2.0, deflection ? edit.start : 0.0,
                      deflection ? 0.0 : edit.start, static_cast<double>(step_)});
        return true;
    }

    std::vector<RangeEntry>& list = ListOf(edit.kind);
    const auto found = RangeContaining(edit.kind, pickedFrom, pickedTo);
    if (edit.remove) {
        if (found)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(*found));
        return true;
    }
    const int a = std::min(edit.from, edit.to), b = std::max(edit.from, edit.to);
    const RangeEntry added{static_cast<double>(a), edit.from <= edit.to ? edit.start : edit.end,
                           static_cast<double>(step_), static_cast<double>(b),
                           edit.from <= edit.to ? edit.end : edit.start};
    if (!found) {
        // A range of zeros adds nothing to what the engine computes (the editor does not even take
        // one from a deck's cards): the dialog opened on a range without one and left at its zeros
        // changes nothing.
        if (added.StartValue == 0 && added.EndValue == 0)
            return true;
        if (static_cast<int>(list.size()) >= kMaxEntries)
            return full();
        list.push_back(added);
        return true;
    }
    RangeEntry e = list[*found];
    const int from = Whole(e.FromStation), to = Whole(e.ToStation);
    // What stays of E keeps the values it had at its remaining stations.
    auto part = [&](int f, int t) {
        return RangeEntry{static_cast<double>(f), ValueAtStation(e, f), e.Step, static_cast<double>(t),
                          ValueAtStation(e, t)};
    };
    if (b < from || a > to) {
        if (static_cast<int>(list.size()) >= kMaxEntries)
            return full();
        list.push_back(added);
    } else if (a <= from && b >= to) {
        list[*found] = added;
    } else if (static_cast<int>(list.size()) + (a > from && b < to ? 2 : 1) > kMaxEntries) {
        return full();
    } else if (a <= from) {
        list[*found] = part(b + 1, to);
        list.push_back(added);
    } else if (b >= to) {
        list[*found] = part(from, a - 1);
        list.push_back(added);
    } else {
        list[*found] = part(b + 1, to);
        list.push_back(added);
        list.push_back(part(from, a - 1));
    }
    return true;
}

bool StationEditor::Store(const CurveEdit& edit, int pickedFrom, int pickedTo, std::string* message)
{
    auto& t5 = copy_.tables.Table5;
    // The dialog closed with OK and left as it opened changes nothing: a station without a curve gets
    // none (a curve of one point, which calcul-qesh refuses), a curve keeps its cards.
    if (!edit.remove && !edit.removeBlended && edit == CurveEditFor(pickedFrom, pickedTo))
        return true;
    const PickedCurves picked = CurvesAt(pickedFrom, pickedTo);
    if (edit.remove || edit.removeBlended) {
        if (const auto i = edit.remove ? picked.curve : picked.blended)
            RemoveCurve(*i);
        return true;
    }
    if (picked.curve) {
        UpdateCurve(*picked.curve, edit);
        if (picked.blended && edit.blended)
            UpdateCurve(*picked.blended, *edit.blended);
        return true;
    }
    if (static_cast<int>(t5.size()) >= kMaxCurves) {
        // "Le calcul ne peut pas comporter plus de %d courbes."
        *message = platform::FormatChecked(platform::LookUpMessageText(53585), kMaxCurves);
        return false;
    }
    SupportCurveEntry c;
    c.FromStation = std::min(edit.from, edit.to);
    c.ToStation = std::max(edit.from, edit.to);
    c.PointCount = std::clamp(edit.points, 0, kMaxCurvePoints);
    c.Symmetric = edit.symmetric ? 1 : 0;
    c.Step = step_;
    c.BaseQ = c.BaseW = 1;
    c.Continued = 0;
    c.CurveQ = edit.q;
    c.CurveW = edit.w;
    c.CurveIndex = static_cast<double>(t5.size());
    t5.push_back(c);
    return true;
}

std::optional<Overlap> StationEditor::FindOverlap() const
{
    auto meet = [](double f1, double t1, double f2, double t2) {
        return std::max(Whole(f1), Whole(f2)) <= std::min(Whole(t1), Whole(t2));
    };
    for (int kind = KindRigidity; kind <= KindCompression; ++kind) {
        const std::vector<RangeEntry>& list = ListOf(kind);
        for (std::size_t i = 0; i < list.size(); ++i) {
            for (std::size_t j = i + 1; j < list.size(); ++j) {
                const RangeEntry &p = list[i], &q = list[j];
                if (Whole(p.Step) == step_ && Whole(q.Step) == step_ &&
                    meet(p.FromStation, p.ToStation, q.FromStation, q.ToStation))
                    return Overlap{kind, i, j, Whole(p.FromStation), Whole(p.ToStation), Whole(q.FromStation),
                                   Whole(q.ToStation), p.StartValue, p.EndValue, q.StartValue, q.EndValue};
            }
        }
    }
    const auto& t5 = copy_.tables.Table5;
    for (std::size_t i = 0; i < t5.size(); ++i) {
        for (std::size_t j = i + 1; j < t5.size(); ++j) {
            const SupportCurveEntry &p = t5[i], &q = t5[j];
            if (Whole(p.Step) == step_ && Whole(q.Step) == step_ &&
                meet(p.FromStation, p.ToStation, q.FromStation, q.ToStation))
                return Overlap{KindCurve, i, j, Whole(p.FromStation), Whole(p.ToStation), Whole(q.FromStation),
                               Whole(q.ToStation), 0, 0, 0, 0};
        }
    }
    return std::nullopt;
}

void StationEditor::ResolveOverlap(const Overlap& o)
{
    const bool removeFirst = o.from1 == -1 && o.to1 == -1;
    const bool removeSecond = o.from2 == -1 && o.to2 == -1;
    auto apply = [&](auto& list, auto set) {
        if (o.first >= list.size() || o.second >= list.size())
            return;
        set(list[o.first], o.from1, o.to1, o.start1, o.end1);
        set(list[o.second], o.from2, o.to2, o.start2, o.end2);
        // The later index first, so that the earlier stays where it is.
        if (removeSecond)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(o.second));
        if (removeFirst)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(o.first));
    };
    if (o.kind == KindCurve) {
        auto& t5 = copy_.tables.Table5;
        if (o.first >= t5.size() || o.second >= t5.size())
            return;
        for (auto [i, f, t] : {std::tuple{o.first, o.from1, o.to1}, std::tuple{o.second, o.from2, o.to2}}) {
            t5[i].FromStation = f;
            t5[i].ToStation = t;
        }
        // The later index first, so that the earlier stays where it is.
        if (removeSecond)
            RemoveCurve(o.second);
        if (removeFirst)
            RemoveCurve(o.first);
    } else {
        apply(ListOf(o.kind), [](RangeEntry& r, int f, int t, double s, double e) {
            r.FromStation = f;
            r.ToStation = t;
            r.StartValue = s;
            r.EndValue = e;
        });
    }
}

int StationEditor::LastShown() const { return n_ < kShownStations ? n_ : std::min(n_, first_ + kShownStations - 1); }

bool StationEditor::Visible(int station) const { return station >= first_ && station <= LastShown(); }

void StationEditor::Paint(platform::DeviceContext& dc) const
{
    using platform::Colour;
    using platform::Font;
    using platform::Point;
    namespace align = platform::TextAlign;
    const int saved = dc.save();
    dc.setMapMode(platform::MapMode::Text);
    dc.selectPen(platform::Pen{});
    dc.selectBrush(platform::Brush::solid(Colour::white()));
    dc.rectangle(0, 0, kAreaWidth, kAreaHeight);
    const Font numbers = Font::make("Arial", 12);
    const Font labels = Font::make("Arial", 9, 0, 900);
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    dc.setTextColour(Colour::black());

    if (!hasGeometry_) {
        dc.selectFont(numbers);
        dc.setTextAlign(align::Centre | align::Top);
        dc.textOut(kAreaWidth / 2, kAreaHeight / 2, "Définissez d'abord la géométrie de la poutre pour cette étape.");
        dc.restore(saved);
        return;
    }

    // End boxes with their arrows, and the beam.
    dc.rectangle(0, kBeamTop, 15, kBeamBottom);
    dc.rectangle(kAreaWidth - 15, kBeamTop, kAreaWidth, kBeamBottom);
    dc.selectBrush(platform::Brush::solid(Colour::black()));
    const Point left[] = {{3, 107}, {12, 102}, {12, 112}};
    const Point right[] = {{kAreaWidth - 3, 107}, {kAreaWidth - 12, 102}, {kAreaWidth - 12, 112}};
    dc.polygon(left);
    dc.polygon(right);
    dc.selectBrush(platform::Brush::solid(Colour::white()));
    dc.rectangle(kBeamLeft, kBeamTop, kBeamRight, kBeamBottom);

    // Stations: their numbers, the selection in progress white on blue.
    const int selLow = selecting_ ? std::min(selectionStart_, underMouse_) : selectionStart_;
    const int selHigh = selecting_ ? std::max(selectionStart_, underMouse_) : selectionEnd_;
    dc.selectFont(numbers);
    dc.setTextAlign(align::Left | align::Top);
    const int shown = n_ < kShownStations ? n_ : kShownStations;
    auto number = [&](int station, int x, int y) {
        const bool selected = selLow >= 0 && station >= selLow && station <= selHigh;
        dc.setBackgroundMode(selected ? platform::BackgroundMode::Opaque : platform::BackgroundMode::Transparent);
        dc.setBackgroundColour(selected ? Colour::rgb(0, 0, 255) : Colour::white());
        dc.setTextColour(selected ? Colour::white() : Colour::black());
        dc.textOut(x, y, platform::StringPrintf("%d", station));
    };
    for (int s = first_; s < first_ + shown; ++s) {
        const int x = static_cast<int>(StationX(s));
        number(s, x + 2, kBeamTop + 1);
        const int next = static_cast<int>(StationX(s + 1));
        dc.moveTo(next, kBeamTop);
        dc.lineTo(next, kBeamBottom);
    }
    if (n_ < kShownStations)  // the last station of a short beam: its number after the beam's end
        number(n_, kBeamRight - 4, kBeamTop - 16);
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    dc.setTextColour(Colour::black());

    const double sp = spacing_;
    auto label = [&](int x, int y, const std::string& text) {
        dc.selectFont(labels);
        dc.setTextAlign(align::Centre | align::Baseline);
        dc.textOut(x, y, text);
    };
    auto arrowHead = [&](int x, int y, int dx, int dy) {
        // A small arrow head at (x, y) pointing along (dx, dy), one of the four directions.
        dc.moveTo(x, y);
        dc.lineTo(x - 4 * dx + 3 * dy, y - 4 * dy + 3 * dx);
        dc.moveTo(x, y);
        dc.lineTo(x - 4 * dx - 3 * dy, y - 4 * dy - 3 * dx);
    };

    // Deflections and slopes, at their station.
    for (const SpecifiedDeflectionEntry& e : copy_.tables.Table3) {
        const int s = Whole(e.Station);
        if (Whole(e.Step) != step_ || !Visible(s))
            continue;
        const int x = static_cast<int>(StationX(s));
        const int kind = Whole(e.Case);
        dc.moveTo(x, kBeamBottom);
        dc.lineTo(x, kBeamBottom + 50);
        std::string text;
        if (SpecifiesDeflection(kind)) {
            arrowHead(x, kBeamBottom + 50, 0, 1);
            text += "D=" + LabelNumber(e.Deflection, 3) + "    ";
        }
        if (SpecifiesSlope(kind)) {
            dc.moveTo(x - 8, kBeamBottom + 40);
            dc.lineTo(x + 8, kBeamBottom + 24);
            text += "S=" + LabelNumber(e.Slope, 3);
        }
        label(x + 4, 245, text);
    }

    // The six range kinds, at each visible station of their range.
    for (int kind = KindRigidity; kind <= KindCompression; ++kind) {
        for (const RangeEntry& r : ListOf(kind)) {
            if (Whole(r.Step) != step_)
                continue;
            for (int s = std::max(Whole(r.FromStation), first_); s <= Whole(r.ToStation) && s <= LastShown(); ++s) {
                const int x = static_cast<int>(StationX(s));
                const double value = ValueAtStation(r, s);
                switch (kind) {
                case KindRigidity:
                    label(x + static_cast<int>(sp / 2), 265, (modulusMode_ ? "H=" : "F=") + LabelNumber(value, 2));
                    break;
                case KindForce: {
                    const int xm = x + static_cast<int>(sp / 2);
                    dc.moveTo(xm, kBeamTop - 35);
                    dc.lineTo(xm, kBeamTop);
                    arrowHead(xm, kBeamTop, 0, 1);
                    label(xm, 40, "Q=" + LabelNumber(value, 2));
                    break;
                }
                case KindSpring: {
                    const int xs = x + static_cast<int>(sp * 3 / 4);
                    const Point zigzag[] = {{xs, kBeamBottom},      {xs, kBeamBottom + 5},  {xs - 4, kBeamBottom + 8},
                                            {xs + 4, kBeamBottom + 14}, {xs - 4, kBeamBottom + 20},
                                            {xs + 4, kBeamBottom + 26}, {xs, kBeamBottom + 29}, {xs, kBeamBottom + 35}};
                    dc.polyline(zigzag);
                    dc.moveTo(xs - 5, kBeamBottom + 35);
                    dc.lineTo(xs + 6, kBeamBottom + 35);
                    label(xs, 265, (modulusMode_ ? "k=" : "S=") + LabelNumber(value, 2));
                    break;
                }
                case KindMoment: {
                    // A quarter of the spacing: clear of the force's arrow at half of it.
                    const int xm = x + static_cast<int>(sp / 4);
                    dc.arc(xm - 10, kBeamTop - 30, xm + 10, kBeamTop - 10, xm + 10, kBeamTop - 20, xm - 10, kBeamTop - 20);
                    arrowHead(xm - 10, kBeamTop - 20, 0, 1);
                    label(xm, 40, "T=" + LabelNumber(value, 2));
                    break;
                }
                case KindRestraint: {
                    const int xr = x + static_cast<int>(sp / 4);
                    const Point coil[] = {{xr, kBeamBottom}, {xr - 3, kBeamBottom + 5}, {xr + 3, kBeamBottom + 10},
                                          {xr - 3, kBeamBottom + 15}, {xr, kBeamBottom + 20}};
                    dc.polyline(coil);
                    label(xr, 265, "R=" + LabelNumber(value, 2));
                    break;
                }
                case KindCompression: {
                    const int xc = x + static_cast<int>(sp * 3 / 5);
                    dc.moveTo(xc - 10, kBeamTop - 6);
                    dc.lineTo(xc + 10, kBeamTop - 6);
                    arrowHead(xc + 10, kBeamTop - 6, 1, 0);
                    // Its label right of the force's, which stands at half the spacing.
                    label(x + static_cast<int>(sp * 4 / 5), 40, "P=" + LabelNumber(value, 2));
                    break;
                }
                default:
                    break;
                }
            }
        }
    }

    // Curves, at every station where one acts: a blended pair all along its stations.
    dc.selectFont(numbers);
    dc.setTextAlign(align::Centre | align::Top);
    std::vector<bool> curveAt(static_cast<std::size_t>(n_) + 1, false);
    for (const auto& [from, to] : CurveSpans()) {
        for (int s = std::max(from, first_); s <= to && s <= LastShown(); ++s)
            curveAt[static_cast<std::size_t>(s)] = true;
    }
    for (int s = first_; s <= LastShown(); ++s)
        if (curveAt[static_cast<std::size_t>(s)])
            dc.textOut(static_cast<int>(StationX(s) + sp / 2), 175, "C");
    dc.restore(saved);
}

}  // namespace brisquet
