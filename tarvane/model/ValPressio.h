#pragma once

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tarvane/model/PointValues.h"

// One sounding: the values of one in-situ or laboratory test as columns by depth (m below the natural
// ground). The meaning of the six value columns depends on the kind of the store that holds it
// (CDonneesGenerales::mapSondages): for pressuremeter kinds column 1 is the limit pressure Pl and
// column 2 the modulus E (MPa), for penetrometer kinds column 1 is qc (MPa), for c-phi kinds column 1
// is the cohesion (kPa) and column 2 the friction angle (degrees).
// Points are unique by depth (exact comparison) and kept in increasing depth order.
class CValPressio {
public:
    static constexpr int kMaxPoints = 10000;

    // AddPoint results.
    static constexpr int kAdded = 0;
    static constexpr int kDepthExists = -1;
    static constexpr int kFull = -2;

    CValPressio();
    CValPressio(const CValPressio& other);
    CValPressio& operator=(const CValPressio& other);
    virtual ~CValPressio();

    int AddPoint(double depth, double v1, double v2, double v3, double v4, double v5, double v6, bool added);
    int AddPoint3(double depth, double v1, double v2, double v3);
    int AddPoint4(double depth, double v1, double v2, double v3, double v4);
    int AddPoint5(double depth, double v1, double v2, double v3, double v4, double v5);
    int AddPoint6(double depth, double v1, double v2, double v3, double v4, double v5, double v6);
    int AddPoint3Flag(double depth, double v1, double v2, double v3, bool added);
    int AddPoint4Flag(double depth, double v1, double v2, double v3, double v4, bool added);
    int AddPoint5Flag(double depth, double v1, double v2, double v3, double v4, double v5, bool added);

    // Value of column 1..6 at a depth, interpolated linearly between points; the first point's value
    // above it, -1.0 below the last point. Column 3 answers dValeurUniforme while bValeurUniforme is set.
    double GetValueAtDepth(double depth, int column) const;
    // The values of two columns at one depth, each as GetValueAtDepth gives it, the points framing the
    // depth found once for both (the elastic settlement reads Em and alpha at every sub-layer).
    std::pair<double, double> GetValuesAtDepth(double depth, int column1, int column2) const;
    double GetMinValueBetweenDepths(double top, double bottom, int column) const;
    // Value of column 1..6 at a point; -1.0 for any other column. Ignores bValeurUniforme.
    double GetValueAtPoint(int index, int column) const;
    // Builds in target a copy of this sounding (uniform value included) whose values between top and
    // bottom are replaced.
    void ReplaceValuesBetweenDepths(double top, double bottom, double v1, double v2, double v3, double v4,
                                    double v5, double v6, CValPressio& target) const;
    bool HasDuplicateDepths() const;
    void Clear();
    void SortByDepth();
    void DeletePoint(int index);

    std::string sNom;
    std::vector<double> vProfondeur;
    PointValues vValeur1;
    PointValues vValeur2;
    PointValues vValeur3;
    PointValues vValeur4;
    PointValues vValeur5;
    PointValues vValeur6;
    std::vector<bool> vbAjoute;       // the point was added by extrapolation below the deepest measured point
    bool bValeurUniforme = true;      // column 3 is one value for the whole sounding in depth queries
    double dValeurUniforme = 0.0;
    double dSecondeValeur = 0.0;
    int nNbPoints = 0;

    // The point count limited to what the columns hold: a count read from a file is never trusted.
    int Count() const;
    // Brings the count and the columns back in step (the shortest column wins).
    void Repair();

    // Value column 1..6; null for any other number.
    PointValues* Column(int column);
    const PointValues* Column(int column) const;
};

