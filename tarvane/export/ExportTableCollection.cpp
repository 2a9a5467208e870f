#include "tarvane/export/ExportTableCollection.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Paths.h"
#include "platform/core/UserMessages.h"

namespace OrvaExportDatas {

CExportTableCollection& CExportTableCollection::operator=(const CExportTableCollection& other)
{
    if (this == &other)
        return *this;
    comment = other.comment;
    title = other.title;
    std::vector<std::unique_ptr<CExportGenericTable>> copy;
    copy.reserve(other.tables.size());
    for (const auto& t : other.tables)
        copy.push_back(t->Clone());
    tables = std::move(copy);
    return *this;
}

void CExportTableCollection::Clear()
{
    tables.clear();
    comment.value.clear();
    title.value.clear();
}

std::string CExportTableCollection::CsvText() const
{
    std::string out = "\xEF\xBB\xBF";
    out += title.value;
    out += "\r\n";
    out += comment.value;
    out += "\r\n\r\n";
    for (const auto& t : tables)
        if (t->header.exported)
            t->Write(out);
    return out;
}

bool CExportTableCollection::WriteCsvFile(const std::string& path, int* errorNumber) const
{
    if (errorNumber != nullptr)
        *errorNumber = 0;
    if (path.empty())
        return false;
    return platform::WriteFileAtomically(path, CsvText(), nullptr, platform::LinkRule::Replace, errorNumber);
}

std::string CExportTableCollection::ProposedCsvPath(const std::string& projectPath)
{
    if (projectPath.empty())
        return std::string();
    return platform::ReplaceExtension(projectPath, "csv");
}

bool ExportCsvFile(const CExportTableCollection& collection, const std::string& path)
{
    const bool written = collection.WriteCsvFile(path);
    if (written)
        platform::ShowMessage(10162, platform::MessageIcon::Information);
    else
        platform::ShowMessage(10163, platform::MessageIcon::Error);
    return written;
}

} // namespace OrvaExportDatas
