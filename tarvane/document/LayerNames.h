#pragma once

#include <string>
#include <string_view>

// Names of oedometric layers as the layer dialog takes them. The project file writes a layer name on
// a line of its own in a list that ends at the first line starting with "#" (every section keyword
// does): a name that starts with "#" once trimmed would end the list and lose the layers after it,
// and would be read as a section when it equals a keyword. Such names are refused where they are
// typed; the file format stays as it is.

// Empty when the name can be stored, else the message to show (in the interface language).
std::string OedometricLayerNameError(std::string_view name);
