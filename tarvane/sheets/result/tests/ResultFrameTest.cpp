// The frame of the result sheet: outlines, title blocks and body frames per page, the printed and
// exported origin, the title-block texts, the page count and the per-page entry point.

#include <gtest/gtest.h>

#include <ctime>

#include "platform/core/TextEncoding.h"
#include "platform/core/tests/TempFolder.h"
#include "platform/gfx/RecordingDC.h"
#include "platform/gfx/TextFitting.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include "ResultProjects.h"

using platform::DrawOp;
using platform::RecordingDC;

namespace {

// Closed five-point polylines drawn as page outlines (750 x 1060) in the red dashed pen.
std::vector<platform::Point> OutlineCorners(const RecordingDC& dc, int width, int height)
{
    std::vector<platform::Point> corners;
    for (const auto* c : dc.callsOf(DrawOp::Polyline)) {
        const auto& p = c->points;
        if (p.size() == 5 && p[0] == p[4] && p[1].x - p[0].x == width && p[2].y - p[1].y == height)
            corners.push_back(p[0]);
    }
    return corners;
}

CProjet FootingProject()
{
    resultsheettest::LoadTexts();
    CProjet p;
    p.calcModule = 0;
    p.ConfigSortie.g_testKind = 0;
    p.ConfigSortie.g_foundationKind = 0;
    p.ConfigSortie.g_standard = 3;
    p.FeuilleResultat.nOrigineX = 100;
    p.FeuilleResultat.nOrigineY = 20;
    return p;
}

} // namespace

TEST(ResultSheetFrame, OnePageSheetHasOneOutlineOneTitleBlockAndNoBodyFrame)
{
    CProjet p = FootingProject();
    RecordingDC dc;
    DrawResultSheet(dc, p);
    EXPECT_EQ(p.FeuilleResultat.nNbPages, 1);
    EXPECT_EQ(OutlineCorners(dc, 750, 1060), (std::vector<platform::Point>{{100, 20}}));
    EXPECT_TRUE(OutlineCorners(dc, 730, 960).empty());
    // Title block: outer rectangle (10, 975) to (740, 1040) of the page.
    EXPECT_EQ(OutlineCorners(dc, 730, 65), (std::vector<platform::Point>{{110, 995}}));
    // The origin is given back.
    EXPECT_EQ(p.FeuilleResultat.nOrigineX, 100);
    EXPECT_EQ(p.FeuilleResultat.nOrigineY, 20);
}

TEST(ResultSheetFrame, PrintingAndExportDrawNoOutlineAndUseThePageOffset)
{
    CProjet p = FootingProject();
    p.FeuilleResultat.nDecalagePage = 1166;
    p.FeuilleResultat.bExportImage = true;
    RecordingDC dc;
    DrawResultSheet(dc, p);
    EXPECT_TRUE(OutlineCorners(dc, 750, 1060).empty());
    EXPECT_EQ(OutlineCorners(dc, 730, 65), (std::vector<platform::Point>{{10, 1166 + 975}}));
    EXPECT_EQ(p.FeuilleResultat.nOrigineY, 20);

    platform::DeviceInfo printer;
    printer.printer = true;
    RecordingDC print(printer);
    p.FeuilleResultat.bExportImage = false;
    p.FeuilleResultat.nDecalagePage = 0;
    DrawResultSheet(print, p);
    EXPECT_TRUE(OutlineCorners(print, 750, 1060).empty());
    EXPECT_EQ(OutlineCorners(print, 730, 65), (std::vector<platform::Point>{{10, 975}}));
}

TEST(ResultSheetFrame, TitleBlockTexts)
{
    CProjet p = FootingProject();
    p.FeuilleResultat.nOrigineX = 0;
    p.FeuilleResultat.nOrigineY = 0;
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_min = 7;
    t.tm_isdst = -1;
    p.FeuilleResultat.nDateCalcul = static_cast<std::int64_t>(std::mktime(&t));
    p.Cartouche.sTitreCalcul = std::string(75, 'T');
    p.Cartouche.sCommentaire1 = std::string(120, 'c');
    struct Case {
        const char* reference;
        const char* initials;
        const char* shown;
    };
    const Case cases[] = {{"A12", "JD", "A12 _ JD"}, {"", "JD", "JD"}, {"A12", "", "A12"}};
    for (const Case& c : cases) {
        p.Cartouche.sReferenceAffaire = c.reference;
        p.Cartouche.sInitiales = c.initials;
        RecordingDC dc;
        DrawResultSheet(dc, p);
        const auto ref = dc.findText(c.shown);
        ASSERT_TRUE(ref) << c.shown;
        EXPECT_EQ(ref->at, (platform::Point{13, 978}));
        const auto date = dc.findText("05/03/2026 09:07");
        ASSERT_TRUE(date);
        EXPECT_EQ(date->at, (platform::Point{177, 978}));
        EXPECT_EQ(date->align, platform::TextAlign::Right);
        EXPECT_TRUE(dc.findText(std::string(60, 'T')));
        EXPECT_TRUE(dc.findText(std::string(90, 'c')));
        EXPECT_TRUE(dc.findText("FIGURE"));
    }
}

TEST(ResultSheetFrame, PageCountAndPerPageDrawingAgree)
{
    CProjet p = FootingProject();
    EXPECT_EQ(ResultSheetPageCount(p), 1);
    RecordingDC dc;
    DrawResultPage(dc, p, 0);
    // Page 0 at (0, 0) whatever the view's origin; the origin is kept.
    EXPECT_EQ(OutlineCorners(dc, 750, 1060), (std::vector<platform::Point>{{0, 0}}));
    EXPECT_EQ(p.FeuilleResultat.nOrigineX, 100);
    RecordingDC none;
    DrawResultPage(none, p, 1);
    EXPECT_TRUE(none.calls().empty());
}

