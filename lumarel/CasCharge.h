#pragma once
// The load cases of a consolidation study, applied in order: specified stresses, a change of the
// water table, infinite, semi-infinite (strip), circular and trapezoidal fills. Each kind keeps
// its data, its study-file section, its engine records and its checks; every case carries the
// times (counted from its own start) at which settlements are wanted.

#include "lumarel/StudyLines.h"

#include <memory>
#include <string>
#include <vector>

namespace lumarel {

class CSousCouches;
class CSolsTassement;
class CDonneesSite;

class CCasCharge {
public:
    static constexpr int kMaxPeriods = 10;
    static constexpr int kMaxRows = 20;
    enum Unit { kSeconds = 0, kMonths = 1, kYears = 2 };

    virtual ~CCasCharge() = default;
    virtual std::unique_ptr<CCasCharge> Clone() const = 0;

    // 0..5 for kinds 1..6; the engine's case code is this + 1.
    int GetKindIndex() const { return m_nKind; }
    virtual const char* GetTitle() const = 0;

    virtual void Validate(std::vector<std::string>& messages, int expectedRows) const;
    virtual void Reset();
    virtual void WriteEngineInput(std::string& out) const;
    virtual void WriteSection(std::string& out) const;
    // Reads the case's lines after its keyword; `fileVersion` is 0 for V1.00 .. 3 for V1.03.
    virtual bool ReadSection(StudyLines& in, int fileVersion);
    // The lines the data page shows for the case.
    virtual std::vector<std::string> DescriptionLines() const;
    virtual double GetFigureScale(double referenceAltitude) const { (void)referenceAltitude; return 1.0; }

    // Periods: times counted from the start of the case, each in its unit.
    int GetPeriodCount() const { return m_nPeriods; }
    void SetPeriodCount(int count) {
        if (count >= 0 && count <= kMaxPeriods) m_nPeriods = count;
    }
    double GetPeriod(int i) const { return i >= 0 && i < kMaxPeriods ? m_dPeriods[i] : -1.0; }
    int GetPeriodUnit(int i) const { return i >= 0 && i < kMaxPeriods ? m_nUnits[i] : -1; }
    void SetPeriod(int i, double value, int unit) {
        if (i < 0 || i >= kMaxPeriods) return;
        m_dPeriods[i] = value;
        m_nUnits[i] = (unit >= 0 && unit <= 2) ? unit : 0;
    }
    // Time i in seconds (30-day months, 365-day years); -1 outside 0..count-1.
    double GetTimeSeconds(int i) const;
    static double ConvertToSeconds(double value, int unit);
    // Orders the periods by increasing time in seconds.
    void SortPeriods();

    const std::string& GetName() const { return m_strName; }
    void SetName(std::string name) { m_strName = std::move(name); }
    double GetCalculationAbscissa() const { return m_dAbscisseCalcul; }  // m
    void SetCalculationAbscissa(double x) { m_dAbscisseCalcul = x; }

protected:
    CCasCharge() = default;
    CCasCharge(const CCasCharge&) = default;
    CCasCharge& operator=(const CCasCharge&) = default;
    void WritePeriodBlock(std::string& out) const;
    bool ReadPeriodBlock(StudyLines& in, int fileVersion);

    int m_nKind = 0;
    int m_nPeriods = 0;
    int m_nUnits[kMaxPeriods] = {};
    double m_dPeriods[kMaxPeriods] = {};
    std::string m_strName;
    double m_dAbscisseCalcul = 0.0;
};

// Kind 1: the initial, preconsolidation and final effective stresses of every sub-layer.
class CCasChargeEfforts : public CCasCharge {
public:
    struct Row {
        double p0 = 0.0, pp = 0.0, pf = 0.0;  // kPa
    };
    CCasChargeEfforts() { Reset(); }
    std::unique_ptr<CCasCharge> Clone() const override { return std::make_unique<CCasChargeEfforts>(*this); }
    const char* GetTitle() const override { return "Efforts spécifiques."; }
    void Validate(std::vector<std::string>& messages, int expectedRows) const override;
    void Reset() override;
    void WriteEngineInput(std::string& out) const override;
    void WriteSection(std::string& out) const override;
    bool ReadSection(StudyLines& in, int fileVersion) override;
    std::vector<std::string> DescriptionLines() const override;

