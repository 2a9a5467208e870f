/*
 * Holds the single definitions of the two folder paths, both empty until assigned.
 */
#include "tarvane/model/ProgramFolders.h"

std::filesystem::path g_programFolder;
std::filesystem::path g_userDataFolder;
