#include "tarvane/run/VtkContourRenderer.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Paths.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

#include <dlfcn.h>

#include <mutex>

namespace {

struct LoadedModule {
    const ContourModuleFunctions* functions = nullptr;
    std::string error;
};

// Opened once per process and kept open: VTK's libraries are never unloaded while the program runs.
const LoadedModule& Module()
{
    static LoadedModule module;
    static std::once_flag once;
    std::call_once(once, [] {
        const std::filesystem::path path = platform::ProgramFolder() / kContourModuleFile;
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            // The loader's own reason is English and technical: the message says which file.
            module.error = FormatText(43551, path.string().c_str());
            return;
        }
        using Entry = const ContourModuleFunctions* (*)();
        const auto entry = reinterpret_cast<Entry>(::dlsym(handle, "TarvaneContourModule"));
        const ContourModuleFunctions* functions = entry != nullptr ? entry() : nullptr;
        if (functions == nullptr || functions->version != kContourModuleVersion) {
            module.error = FormatText(43552, path.string().c_str());
            return;
        }
        module.functions = functions;
    });
    return module;
}

// Saved through the atomic writer: a link planted under the picture's name is replaced, never written
// through, and a failed save keeps the old picture. The reason in the interface language.
bool Save(const std::filesystem::path& path, const std::string& bmp, std::string& error)
{
    int errorNumber = 0;
    if (platform::WriteFileAtomically(path, bmp, nullptr, platform::LinkRule::Replace, &errorNumber))
        return true;
    error = FormatText(43554, path.string().c_str(), SystemErrorReason(errorNumber).c_str());
    return false;
}

} // namespace

bool VtkContourRenderer::Render(const ContourScene& scene, const std::filesystem::path& path, std::string& error)
{
    const LoadedModule& module = Module();
    if (module.functions == nullptr) {
        error = module.error;
        return false;
    }
    std::string bmp;
    if (!module.functions->paintBmp(scene, bmp, error)) {
        error = FormatText(43553, path.string().c_str());
        return false;
    }
    return Save(path, bmp, error);
}

std::vector<CBandeContour> VtkContourRenderer::Bands(const ContourScene& scene)
{
    std::vector<CBandeContour> bands;
    const LoadedModule& module = Module();
    if (module.functions != nullptr)
        module.functions->bands(scene, bands);
    return bands;
}

bool VtkContourRenderer::RenderOnDisplay(const ContourScene& scene, const std::filesystem::path& path, std::string& error)
{
    const LoadedModule& module = Module();
    if (module.functions == nullptr) {
        error = module.error;
        return false;
    }
    std::string bmp;
    if (!module.functions->drawOnDisplayBmp(scene, bmp, error))
        return false;
    return Save(path, bmp, error);
}
