#include "register/Dudivoze.h"

#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "platform/core/Settings.h"

namespace {

// Maker and program name become a folder and a file name of the settings store: a name that
// would lead out of the user's configuration folder is refused.
bool SafeName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::optional<platform::RegistryLocation> Locate(BDR_HKEY root, const char* subKey)
{
    if (root != BDR_HKEY_CURRENT_USER || subKey == nullptr)
        return std::nullopt;
    std::optional<platform::RegistryLocation> location = platform::ParseRegistryPath(subKey);
    if (!location || !SafeName(location->maker) || !SafeName(location->program))
        return std::nullopt;
    return location;
}

// The key of the program itself exists once its settings file does; a key below it when its
// section does.
bool KeyExists(const platform::Settings& settings, const std::string& section)
{
    return settings.SectionExists(section);
}

} // namespace

extern "C" bool BDR_lireChaine(BDR_HKEY racine, const char* sousCle, const char* nomValeur, char* valeur,
                               size_t tailleValeur)
{
    try {
        const std::optional<platform::RegistryLocation> location = Locate(racine, sousCle);
        if (!location || nomValeur == nullptr || valeur == nullptr)
            return false;
        const platform::Settings settings(location->maker, location->program);
        // The read buffer holds BDR_TAILLE_LECTURE bytes with the terminator.
        const std::optional<std::string> text =
            settings.ReadString(location->section, nomValeur, BDR_TAILLE_LECTURE - 1);
        if (!text)
            return false;
        // A zero-terminated string: what follows an embedded zero is not part of it.
        const std::size_t length = std::strlen(text->c_str());
        if (length + 1 > tailleValeur)
            return false;
        std::memcpy(valeur, text->c_str(), length);
        valeur[length] = '\0';
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

extern "C" bool BDR_ecrireChaine(BDR_HKEY racine, const char* sousCle, const char* nomValeur, const char* valeur)
{
    try {
        const std::optional<platform::RegistryLocation> location = Locate(racine, sousCle);
        if (!location || nomValeur == nullptr || valeur == nullptr)
            return false;
        platform::Settings settings(location->maker, location->program);
        if (!KeyExists(settings, location->section))
            return false;
        return settings.WriteString(location->section, nomValeur, valeur, platform::Settings::MissingSection::Fail);
    } catch (const std::exception&) {
        return false;
    }
}

extern "C" bool BDR_creerCle(BDR_HKEY racine, const char* sousCle)
{
    try {
        const std::optional<platform::RegistryLocation> location = Locate(racine, sousCle);
        if (!location)
            return false;
        platform::Settings settings(location->maker, location->program);
        return settings.CreateSection(location->section) && KeyExists(settings, location->section);
    } catch (const std::exception&) {
        return false;
    }
}
