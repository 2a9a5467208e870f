#include "tarvane/run/ConsoleRunHost.h"

void ConsoleRunHost::ClearExportTables()
{
}

void ConsoleRunHost::BuildExportTables(const CProjet&)
{
}

bool ConsoleRunHost::WriteCsv(const std::filesystem::path&, std::filesystem::path*)
{
    // The export tables join the run once their builders are part of the program.
    return true;
}
