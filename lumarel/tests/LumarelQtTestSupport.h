#pragma once
// Helpers shared by the tests of Lumarel's windows.

#include <QString>
#include <QWidget>

#include <cstdlib>
#include <filesystem>

namespace lumarel::test {

// Pictures of the windows for a look, when LUMAREL_SCREENSHOTS names a folder.
inline void Shot(QWidget& w, const char* name) {
    const char* folder = std::getenv("LUMAREL_SCREENSHOTS");
    if (!folder) return;
    w.grab().save(QString::fromStdString((std::filesystem::path(folder) / name).string()));
}

}  // namespace lumarel::test
