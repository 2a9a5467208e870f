#pragma once
// Why the system refused a file or a program, in French as the rest of Corvex speaks: the
// system's own text of the error number in French, else a French text of our own (never the
// English text the file and process helpers keep for the record).

#include <string>

namespace corvex {

std::string SystemReason(int errorNumber);

}  // namespace corvex
