// lumarel.orv: consolidation settlement against time. Takes no argument: the parameter file
// "lumarel.fic" in the current folder names the ".kzt" input; the listing (".res") and the result
// numbers (".out") are written beside it. Exits with 0 only when every load case was computed.
#include "engines/lumarel/LumarelEngine.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    if (error) {
        std::fputs("Erreur : chemin courant introuvable\n", stderr);
        folder = ".";
    }
    const lumarel::FolderRun run = lumarel::RunLumarelInFolder(folder);
    // Written whole: a message may quote a path or a field that holds any byte.
    if (!run.message.empty()) {
        std::fwrite(run.message.data(), 1, run.message.size(), stderr);
        std::fputc('\n', stderr);
    }
    return run.status;
}
