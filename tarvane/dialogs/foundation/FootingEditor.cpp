/*
 * Holds the footing dialog's state apart from the project until it is accepted. FootingEditor
 * loads CFondation into texts and plain members, and Finish reads all the texts before it stores
 * anything. The base level is the exception: SetBaseText writes it to the project as it is typed,
 * so Cancel has to put the opening depth back. RaftEditor edits a RaftValues in the same
 * text-first way and hands it over through Read. DrawSlopeSketch is independent of both and draws
 * a fixed figure scaled to its area.
 */
#include "tarvane/dialogs/foundation/FootingEditor.h"

#include "platform/core/NumberText.h"
#include "platform/gfx/DeviceContext.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/model/Rounding.h"

// Tries 6 to 16 significant digits and takes the first text that reads back as exactly the same
// double. 0.1 gives "0.1" at once, while 1234567.5 needs 8 digits. The fallback of 17 digits is
// enough for any finite double.
std::string FieldText(double value)
{
    for (int digits = 6; digits < 17; ++digits) {
        std::string text = platform::StringPrintf("%.*g", digits, value);
        double back = 0.0;
        if (platform::ParseDouble(text, back) && back == value)
            return text;
    }
    return platform::StringPrintf("%.17g", value);
}

namespace {

// The field text read as a number, a decimal comma taken as a point; false when it is not one.
bool ReadNumber(std::string text, double& value)
{
    for (char& c : text)
        if (c == ',')
            c = '.';
    return platform::ParseDouble(text, value);
}

} // namespace

FootingEditor::FootingEditor(CProjet& project) : project_(project)
{
    const CFondation& f = project_.Fondation;
    const CModeCote& mode = project_.DonneesGenerales.modeCote;
    texts_[kEmbedment] = FieldText(f.dHauteurEncastrement);
    texts_[kWidth] = FieldText(f.dB);
    texts_[kLength] = FieldText(f.dL);
    texts_[kBearingEmbedment] = FieldText(f.dEncastrementCouchePorteuse);
    texts_[kBase] = FieldText(mode.ToDepth(f.dProfondeurBase));
    texts_[kSlopeAngle] = FieldText(f.dAngleTalus);
    texts_[kSlopeDistance] = FieldText(f.dDistanceTalus);
    shape_ = f.nForme;
    otherSoils = f.bReductionTalus;
    slope = f.bTalus;
    slopeDirection = f.nOptionTalus;
    // The list is filled by position, so its order must follow the members of RaftValues.
    raftValues = {f.bVarierModuleRadier, f.dModuleRadierMin,  f.dModuleRadierMax,   f.dPasModuleRadier,
                  f.bVarierEpaisseurRadier, f.dEpaisseurRadierMin, f.dEpaisseurRadierMax, f.dPasEpaisseurRadier,
                  f.dPoissonRadier};
    // The raft box is loaded only where it is offered; elsewhere it starts clear, so that
    // "Terminer" clears the footing's flag.
    raft = ShowsRaftBox() && f.bRadier;
    openingBaseDepth_ = f.dProfondeurBase;
}

std::string FootingEditor::Text(int control) const
{
    const auto it = texts_.find(control);
    return it == texts_.end() ? std::string() : it->second;
}

void FootingEditor::SetText(int control, const std::string& text)
{
    if (control == kBase) {
        SetBaseText(text);
        return;
    }
    texts_[control] = text;
}

// An unreadable text is kept for Finish to report, while the project keeps the last depth that
// could be read. A readable one is converted to a depth first and then rounded to 3 decimals.
void FootingEditor::SetBaseText(const std::string& text)
{
    texts_[kBase] = text;
    double level = 0.0;
    if (ReadNumber(text, level))
        project_.Fondation.dProfondeurBase = RoundToDecimals(project_.DonneesGenerales.modeCote.ToDepth(level), 3);
}

void FootingEditor::SelectShape(int shape)
{
    // Only the editor's copy changes; the project's nForme waits for Finish.
    shape_ = shape;
}

