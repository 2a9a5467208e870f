/*
 * Turns the reads of a deck into a yes or no answer plus one ready message, in French or in
 * English capitals depending on french_. A value read, free-form or fixed-column, first goes to
 * the io reader. A failed status is worded by fail, while a successful one still passes through
 * check, which refuses skipped values but only warns on the listing about text left unread. The
 * whole-record calls draw on the same source_, so the order of calls decides which line each one
 * gets. A caller that receives false from a value read finds the reason in error_.
 */
#include "engines/piles/EngineDeck.h"

#include "engines/io/ListDirected.h"
#include "engines/io/VisibleText.h"

#include <span>
#include <utility>

namespace piles {

namespace io = engines::io;

// Items count from 1. A pattern takes precedence over the list: with first_ = 3, item 2 of "Z%d"
// gives 3 + 2 - 1, so "Z4". An item outside the list gives an empty name, and reading then shows
// the description alone.
std::string FieldNames::Name(int item) const {
    if (pattern_ != nullptr) {
        std::string name = pattern_;
        const std::size_t at = name.find("%d");
        if (at != std::string::npos)
            name.replace(at, 2, std::to_string(first_ + item - 1));
        return name;
    }
    // The lower bound matters: item 0 would pass the size test and index names_[-1].
    if (item >= 1 && static_cast<std::size_t>(item) <= count_)
        return names_[item - 1];
    return {};
}

namespace {

// "ligne 5" or "ligne 5, colonnes 11-20" (in English in capitals).
std::string where(bool french, int line, int column, int width) {
    std::string text = (french ? "ligne " : "LINE ") + std::to_string(line);
    // A width of 0 means no column is known, so the line number stands alone.
    if (width > 0)
        text += (french ? ", colonnes " : ", COLUMNS ") + std::to_string(column) + "-" +
                std::to_string(column + width - 1);
    return text;
}

// What was being read, and the name of the value when there is one.
std::string reading(const char* what, const FieldNames& names, int item) {
    const std::string name = names.Name(item);
    return name.empty() ? std::string(what) : std::string(what) + " (" + name + ")";
}

}  // namespace

// The result is false on every path, so list and formatted can return it directly.
bool EngineDeck::fail(const io::ReadStatus& st, const char* what, const FieldNames& names) {
    const std::string at = where(french_, st.line, st.column, st.width);
    const std::string read = reading(what, names, st.item);
    // The field as read, its control characters written out: a NUL would end the message there.
    const std::string field = io::VisibleText(st.field);
    // Tested first because this message quotes no field.
    if (st.code == io::ReadStatus::Code::EndOfFile) {
        error_ = french_ ? "Fin du fichier de donnees " + at + " en lisant " + read + " : donnees incompletes"
                         : "END OF DATA AT " + at + " WHILE READING " + read + ": THE DECK IS INCOMPLETE";
        return false;
    }
    // A number written whole but beyond what the machine holds (1E+400, a count beyond the integers,
    // 1E+39 where the engine computes in single precision) is no unreadable text: said so.
    const char* kind = nullptr;
    // The first flag that is set names the cause, so the order of these tests is their priority.
    if (st.badRepeat)
        kind = french_ ? "Facteur de repetition inferieur a 1" : "REPEAT COUNT BELOW 1";
    else if (st.beyondSingle)
        kind = french_ ? "Valeur hors de la simple precision (3.4E+38)" : "VALUE BEYOND SINGLE PRECISION (3.4E+38)";
    else if (st.beyondRange)
        kind = french_ ? "Valeur hors des limites de la machine" : "VALUE BEYOND THE MACHINE'S LIMITS";
    else
        kind = french_ ? "Valeur illisible" : "UNREADABLE VALUE";
    error_ = french_ ? std::string(kind) + " " + at + " en lisant " + read + " : \"" + field + "\""
                     : std::string(kind) + " AT " + at + " WHILE READING " + read + ": \"" + field + "\"";
    return false;
}

// A missing value outranks unread text: it ends the check before any warning is written, and only
// the first one is reported.
bool EngineDeck::check(const io::ReadStatus& st, const char* what, const FieldNames& names) {
    // Free-form only: a blank fixed-column field is the value 0.
    if (!st.missing.empty()) {
        const io::ReadStatus::Missing& m = st.missing.front();
        const std::string at = where(french_, m.line, 0, 0);
        const std::string read = reading(what, names, m.item);
        if (french_)
            error_ = "Valeur absente " + at + " en lisant " + read + " : une virgule sans valeur, ou une barre / avant elle";
        else
            error_ = "VALUE MISSING AT " + at + " WHILE READING " + read + ": A COMMA WITHOUT A VALUE, OR A / BEFORE IT";
        return false;
    }
    // Leftover text does not fail the read; the values already stored stand.
    if (st.unread.empty())
        return true;
    const std::string line = std::to_string(st.unreadLine);
    const std::string text = io::VisibleText(st.unread);
    if (french_)
        listing_.Put(" ATTENTION : ligne " + line + ", en lisant " + what + " : donnees non lues \"" + text + "\"");
    else
        listing_.Put(" WARNING: LINE " + line + ", WHILE READING " + what + ": DATA NOT READ \"" + text + "\"");
    return true;
}

bool EngineDeck::list(const std::vector<io::InputTarget>& targets, const char* what, const FieldNames& names) {
    // Sized before the span is taken, since resizing may move the storage; there is one line entry
    // per target.
    lines_.resize(targets.size());
    const io::ReadStatus st = io::ReadList(source_, targets, std::span<int>(lines_));
    if (!st)
        return fail(st, what, names);
    return check(st, what, names);
}

bool EngineDeck::formatted(const io::Format& format, const std::vector<io::InputTarget>& targets, const char* what,
                           const FieldNames& names) {
    // No line entries are gathered here, so those of an earlier list read must not linger.
    lines_.clear();
    const io::ReadStatus st = io::ReadFormatted(source_, format, targets);
    if (!st)
        return fail(st, what, names);
    return check(st, what, names);
}

bool EngineDeck::record(std::string& text) {
    std::string_view r;
    if (!source_.Next(r))
        return false;
    // Copied so that the caller's text outlives the next read; BendingRun keeps its title while
    // the stations are read.
    text.assign(r);
    return true;
}

// Must be called before another record is read, since the line number is the source's current one.
// The status has no missing value, so check can only warn and its result is ignored.
void EngineDeck::note_past(std::string_view record, std::size_t columns, const char* what) {
    const std::pair<std::size_t, std::size_t> read[] = {{0, columns}};
    io::ReadStatus st;
    st.unread = io::TextOutsideColumns(record, read);
    st.unreadLine = source_.LineNumber();
    check(st, what, FieldNames{});
}

bool EngineDeck::only_blank_left() const { return source_.NothingLeft(); }

// Looks only at what remains, so it has to be asked before the first record is taken.
bool EngineDeck::not_empty() {
    if (!only_blank_left())
        return true;
    error_ = french_ ? "Fichier de donnees vide : il ne contient aucune ligne autre que blanche"
                     : "THE DECK IS EMPTY: IT HOLDS NO LINE BUT BLANK ONES";
    return false;
}

bool EngineDeck::at_end() {
    // The search advances this copy, which is why the line number below comes from rest and not
    // from source_.
    io::RecordSource rest = source_;
    std::string_view r;
    while (rest.Next(r)) {
        if (io::HoldsNothing(r))
            continue;
        // A line of a few dozen characters is enough to find it.
        constexpr std::size_t kShown = 60;
        // Cut before the control characters are written out, so the limit counts characters of the
        // record and the text shown may be longer.
        std::string text = io::VisibleText(r.substr(0, kShown));
        if (r.size() > kShown)
            text += "...";
        const std::string line = std::to_string(rest.LineNumber());
        error_ = french_ ? "Donnees non lues apres le dernier enregistrement, ligne " + line + " : \"" + text +
                               "\" (une valeur manque ou est en trop plus haut : les enregistrements sont decales)"
                         : "DATA NOT READ AFTER THE LAST RECORD AT LINE " + line + ": \"" + text +
                               "\" (A VALUE MISSING OR ONE TOO MANY ABOVE: THE RECORDS ARE OUT OF STEP)";
        return false;
    }
    return true;
}

}  // namespace piles
