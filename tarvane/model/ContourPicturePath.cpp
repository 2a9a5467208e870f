/*
 * Derives the picture's path from the project's by name alone: dir/a.prj gives dir/a_contour.tiff,
 * and a.b.prj gives a.b_contour.tiff, since only the last extension goes.
 */
#include "tarvane/model/ContourPicturePath.h"

std::filesystem::path ContourPicturePath(const std::filesystem::path& projectFile, const std::filesystem::path& userDataFolder)
{
    if (projectFile.empty() || !projectFile.has_extension())
        return userDataFolder / "contour.tiff";
    std::filesystem::path picture = projectFile;
    picture.replace_extension();
    picture += "_contour.tiff";
    return picture;
}
