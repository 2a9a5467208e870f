#pragma once

#include <filesystem>

// Where the detailed calculation writes the contour picture of an embankment: the project file with
// its extension replaced by "_contour.tiff", or "contour.tiff" in the user's data folder for a
// project without a file name or without an extension (a dot in a folder name is no extension).
std::filesystem::path ContourPicturePath(const std::filesystem::path& projectFile, const std::filesystem::path& userDataFolder);
