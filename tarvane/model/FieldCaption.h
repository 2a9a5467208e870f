#pragma once

#include <string>

// The caption of a dialog field as a message names it: its label without the colon that closes it nor
// the unit in parentheses before that ("Largeur de la base (m) :" gives "Largeur de la base"), nor a
// reference after it ("Nappe (m) : (/ au TN)" gives "Nappe").
std::string FieldCaption(int id);