// A working copy of a sounding whose values are changed point by point, each from the same point's
// values (a modulus scaled, a blow count converted): the copy and its changes are made without their
// reads being recorded, and while it lives a read of the copy counts as a read of the same column of the
// same point of the sounding (PointwiseCopyReads), so that a calculation on the copy leaves unread what
// it does not read. `edit(copy)` makes the changes; it must not move the points.
//
//   PointwiseSoundingCopy scaled(sounding, [&](CValPressio& c) { for (double& e : c.vValeur2) e *= k; });
//   Compute(*scaled);
class PointwiseSoundingCopy {
public:
    template <class Edit>
    PointwiseSoundingCopy(const CValPressio& source, Edit edit) : copy_(Unrecorded(source, edit)), reads_(source, copy_, kOwnColumns)
    {
    }
    PointwiseSoundingCopy(const PointwiseSoundingCopy&) = delete;
    PointwiseSoundingCopy& operator=(const PointwiseSoundingCopy&) = delete;

    CValPressio& operator*() { return copy_; }
    const CValPressio& operator*() const { return copy_; }
    CValPressio* operator->() { return &copy_; }
    const CValPressio* operator->() const { return &copy_; }

private:
    static constexpr unsigned kOwnColumns[6] = {0b1, 0b10, 0b100, 0b1000, 0b10000, 0b100000};
    template <class Edit>
    static CValPressio Unrecorded(const CValPressio& source, Edit& edit)
    {
        const UnrecordedReads unrecorded;
        CValPressio copy(source);
        edit(copy);
        return copy;
    }

    CValPressio copy_;
    PointwiseCopyReads reads_;
};

// The code of one column at a run of depths, as a fresh scan from the top gives it (the deepest point at
// or above z, the first point's above it, truncated toward zero), moving on from where the last depth
// stopped: down the sounding by the points passed, up it by stepping back over depths that increase.
// A loop over the points, either way, is linear in them; a sounding whose depths do not increase
// is scanned again from the top when a depth goes up. The sounding is not to change while the cursor
// walks it.
class CValPressioCodeCursor {
public:
    CValPressioCodeCursor(const CValPressio& sounding, int column);
    // False for a sounding without points (the code is left as it is).
    bool CodeAt(double z, int* pCode);

private:
    const std::vector<double>& depths_;
    const PointValues* values_;
    int n_ = 0;
    int next_ = 1;       // the first point from 1 on that the last depth asked lies above (n_ when none)
    double last_ = 0.0;  // the last depth asked
    bool walking_ = false;
    bool sorted_ = true; // the depths of points 1 to next_ - 1 increase (or are equal)
};

// Adds many points to one sounding (the rows of a project file) with the result AddPoint gives
// for each in turn, in linear time: while every depth lies below the one before, none can be there
// already; from the first that does not, the depths present are hashed. The points are appended, and
// the sounding sorted once when the appender finishes (Finish, or its destructor). Sorting at
// the end gives the points of an insertion sort after every addition: the sort is stable and
// every depth is unique. The sounding is not to be used otherwise until then.
class CValPressioAppender {
public:
    explicit CValPressioAppender(CValPressio& sounding);
    ~CValPressioAppender();
    CValPressioAppender(const CValPressioAppender&) = delete;
    CValPressioAppender& operator=(const CValPressioAppender&) = delete;

    int AddPoint(double depth, double v1, double v2, double v3, double v4, double v5, double v6, bool added);
    int AddPoint3(double depth, double v1, double v2, double v3) { return AddPoint(depth, v1, v2, v3, 0.0, 0.0, 1.0, false); }
    int AddPoint3Flag(double depth, double v1, double v2, double v3, bool added)
    {
        return AddPoint(depth, v1, v2, v3, 0.0, 0.0, 1.0, added);
    }
    int AddPoint4Flag(double depth, double v1, double v2, double v3, double v4, bool added)
    {
        return AddPoint(depth, v1, v2, v3, v4, 0.0, 1.0, added);
    }
    int AddPoint5Flag(double depth, double v1, double v2, double v3, double v4, double v5, bool added)
    {
        return AddPoint(depth, v1, v2, v3, v4, v5, 1.0, added);
    }
    // Sorts what was added; later additions start a new round.
    void Finish();

private:
    void HashDepths();

    CValPressio& sounding_;
    std::unordered_set<double> depths_;
    bool hashed_ = false;   // depths_ holds every depth present
    bool pending_ = false;  // points added since the last sort
    bool ordered_ = true;   // every depth so far above the one before (no sort needed)
    bool nan_ = false;      // a depth that is not a number: the plain insertion sort orders it
};
