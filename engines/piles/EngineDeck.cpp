#include "engines/piles/EngineDeck.h"

#include "engines/io/ListDirected.h"

namespace piles {

namespace io = engines::io;

bool EngineDeck::fail(const io::ReadStatus& st, const char* what) {
    const std::string line = std::to_string(st.line);
    if (french_) {
        if (st.code == io::ReadStatus::Code::EndOfFile)
            error_ = "Fin du fichier de donnees ligne " + line + " en lisant " + what + " : donnees incompletes";
        else
            error_ = "Valeur illisible ligne " + line + " en lisant " + what + " : \"" + st.field + "\"";
    } else {
        if (st.code == io::ReadStatus::Code::EndOfFile)
            error_ = "END OF DATA AT LINE " + line + " WHILE READING " + what + ": THE DECK IS INCOMPLETE";
        else
            error_ = "UNREADABLE VALUE AT LINE " + line + " WHILE READING " + what + ": \"" + st.field + "\"";
    }
    return false;
}

bool EngineDeck::list(const std::vector<io::InputTarget>& targets, const char* what) {
    const io::ReadStatus st = io::ReadList(source_, targets);
    return st ? true : fail(st, what);
}

bool EngineDeck::formatted(const io::Format& format, const std::vector<io::InputTarget>& targets, const char* what) {
    const io::ReadStatus st = io::ReadFormatted(source_, format, targets);
    return st ? true : fail(st, what);
}

bool EngineDeck::record(std::string& text) {
    std::string_view r;
    if (!source_.Next(r))
        return false;
    text.assign(r);
    return true;
}

bool EngineDeck::only_blank_left() const {
    io::RecordSource rest = source_;
    std::string_view r;
    while (rest.Next(r))
        if (r.find_first_not_of(" \t\r") != std::string_view::npos)
            return false;
    return true;
}

}  // namespace piles
