#include <gtest/gtest.h>

#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>

#include <filesystem>
#include <vector>

#include "platform/qt/PrintedFile.h"

namespace fs = std::filesystem;

namespace {

// The file a print writes is the PDF file when the printer prints to one; a print preview drawing
// through the same printer writes nothing, and its print button writes the file.
TEST(PrintedFile, IsThePdfFileOfAPrintAndNothingWhileAPreviewDraws)
{
    QPrinter paper(QPrinter::HighResolution);
    EXPECT_TRUE(platform::PrintedFile(paper).empty()) << "a printer, or no file chosen";

    QTemporaryDir folder;
    const fs::path pdf = fs::path(folder.path().toStdString()) / "etude.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    EXPECT_EQ(platform::PrintedFile(printer), pdf);

    std::vector<fs::path> seen;
    QPrintPreviewWidget preview(&printer);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter* p) { seen.push_back(platform::PrintedFile(*p)); });
    preview.updatePreview();
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.back().empty()) << "the preview's own drawing";
    preview.print();
    EXPECT_EQ(seen.back(), pdf) << "the preview's print button";
}

} // namespace