TEST(ResultSheetFrame, VerdictsAreGreenVerifiedAndRedNotVerified)
{
    resultsheettest::LoadTexts();
    EXPECT_EQ(resultsheet::ResultSheetPainter::VerdictText(true), "V\u00E9rifi\u00E9");
    EXPECT_EQ(resultsheet::ResultSheetPainter::VerdictText(false), "Non v\u00E9rifi\u00E9");
    EXPECT_EQ(resultsheet::ResultSheetPainter::VerdictColour(true), 0x32C832u);
    EXPECT_EQ(resultsheet::ResultSheetPainter::VerdictColour(false), 0x1E1EBEu);
}

TEST(ResultSheetFrame, TextWiderThanItsColumnIsFittedToItInLettersThatRead)
{
    // The recording device's stub: a character is half the font height wide (integer division) unless
    // the font gives a width. At height 20 the letters are 10 wide, and the least readable width is 8
    // (of the 64 letters and digits of the sample, 8 x 64 = 512 units is the first at 76 % of 640).
    // "Kreis Bohrpfahl" (15 characters, 150 units) in 137 units: condensed to 10 x 137 / 150 -> 9 wide,
    // 135 units, readable. The 40 characters of "Kreis Bohrpfahl mit Suspensionsstuetzung" need 400
    // units: condensed to 137 they would be 3 wide, so they take smaller letters: at 8 high, 4 wide, 160
    // units, and 3 wide would be 75 % (below 76 %); at 7 high, 3 wide as drawn, 120 units.
    struct Case {
        const char* text;
        int height, width; // of the font drawn
    };
    const Case cases[] = {
        {"Kreis", 20, 0},
        {"Kreis Bohrpfahl", 20, 9},
        {"Kreis Bohrpfahl mit Suspensionsstuetzung", 7, 0},
    };
    for (const Case& c : cases) {
        CProjet project;
        RecordingDC dc;
        resultsheet::ResultSheetPainter painter(dc, project);
        dc.selectFont(platform::Font::make("Arial", 20));
        painter.TextWithin(100, 50, c.text, 137);
        const auto texts = dc.texts();
        ASSERT_EQ(texts.size(), 1u) << c.text;
        EXPECT_EQ(texts[0].font.height, c.height) << c.text;
        EXPECT_EQ(texts[0].font.width, c.width) << c.text;
        EXPECT_LE(texts[0].cell.right, 100 + 137) << c.text;
        EXPECT_EQ(dc.font(), platform::Font::make("Arial", 20)) << "the font is selected back";
    }
}

TEST(ResultSheetFrame, ALongProjectNameStaysWholeInsideTheFileBoxInLettersThatRead)
{
    // The file box holds its text from x 475 to 735 and y 497 to 518. Whatever the name, its lines put
    // together again give "Fichier : " and the whole name, each line inside the box, in the box's own font
    // or in letters no narrower than the least readable width of their face and height; a name without
    // blanks is broken inside it, after an underscore where one is, never inside a letter's bytes. The
    // recording device's letters are half their height wide: at the box's height, no name above but the
    // first holds on one line.
    const std::string names[] = {
        "semelle.tvx",
        "Fondation du batiment B - semelle isolee sous le poteau P12 - etude d'execution indice C.tvx",
        "Fondation_du_batiment_B_semelle_isolee_sous_le_poteau_P12_etude_execution_indice_C_version_finale.tvx",
        "Étude d'exécution équipée à Saint-Étienne – fondations du bâtiment B, semelles isolées et filantes, "
        "indice C révisé après contrôle.tvx",
    };
    CProjet project = FootingProject();
    platform::Font natural;
    for (const std::string& name : names) {
        platform::testing::TempFolder temp;
        CTarvaneDoc document;
        CTarvaneDoc* const before = g_document;
        g_document = &document;
        ASSERT_TRUE(document.OnSaveDocument(temp / name)) << name;
        RecordingDC dc;
        resultsheet::ResultSheetPainter painter(dc, project);
        painter.DrawProjectFileBox();
        g_document = before;

        std::string joined;
        const auto texts = dc.texts();
        ASSERT_FALSE(texts.empty()) << name;
        for (const auto& t : texts) {
            EXPECT_GE(t.cell.left, 475) << name << ": " << t.text;
            EXPECT_LE(t.cell.right, 735) << name << ": " << t.text;
            EXPECT_GE(t.cell.top, 497) << name << ": " << t.text;
            EXPECT_LE(t.cell.bottom, 518) << name << ": " << t.text;
            platform::Font face = t.font;
            face.width = 0;
            dc.selectFont(face);
            if (name == names[0]) {
                natural = t.font; // the box's own font: a short name fits in it as it is
            } else if (t.font != natural && t.font.width > 0) {
                EXPECT_GE(t.font.width, platform::LeastReadableWidth(dc)) << name << ": " << t.text;
            }
            joined += t.text;
            EXPECT_TRUE(platform::IsValidUtf8(t.text)) << name << ": " << t.text;
        }
        const auto withoutBlanks = [](std::string text) {
            std::erase(text, ' ');
            return text;
        };
        EXPECT_EQ(withoutBlanks(joined), withoutBlanks("Fichier : " + name)) << "nothing of the name is lost";
        if (name.find(' ') == std::string::npos && name.size() > 60) {
            EXPECT_EQ(texts.front().text.back(), '_') << "a long word breaks after an underscore";
        }
    }
}
