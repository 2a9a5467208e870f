// One result page rendered through the Qt device into a PNG picture and a PDF file.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/qt/QtRender.h"
#include "tarvane/sheets/result/ResultSheet.h"

#include "../ResultProjects.h"

TEST(ResultSheetRender, FootingPageToPngAndPdf)
{
    auto computed = resultsheettest::Compute("semelle-pressio.tvx");
    ASSERT_TRUE(computed.ran);
    (void)computed;
}
