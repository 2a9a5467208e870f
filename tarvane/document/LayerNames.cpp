/*
 * Tests a cleaned copy of the name, so that "  #SOL" is refused just as "#SOL" is.
 */
#include "tarvane/document/LayerNames.h"

#include "tarvane/document/ProjectLineSource.h"
#include "tarvane/model/TextTable.h"

std::string OedometricLayerNameError(std::string_view name)
{
    std::string stored(name);
    ProjectLineSource::CleanLine(stored); // as the file reads it back
    if (!stored.empty() && stored[0] == '#')
        return GetText(10609);
    return {};
}
