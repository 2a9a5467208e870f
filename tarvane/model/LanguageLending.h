#pragma once
// The texts one language file lends to the table of another that lacks them (a line lost, a file cut
// short): each id the table does not hold is added with the lender's text. A lender is a table already
// read, or the bytes of a file read only for this, whose lines are looked at by their ids and only
// those lent are converted. The tables shown borrow at their first lookup that misses, so a start
// whose file is whole reads no other file.

#include <string>
#include <unordered_set>
#include <vector>

#include "tarvane/model/TextTable.h"

// The ids a table holds, looked up once per line of every other file when texts are lent: a bit per id
// below kDirectIds (every id the program uses), a set for the others (a damaged line's id).
class TextIdSet {
public:
    explicit TextIdSet(const std::vector<int>& ids);
    bool Contains(int id) const;
    // False when the id was there already.
    bool Insert(int id);

private:
    static constexpr int kDirectIds = 1 << 17;
    std::vector<bool> direct_;
    std::unordered_set<int> others_;
};

struct LanguageLender {
    const CTableTextes* table = nullptr; // a file already read into a table
    std::string bytes;                   // else its bytes (UTF-16 LE, as a language file is written)
    bool available = false;              // false: the file could not be read and lends nothing
};

// Adds to `table` the texts of `lender` whose ids are not in `present` (which receives them), read as
// LoadLanguageTable reads a file: lines "<id> <text>", a line longer than kMaxLanguageLineBytes or
// holding a NUL character is no text. Returns how many were added; `first` becomes the smallest id
// added when it is smaller (or when `added` was 0).
int LendTexts(CTableTextes& table, TextIdSet& present, const LanguageLender& lender, int& first,
              int addedBefore);
