// One result page rendered through the Qt device into a PNG picture and a PDF file.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gfx/DeviceContext.h"
#include "platform/qt/QtRender.h"
#include "tarvane/sheets/result/ResultSheet.h"

#include "../ResultProjects.h"

namespace fs = std::filesystem;

namespace {

// The page's 750 x 1060 logical units fitted to the device.
void FitPage(platform::DeviceContext& dc)
{
    // The order is the one Windows GDI asks for: the mode first, because fixed modes ignore
    // extents, then the window before the viewport. Isotropic keeps one scale for both axes, so a
    // device of other proportions shows the page undistorted.
    dc.setMapMode(platform::MapMode::Isotropic);
    dc.setWindowExtent(resultsheet::kPageWidth, resultsheet::kPageHeight);
    dc.setViewportExtent(dc.device().widthPixels, dc.device().heightPixels);
}

} // namespace

// Draws page 0 into a picture of the page's own 750 x 1060, which needs no FitPage, then every
// page into a PDF, where FitPage scales the logical units to the device before each page.
TEST(ResultSheetRender, FootingPageToPngAndPdf)
{
    int argc = 1;
    char name[] = "tarvane_sheets_result_qt_tests";
    char* argv[] = {name, nullptr};
    // QApplication keeps references to argc and argv for its whole life, so they are declared
    // before it and outlive it. It is local to the test because only one may exist at a time and
    // the next test builds its own.
    QApplication app(argc, argv);

    auto computed = resultsheettest::Compute("semelle-pressio.tvx");
    // Checked before the project is dereferenced below.
    ASSERT_TRUE(computed.ran);
    CProjet& project = *computed.project;
    const int pages = ResultSheetPageCount(project);
    ASSERT_GE(pages, 1);

    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const fs::path folder = fs::temp_directory_path() / ("tarvane_sheet_render_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const QImage image = platform::paintToImage(750, 1060, [&](platform::DeviceContext& dc) { DrawResultPage(dc, project, 0); });
    ASSERT_FALSE(image.isNull());
    const fs::path png = folder / "page.png";
    ASSERT_TRUE(image.save(QString::fromStdString(png.string()), "PNG"));
    // Something was painted: the page is not blank white.
    int dark = 0;
    // Every third pixel in both directions gives 250 x 354 = 88500 samples, so the threshold of
    // 200 asks for roughly 0.2 % of them to be dark.
    for (int yy = 0; yy < image.height(); yy += 3)
        for (int xx = 0; xx < image.width(); xx += 3)
            if (qGray(image.pixel(xx, yy)) < 128)
                ++dark;
    EXPECT_GT(dark, 200);
    EXPECT_GT(fs::file_size(png), 1000u);

    const fs::path pdf = folder / "sheet.pdf";
    ASSERT_TRUE(platform::paintToPdf(QString::fromStdString(pdf.string()), pages, [&](platform::DeviceContext& dc, int page) {
        FitPage(dc);
        DrawResultPage(dc, project, page);
    }));
    // The buffer starts as five NUL characters, so a file that cannot be opened or is too short
    // fails the comparison instead of passing unnoticed.
    std::ifstream in(pdf, std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    fs::remove_all(folder);
}

// The pile-group, lateral-pile and recap pages through the same device: every page of the sheet to
// PDF, the first page and the recap page to PNG, none of them blank.
TEST(ResultSheetRender, PileGroupLateralPileAndRecapPages)
{
    int argc = 1;
    char name[] = "tarvane_sheets_result_qt_tests";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    auto sampleGroup = resultsheettest::Compute("groupe-pieux.tvx");
    auto sampleLateral = resultsheettest::Compute("pieu-transversal.tvx");
    ASSERT_TRUE(sampleGroup.ran) << sampleGroup.messages;
    ASSERT_TRUE(sampleLateral.ran) << sampleLateral.messages;
    const auto& group = sampleGroup.project;
    const auto& lateral = sampleLateral.project;
    const fs::path folder = fs::temp_directory_path() / ("tarvane_pile_render_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    auto darkPixels = [](const QImage& image) {
        int dark = 0;
        for (int yy = 0; yy < image.height(); yy += 3)
            for (int xx = 0; xx < image.width(); xx += 3)
                if (qGray(image.pixel(xx, yy)) < 128)
                    ++dark;
        return dark;
    };
    // The pointers are borrowed from the two computed samples, which must stay alive through the
    // loop.
    for (CProjet* project : {group.get(), lateral.get()}) {
        // Lives for one iteration, so each project is the current one while its own pages are
        // counted and drawn.
        ScopedCurrentProject current(*project);
        const int pages = ResultSheetPageCount(*project);
        const std::string stem = project == group.get() ? "group" : "lateral";
        // Pages count from 0. On a sheet of one page both entries are 0, and the second picture
        // overwrites the first under the same name.
        for (int page : {0, pages - 1}) {
            const QImage image =
                platform::paintToImage(750, 1060, [&](platform::DeviceContext& dc) { DrawResultPage(dc, *project, page); });
            ASSERT_FALSE(image.isNull());
            EXPECT_GT(darkPixels(image), 200) << stem << " page " << page;
            EXPECT_TRUE(image.save(QString::fromStdString((folder / (stem + std::to_string(page) + ".png")).string()), "PNG"));
        }
        const fs::path pdf = folder / (stem + ".pdf");
        ASSERT_TRUE(platform::paintToPdf(QString::fromStdString(pdf.string()), pages,
                                         [&](platform::DeviceContext& dc, int page) {
                                             FitPage(dc);
                                             DrawResultPage(dc, *project, page);
                                         }));
        EXPECT_GT(fs::file_size(pdf), 1000u);
    }
    // The recap page of the sample pile.
    auto pile = resultsheettest::Compute("pieu-pressio.tvx", [](CProjet& p) { p.ConfigSortie.g_standard = 10; });
    ASSERT_TRUE(pile.ran);
    const QImage recap =
        platform::paintToImage(750, 1060, [&](platform::DeviceContext& dc) { DrawRecapPage(dc, *pile.project, true); });
    // An expectation rather than an assertion, so the picture is still written when too few dark
    // pixels are found.
    EXPECT_GT(darkPixels(recap), 200);
    EXPECT_TRUE(recap.save(QString::fromStdString((folder / "recap.png").string()), "PNG"));
    // Only the variable's presence counts: even an empty value keeps the folder with its pictures
    // and PDF files.
    if (std::getenv("TARVANE_KEEP_RENDERS") == nullptr)
        fs::remove_all(folder);
}