    int GetRowCount() const { return m_nRows; }
    void SetRows(const std::vector<Row>& rows);
    Row GetRow(int i) const { return i >= 0 && i < m_nRows ? m_rows[i] : Row{-1.0, -1.0, -1.0}; }

private:
    int m_nRows = 0;
    Row m_rows[kMaxRows];
};

// Kind 2: the water table moves to a new altitude.
class CCasChargeNappe : public CCasCharge {
public:
    CCasChargeNappe() { Reset(); }
    std::unique_ptr<CCasCharge> Clone() const override { return std::make_unique<CCasChargeNappe>(*this); }
    const char* GetTitle() const override { return "Modification de la hauteur de la nappe."; }
    void Validate(std::vector<std::string>& messages, int expectedRows) const override;
    void Reset() override;
    void WriteEngineInput(std::string& out) const override;
    void WriteSection(std::string& out) const override;
    bool ReadSection(StudyLines& in, int fileVersion) override;
    std::vector<std::string> DescriptionLines() const override;
    double GetFigureScale(double referenceAltitude) const override;

    double m_dNouvelleNappe = 0.0;  // new water-table altitude, m
};

// The data check's message for a fill case (kinds 3 to 5) that gives neither a thickness change nor
// a new altitude ("%s", the case's name).
inline constexpr int kFillNotGivenText = 51303;

// Kind 3: a fill (or an excavation) over the whole surface.
class CCasChargeRemblaiInfini : public CCasCharge {
public:
    CCasChargeRemblaiInfini() { Reset(); }
    std::unique_ptr<CCasCharge> Clone() const override { return std::make_unique<CCasChargeRemblaiInfini>(*this); }
    const char* GetTitle() const override { return "Remblai infini"; }
    void Validate(std::vector<std::string>& messages, int expectedRows) const override;
    void Reset() override;
    void WriteEngineInput(std::string& out) const override;
    void WriteSection(std::string& out) const override;
    bool ReadSection(StudyLines& in, int fileVersion) override;
    std::vector<std::string> DescriptionLines() const override;
    double GetFigureScale(double referenceAltitude) const override;

    double m_dNouvelleAltitude = 0.0;  // new altitude of the ground surface, m
    double m_dEpaisseur = 0.0;         // thickness added (+) or removed (-), m
    double m_dGamma = 0.0;             // fill unit weight, kN/m3

    // Which of the two the engine computes with: the thickness change when one is given (0.1 mm
    // or more either way), else the new altitude. The window, the data page and the sketch say the
    // same.
    bool GivesThickness() const;
    // The thickness the engine adds on a ground surface at `groundAltitude` (negative: removes), m.
    double AddedThickness(double groundAltitude) const;
    // The field the window opens on: the new altitude when the engine computes with it and it is
    // given (not 0), else the thickness change.
    bool ShowsAltitude() const;
    // What the window's OK stores: `byAltitude` the new altitude `value`, else the thickness change
    // `value`, the other field then 0. The field the window opened on, left as it was, keeps the
    // record as it is, the field the engine does not read included.
    void StoreFill(bool byAltitude, double value);

protected:
    double FillDimension(double referenceAltitude) const;
};

// Kind 4: a strip of fill of given width.
class CCasChargeRemblaiSemiInfini : public CCasChargeRemblaiInfini {
public:
    CCasChargeRemblaiSemiInfini() { Reset(); }
    std::unique_ptr<CCasCharge> Clone() const override { return std::make_unique<CCasChargeRemblaiSemiInfini>(*this); }
    const char* GetTitle() const override { return "Remblai semi-infini"; }
    void Validate(std::vector<std::string>& messages, int expectedRows) const override;
    void Reset() override;
    void WriteEngineInput(std::string& out) const override;
    void WriteSection(std::string& out) const override;
    bool ReadSection(StudyLines& in, int fileVersion) override;
    std::vector<std::string> DescriptionLines() const override;
    double GetFigureScale(double referenceAltitude) const override;

    double m_dLargeur = 0.0;  // strip width, m
    double m_dAxe = 0.0;      // abscissa of the strip's central axis, m
    bool m_bDejaugeage = false;  // buoyancy of the fill below the water table
};

// Kind 5: a circular zone of fill; the engine computes the influence at a distance from the
// centre given as a multiple of the radius, or takes one factor per sub-layer (ratio -1).
class CCasChargeRemblaiCirculaire : public CCasChargeRemblaiInfini {
public:
    CCasChargeRemblaiCirculaire() { Reset(); }
    std::unique_ptr<CCasCharge> Clone() const override { return std::make_unique<CCasChargeRemblaiCirculaire>(*this); }
    const char* GetTitle() const override { return "Zone de remblai circulaire"; }
    void Validate(std::vector<std::string>& messages, int expectedRows) const override;
    void Reset() override;
    void WriteEngineInput(std::string& out) const override;
    void WriteSection(std::string& out) const override;
    bool ReadSection(StudyLines& in, int fileVersion) override;
    std::vector<std::string> DescriptionLines() const override;
    double GetFigureScale(double referenceAltitude) const override;

