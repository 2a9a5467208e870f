#include "engines/piles/EngineDeck.h"

#include "engines/io/ListDirected.h"
#include "engines/io/VisibleText.h"

#include <utility>

namespace piles {

namespace io = engines::io;

bool EngineDeck::fail(const io::ReadStatus& st, const char* what) {
    const std::string line = std::to_string(st.line);
    // The field as read, its control characters written out: a NUL would end the message there.
    const std::string field = io::VisibleText(st.field);
    // A number written whole but beyond what the machine holds (1E+400, a count beyond the integers)
    // is no unreadable text: said so.
    const bool beyond = st.beyondRange;
    if (french_) {
        if (st.code == io::ReadStatus::Code::EndOfFile)
            error_ = "Fin du fichier de donnees ligne " + line + " en lisant " + what + " : donnees incompletes";
        else
            error_ = std::string(beyond ? "Valeur hors des limites de la machine" : "Valeur illisible") + " ligne " +
                     line + " en lisant " + what + " : \"" + field + "\"";
    } else {
        if (st.code == io::ReadStatus::Code::EndOfFile)
            error_ = "END OF DATA AT LINE " + line + " WHILE READING " + what + ": THE DECK IS INCOMPLETE";
        else
            error_ = std::string(beyond ? "VALUE BEYOND THE MACHINE'S LIMITS" : "UNREADABLE VALUE") + " AT LINE " + line +
                     " WHILE READING " + what + ": \"" + field + "\"";
    }
    return false;
}

void EngineDeck::note_unread(const io::ReadStatus& st, const char* what) {
    if (st.unread.empty())
        return;
    const std::string line = std::to_string(st.unreadLine);
    const std::string text = io::VisibleText(st.unread);
    if (french_)
        listing_.Put(" ATTENTION : ligne " + line + ", en lisant " + what + " : donnees non lues \"" + text + "\"");
    else
        listing_.Put(" WARNING: LINE " + line + ", WHILE READING " + what + ": DATA NOT READ \"" + text + "\"");
}

bool EngineDeck::list(const std::vector<io::InputTarget>& targets, const char* what) {
    const io::ReadStatus st = io::ReadList(source_, targets);
    if (!st)
        return fail(st, what);
    note_unread(st, what);
    return true;
}

bool EngineDeck::formatted(const io::Format& format, const std::vector<io::InputTarget>& targets, const char* what) {
    const io::ReadStatus st = io::ReadFormatted(source_, format, targets);
    if (!st)
        return fail(st, what);
    note_unread(st, what);
    return true;
}

bool EngineDeck::record(std::string& text) {
    std::string_view r;
    if (!source_.Next(r))
        return false;
    text.assign(r);
    return true;
}

void EngineDeck::note_past(std::string_view record, std::size_t columns, const char* what) {
    const std::pair<std::size_t, std::size_t> read[] = {{0, columns}};
    io::ReadStatus st;
    st.unread = io::TextOutsideColumns(record, read);
    st.unreadLine = source_.LineNumber();
    note_unread(st, what);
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
