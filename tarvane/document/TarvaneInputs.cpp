/*
 * Gathers the paths from the current folder, logo and result globals on each call, so a list built
 * earlier does not follow a later change of project, logo or result picture.
 */
#include "tarvane/document/TarvaneInputs.h"

#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "tarvane/document/GeneratedFiles.h"
#include "tarvane/document/OptionsFile.h"
#include "tarvane/document/UserConfig.h"
#include "tarvane/model/ContourPicturePath.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/ProgramFolders.h"

namespace fs = std::filesystem;

platform::InputFiles TarvaneInputFiles(const fs::path& projectFile)
{
    platform::InputFiles inputs(projectFile);
    inputs.Add(UserOptionsFilePath()).Add(ProgramOptionsFilePath(g_programFolder));
    inputs.Add(UserConfigFilePath()).Add(fs::path(g_logoPath));
    inputs.Add(platform::Settings("ORVA", "Tarvane").File());
    inputs.Add(LanguageInputFiles(g_userDataFolder, g_programFolder));
    // The engine's station table is named after its deck, the deck's last three characters replaced.
    const std::string deck = EngineDeckPath(projectFile, g_userDataFolder).string();
    // Only the last three characters change and the dot stays: a deck ending in "a.dat" would give
    // "a.ls3".
    inputs.Add(fs::path(deck)).Add(fs::path(deck.substr(0, deck.size() - 3) + "ls3"));
    // The path derived from the project and the one held in the results are separate values, so
    // both are listed.
    inputs.Add(ContourPicturePath(projectFile, g_userDataFolder)).Add(fs::path(g_FeuilleResultat.sFichierContour));
    return inputs;
}