    double m_dDiametre = 0.0;       // m
    double m_dDistanceRayon = 0.0;  // distance from the centre / radius; -1: factors given
    bool m_bDejaugeage = false;
    int m_nFacteurs = 0;
    double m_dFacteurs[kMaxRows] = {};

    bool FactorsGiven() const { return m_dDistanceRayon == -1.0; }
};

// Kind 6: a fill of trapezoidal cross-section (height, slope bases, crest width, axis); its
// stress increments at the calculation abscissa come from the strip-load solutions.
class CCasChargeRemblaiTrapeze : public CCasCharge {
public:
    static constexpr int kMaxAbscissae = 3;
    struct Trapezoid {
        double h = 0.0, b = 0.0, bg = 0.0, bd = 0.0, axis = 0.0, gamma = 0.0;
    };

    CCasChargeRemblaiTrapeze() { Reset(); }
    std::unique_ptr<CCasCharge> Clone() const override { return std::make_unique<CCasChargeRemblaiTrapeze>(*this); }
    const char* GetTitle() const override { return "Remblai trapézoïdal"; }
    void Validate(std::vector<std::string>& messages, int expectedRows) const override;
    void Reset() override;
    void WriteEngineInput(std::string& out) const override;
    void WriteSection(std::string& out) const override;
    bool ReadSection(StudyLines& in, int fileVersion) override;
    std::vector<std::string> DescriptionLines() const override;
    double GetFigureScale(double referenceAltitude) const override;

    // Rows P0, Pp and the stress increase of every sub-layer at the current calculation abscissa.
    void ComputeStresses(const CSousCouches& subLayers, const CSolsTassement& soils, const CDonneesSite& site);
    // The part common to two fills' cross-sections as a trapezoid (with B's unit weight); false
    // when they do not overlap.
    static bool IntersectTrapezoids(const CCasChargeRemblaiTrapeze& a, const CCasChargeRemblaiTrapeze& b,
                                    Trapezoid& common);
    void SetShape(const Trapezoid& t);
    Trapezoid GetShape() const { return {m_dH, m_dB, m_dBg, m_dBd, m_dAxe, m_dGamma}; }

    int GetAbscissaCount() const { return m_nAbscisses; }
    double GetAbscissa(int i) const { return i >= 0 && i < m_nAbscisses ? m_dAbscisses[i] : 0.0; }
    void SetAbscissae(const std::vector<double>& distances);

    int GetRowCount() const { return m_nRows; }
    double GetRowP0(int i) const { return i >= 0 && i < m_nRows ? m_dP0[i] : -1.0; }
    double GetRowPp(int i) const { return i >= 0 && i < m_nRows ? m_dPp[i] : -1.0; }
    double GetRowIncrease(int i) const { return i >= 0 && i < m_nRows ? m_dIncrease[i] : -1.0; }
    void SubtractIncrease(int i, double value) {
        if (i >= 0 && i < m_nRows) m_dIncrease[i] -= value;
    }

    double m_dGamma = 0.0;  // fill unit weight, kN/m3
    double m_dH = 0.0;      // height, m
    double m_dBg = 0.0;     // base of the left slope, m
    double m_dBd = 0.0;     // base of the right slope, m
    double m_dB = 0.0;      // crest width, m
    double m_dAxe = 0.0;    // abscissa of the central axis, m
    double m_dCourbeDe = -1.0, m_dCourbeA = 1.0;  // abscissa range of the settlement profile, m

private:
    int m_nAbscisses = 0;
    double m_dAbscisses[kMaxAbscissae] = {};
    int m_nRows = 0;
    double m_dP0[kMaxRows] = {};
    double m_dPp[kMaxRows] = {};
    double m_dIncrease[kMaxRows] = {};
};

// The first trapezoidal fill of `cases`, null when there is none: the fill whose calculation points
// a run computes (a later fill's own points are not computed, so they are never drawn).
const CCasChargeRemblaiTrapeze* FirstTrapezoidalFill(const std::vector<std::unique_ptr<CCasCharge>>& cases);

// A new case of kind 1..6 (nullptr for any other number).
std::unique_ptr<CCasCharge> CreateCasCharge(int kind);

}  // namespace lumarel
