#include "tarvane/run/ConsoleRunHost.h"

#include "platform/core/UserMessages.h"
#include "tarvane/export/ExportRunTables.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

void ConsoleRunHost::ClearExportTables()
{
    tables_.Clear();
}

void ConsoleRunHost::BuildExportTables(const CProjet& project)
{
    OrvaExportDatas::AddCalculationTables(tables_, project);
}

bool ConsoleRunHost::WriteCsv(const std::filesystem::path& projectFile, std::filesystem::path* written)
{
    const std::string path = OrvaExportDatas::CExportTableCollection::ProposedCsvPath(projectFile.string());
    if (path.empty())
        return true;
    if (!tables_.WriteCsvFile(path)) {
        platform::ShowMessage(10163, platform::MessageIcon::Error);
        unwritten_.push_back(path);
        return false;
    }
    if (written != nullptr)
        *written = path;
    return true;
}