bool FootingEditor::ElevationMode() const
{
    return project_.DonneesGenerales.modeCote.IsElevationMode();
}

// Needs a standard other than 10, whereas ShowsRaftBox needs 10, so the two items never show
// together.
bool FootingEditor::ShowsBearingEmbedment() const
{
    const CConfigSortie& c = project_.ConfigSortie;
    return c.g_testKind == 1 && c.g_standard != 10;
}

bool FootingEditor::ShowsOtherSoilsBox() const
{
    return project_.ConfigSortie.g_standard != 10;
}

bool FootingEditor::ShowsRaftBox() const
{
    const CConfigSortie& c = project_.ConfigSortie;
    return c.g_standard == 10 && (c.g_testKind == 0 || c.g_testKind == 1);
}

// The numbers go into locals first, so a bad field leaves the footing as it was. base is read only
// to check its text, since SetBaseText has already stored the depth. The raft values are stored
// even when raft is false; only bRadier says whether the raft applies.
FootingEditor::Finished FootingEditor::Finish()
{
    double embedment = 0.0, base = 0.0, bearing = 0.0, width = 0.0, length = 0.0, angle = 0.0, distance = 0.0;
    const int bad = controls::ExchangeNumbers({{kEmbedment, Text(kEmbedment), &embedment},
                                               {kBase, Text(kBase), &base},
                                               {kBearingEmbedment, Text(kBearingEmbedment), &bearing},
                                               {kWidth, Text(kWidth), &width},
                                               {kLength, Text(kLength), &length},
                                               {kSlopeAngle, Text(kSlopeAngle), &angle},
                                               {kSlopeDistance, Text(kSlopeDistance), &distance}});
    if (bad != 0)
        return {false, bad};
    CFondation& f = project_.Fondation;
    f.dHauteurEncastrement = RoundToDecimals(embedment, 4);
    f.dEncastrementCouchePorteuse = RoundToDecimals(bearing, 4);
    f.dB = RoundToDecimals(width, 4);
    f.dL = RoundToDecimals(length, 4);
    f.nForme = shape_;
    f.bRadier = raft;
    f.bTalus = slope;
    f.dAngleTalus = RoundToDecimals(angle, 4);
    f.dDistanceTalus = RoundToDecimals(distance, 4);
    f.nOptionTalus = slopeDirection;
    f.bReductionTalus = otherSoils;
    f.bVarierModuleRadier = raftValues.modulusVaries;
    f.dModuleRadierMin = RoundToDecimals(raftValues.modulus, 4);
    f.dModuleRadierMax = RoundToDecimals(raftValues.modulusMax, 4);
    f.dPasModuleRadier = RoundToDecimals(raftValues.modulusStep, 4);
    f.bVarierEpaisseurRadier = raftValues.thicknessVaries;
    f.dEpaisseurRadierMin = RoundToDecimals(raftValues.thickness, 4);
    f.dEpaisseurRadierMax = RoundToDecimals(raftValues.thicknessMax, 4);
    f.dPasEpaisseurRadier = RoundToDecimals(raftValues.thicknessStep, 4);
    f.dPoissonRadier = RoundToDecimals(raftValues.poisson, 4);
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
    return {true, 0};
}

// The base depth is the one project value this class writes before Finish, so nothing else needs
// restoring.
void FootingEditor::Cancel()
{
    project_.Fondation.dProfondeurBase = openingBaseDepth_;
}

RaftEditor::RaftEditor(const RaftValues& v) : modulusVaries(v.modulusVaries), thicknessVaries(v.thicknessVaries)
{
    texts_[kModulus] = FieldText(v.modulus);
    texts_[kModulusMax] = FieldText(v.modulusMax);
    texts_[kModulusStep] = FieldText(v.modulusStep);
    texts_[kThickness] = FieldText(v.thickness);
    texts_[kThicknessMax] = FieldText(v.thicknessMax);
    texts_[kThicknessStep] = FieldText(v.thicknessStep);
    texts_[kPoisson] = FieldText(v.poisson);
}

std::string RaftEditor::Text(int control) const
{
    const auto it = texts_.find(control);
    return it == texts_.end() ? std::string() : it->second;
}

