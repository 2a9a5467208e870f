#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tarvane/export/ExportTableCollection.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/tests/ProjectTestSupport.h"

// A test of the export tables runs on a project of its own with recorded messages, the French texts
// (so table titles are the real ones) and the choice lists filled.
class ExportTest : public ProjectTest {
protected:
    static void SetUpTestSuite()
    {
        ProjectTest::SetUpTestSuite();
        FillChoiceLists();
    }

    OrvaExportDatas::CExportTableCollection tables_;
};

// The CSV text of one table (without the file's byte-order mark and collection lines).
inline std::string TableText(const OrvaExportDatas::CExportGenericTable& table)
{
    std::string out;
    table.Write(out);
    return out;
}

inline std::string TableText(const OrvaExportDatas::CExportTableCollection& tables, size_t index)
{
    return index < tables.tables.size() ? TableText(*tables.tables[index]) : std::string("(no table)");
}

// Lines joined with CR LF, each ended by CR LF (the file's line end).
inline std::string Lines(std::initializer_list<std::string> lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += l + "\r\n";
    return out;
}

// Line k (from 0) of a CSV text.
inline std::string LineOf(const std::string& text, size_t k)
{
    size_t start = 0;
    for (size_t i = 0; i < k; ++i) {
        start = text.find("\r\n", start);
        if (start == std::string::npos)
            return "(no line)";
        start += 2;
    }
    const size_t end = text.find("\r\n", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The fields of a CSV line (each ended by ";").
inline std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t p = line.find(';'); p != std::string::npos; p = line.find(';', start)) {
        fields.push_back(line.substr(start, p - start));
        start = p + 1;
    }
    return fields;
}
