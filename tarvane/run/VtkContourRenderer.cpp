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
    std::filesystem::path path;
    int errorText = 0; // why it could not be used (the message names the file), 0 when it can
};

// Opened once per process and kept open: VTK's libraries are never unloaded while the program runs.
// Nothing is looked up or said while it is opened: the reason is worded by the caller, in the language
// of that moment.
const LoadedModule& Module()
{
    static LoadedModule module;
    static std::once_flag once;
    std::call_once(once, [] {
        module.path = platform::ProgramFolder() / kContourModuleFile;
        void* handle = ::dlopen(module.path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            // The loader's own reason is English and technical: the message says which file.
            module.errorText = TextId(43551);
            return;
        }
        using Entry = const ContourModuleFunctions* (*)();
        const auto entry = reinterpret_cast<Entry>(::dlsym(handle, "TarvaneContourModule"));
        const ContourModuleFunctions* functions = entry != nullptr ? entry() : nullptr;
        if (functions == nullptr || functions->version != kContourModuleVersion) {
            module.errorText = TextId(43552);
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
        error = FormatText(module.errorText, module.path.string().c_str());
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
        error = FormatText(module.errorText, module.path.string().c_str());
        return false;
    }
    std::string bmp;
    if (!module.functions->drawOnDisplayBmp(scene, bmp, error))
        return false;
    return Save(path, bmp, error);
}