void RaftEditor::SetText(int control, const std::string& text)
{
    texts_[control] = text;
}

// Fills a local copy and assigns out only when all seven texts are numbers. On failure out is
// untouched and the control to correct is returned.
int RaftEditor::Read(RaftValues& out) const
{
    RaftValues v;
    const int bad = controls::ExchangeNumbers({{kPoisson, Text(kPoisson), &v.poisson},
                                               {kModulus, Text(kModulus), &v.modulus},
                                               {kModulusMax, Text(kModulusMax), &v.modulusMax},
                                               {kModulusStep, Text(kModulusStep), &v.modulusStep},
                                               {kThickness, Text(kThickness), &v.thickness},
                                               {kThicknessMax, Text(kThicknessMax), &v.thicknessMax},
                                               {kThicknessStep, Text(kThicknessStep), &v.thicknessStep}});
    if (bad != 0)
        return bad;
    v.modulusVaries = modulusVaries;
    v.thicknessVaries = thicknessVaries;
    out = v;
    return 0;
}

void DrawSlopeSketch(platform::DeviceContext& dc, int w, int h)
{
    using platform::Brush;
    using platform::Colour;
    using platform::Pen;
    using platform::Point;
    const Pen thin = Pen::solid(1, Colour::black());
    const Brush nearBlack = Brush::solid(Colour::rgb(4, 0, 0));
    dc.selectPen(thin);
    dc.selectBrush(Brush::white());
    dc.rectangle(0, 0, w, h);

    // For 200 x 120 pixels the line runs from the slope foot (10, 90) up to the crest (50, 30),
    // then into a pit between x = 100 and 150 with its bottom at y = 60.
    const Point ground[] = {{w / 20, 3 * h / 4}, {w / 4, h / 4},     {w / 2, h / 4},      {w / 2, h / 2},
                            {3 * w / 4, h / 2},  {3 * w / 4, h / 4}, {19 * w / 20, h / 4}};
    dc.polyline(ground);

    dc.selectBrush(nearBlack);
    // The arrow runs level from the pit's left edge to the slope face: halfway up, the face is at
    // x = (w/20 + w/4) / 2 = 3w/20. The "d" is centred just above its middle.
    DrawArrow(w / 2, h / 2, 3 * w / 20, h / 2, 2, dc, 3);
    platform::Font font;
    font.face = "Arial";
    font.height = 14;
    font.width = 5;
    dc.selectFont(font);
    dc.setTextColour(Colour::black());
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    dc.setTextAlign(platform::TextAlign::Centre | platform::TextAlign::Bottom);
    dc.textOut((w / 2) / 2 + (3 * w / 20) / 2, h / 2 - 2, "d");

    dc.selectBrush(Brush::white());
    const int r = 3 * w / 20, u = w / 20;
    // The circle is centred on the slope foot. With w = 200 and h = 120, r is 30 and u is 10, so
    // the box is (-10, 70) to (31, 111) around (10, 90). The two rays pass through (30, 90), level
    // with the foot, and (30, 60), on the face, which bounds the slope angle.
    dc.pie(2 * u - r, 3 * h / 4 - r + u, r + 1, 3 * h / 4 + r - u + 1, r, 3 * h / 4, r, h / 2);
    dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Bottom);
    dc.textOut(r + 3, 3 * h / 4, "\xce\xb2"); // β

    dc.selectBrush(Brush::solid(Colour::rgb(190, 190, 190)));
    // Drawn after the ground line so that the block covers the pit bottom; the + 1 takes in the
    // right and bottom outline.
    dc.rectangle(w / 2, h / 3, 3 * w / 4 + 1, h / 2 + 1);

    dc.selectPen(Pen::solid(2, Colour::black()));
    dc.selectBrush(nearBlack);
    // 5w/8 is midway between the pit's edges w/2 and 3w/4, so the arrow stands on the middle of
    // the block.
    DrawArrow(5 * w / 8, h / 3, 5 * w / 8, h / 10, 0, dc, 3);
}
