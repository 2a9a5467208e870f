#pragma once
// Workbooks read in a process of their own (the libraries that read them are outside code that a
// damaged file may crash), the sheets handed back as texts.
//
//   TableOpenResult r = ReadInChildProcess([&](std::vector<StoredSheet>& sheets, std::string& detail) {
//       return ReadSomething(path, sheets, detail);
//   });

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tarvane/dialogs/soil/TableSource.h"

struct StoredSheet {
    std::string name;
    std::vector<std::vector<std::string>> rows; // up to the last used row; each row to its last cell
    int lastColumn = 0;
};

// A table over sheets held as texts.
std::unique_ptr<TableSource> MakeStoredTable(std::vector<StoredSheet> sheets);

using SheetReader = std::function<TableError(std::vector<StoredSheet>& sheets, std::string& detail)>;

// Runs `read` in a child process and returns its sheets; a reader that crashes, hangs for a minute
// or hands back less than it announced gives TableError::Damaged. Without a process to spare, reads
// here.
TableOpenResult ReadInChildProcess(const SheetReader& read);
