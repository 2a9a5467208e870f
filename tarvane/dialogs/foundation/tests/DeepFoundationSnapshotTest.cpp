/*
 * Checks that a snapshot taken before editing can undo changes made to the pile, the rigid
 * inclusion and the general data. Project text written before and after is compared, so a
 * difference in any written field fails the test.
 */
#include "tarvane/dialogs/foundation/DeepFoundationSnapshot.h"

#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ReadReport.h"
#include "tarvane/model/Projet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// Leaving the window without "Terminer" must leave the saved project byte for byte as it was, the
// rigid inclusion and the general data included, and keep the soundings.
TEST(DeepFoundationSnapshot, RestoreLeavesTheSavedProjectIdentical)
{
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    if (!source)
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    CProjet project;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(project, std::filesystem::path(source) / "examples/projects/pieu-pressio.tvx", report), 0);
    // The reference is written by the same writer as the later text, not read from the file, so
    // formatting differences in the example cannot matter.
    const std::string before = WriteProjectFile(project);
    const std::size_t soundings = project.DonneesGenerales.GetSoundings(5).size();

    const DeepFoundationSnapshot snapshot(project);
    project.FondationProf.dLongueur += 2.5;
    project.FondationProf.sFormuleAire = "B*B";
    project.InclusionRigide.dMailleX = 3.0;
    project.InclusionRigide.dLongueur = 7.0;
    project.DonneesGenerales.bLimiterFrottementTraction = !project.DonneesGenerales.bLimiterFrottementTraction;
    project.DonneesGenerales.dCohesionCoucheSup = 12.5;
    project.DonneesGenerales.bSolCoherent = !project.DonneesGenerales.bSolCoherent;
    // Proves that the edits show in the written text; otherwise the comparison after Restore would
    // pass even if it did nothing.
    ASSERT_NE(WriteProjectFile(project), before);

    snapshot.Restore(project);
    EXPECT_EQ(WriteProjectFile(project), before);
    EXPECT_EQ(project.DonneesGenerales.GetSoundings(5).size(), soundings);
}
