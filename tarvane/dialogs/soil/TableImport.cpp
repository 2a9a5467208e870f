#include "tarvane/dialogs/soil/TableImport.h"

#include <algorithm>
#include <map>

#include "tarvane/controls/NumericFilter.h"
#include "tarvane/model/TextTable.h"
#include "platform/core/VisibleText.h"

namespace {

constexpr int kNoColumnText = 3058;

// Columns that share a name (two "MPa", a unit row taken as the header) each get their letter beside
// it, "MPa (B)" and "MPa (C)": a choice then names one column, in the mapping and across previews.
// A name so made that another column holds as its own (a header "MPa (B)") is told apart likewise;
// two names with letters never meet, their letters differing.
void NameColumnsApart(std::vector<std::string>& names)
{
    std::vector<bool> lettered(names.size(), false);
    for (bool again = true; again;) {
        again = false;
        std::map<std::string, std::vector<std::size_t>> byName;
        for (std::size_t j = 0; j < names.size(); ++j)
            byName[names[j]].push_back(j);
        for (const auto& [name, columns] : byName) {
            if (columns.size() < 2)
                continue;
            for (std::size_t j : columns)
                if (!lettered[j]) {
                    names[j] += " (" + ColumnLetters(static_cast<int>(j) + 1) + ")";
                    lettered[j] = true;
                    again = true;
                }
        }
    }
}

} // namespace

TableImport::TableImport(std::vector<std::string> targets) : targets_(std::move(targets))
{
    sourceColumns_ = {GetText(kNoColumnText)};
    mapping_.assign(targets_.size(), 0);
}

std::string TableImport::ErrorMessage(TableError error, const std::filesystem::path& path)
{
    // 42310 the file cannot be opened, 42311 damaged, 42312 encrypted, 42313 too large, 42314 a part
    // with a document type declaration; 45870 bytes that are not text under a text's name.
    if (error == TableError::NotText)
        return FormatText(45870, path.filename().string().c_str());
    const int reason = static_cast<int>(error) - static_cast<int>(TableError::CannotOpen);
    return FormatText(TextIdRange(42310, 5) + std::clamp(reason, 0, 4), path.filename().string().c_str());
}

TableError TableImport::OpenFile(const std::filesystem::path& path)
{
    TableOpenResult opened = OpenTableSource(path);
    if (!opened.source)
        return opened.error;
    source_ = std::move(opened.source);
    path_ = path;
    readAgain_ = false;
    sheet_ = 0;
    source_->SelectSheet(0);
    if (!source_->IsWorkbook()) {
        // A spreadsheet's "Unicode text" and most logger exports are cut by tabs, which the
        // separator's field cannot take: such a file is cut at them as it is opened.
        bool tabs = false, separator = false;
        for (int line = 1; line <= std::min(kTabLookLines, source_->LastRow()); ++line) {
            const std::string_view text = source_->Line(line);
            tabs = tabs || text.find('\t') != std::string_view::npos;
            separator = separator || (!separator_.empty() && text.find(separator_) != std::string_view::npos);
        }
        tab_ = tabs && !separator;
    }
    source_->SetSeparator(CutAt());
    Refresh(true);
    return TableError::None;
}

void TableImport::ForgetFileRows()
{
    lastRow_ = kFirstLastRow;
}

void TableImport::Close()
{
    ForgetFileRows();
    source_.reset();
    path_.clear();
    readAgain_ = false;
    sheet_ = 0;
    sourceColumns_ = {GetText(kNoColumnText)};
    mapping_.assign(targets_.size(), 0);
    previewColumns_.clear();
    previewRows_.clear();
}

void TableImport::SelectSheet(int index)
{
    if (!source_ || !source_->SelectSheet(index))
        return;
    sheet_ = index;
    Refresh(true);
}

bool TableImport::SetFirstRow(int row)
{
    if (row < 1 || row > kMaxRowNumber)
        return false;
    firstRow_ = row;
    Refresh(false);
    return true;
}

bool TableImport::SetLastRow(int row)
{
    if (row <= firstRow_ || row > kMaxRowNumber)
        return false;
    lastRow_ = row;
    Refresh(false);
    return true;
}

void TableImport::StepFirstRow(int delta)
{
    firstRow_ = std::clamp(firstRow_ + delta, 1, kMaxRowNumber);
    Refresh(false);
}

void TableImport::StepLastRow(int delta)
{
    lastRow_ = std::clamp(lastRow_ + delta, 1, kMaxRowNumber);
    Refresh(false);
}

void TableImport::SetHeader(bool on)
{
    header_ = on;
    Refresh(false);
}

void TableImport::SetSeparator(const std::string& separator)
{
    separator_ = separator.substr(0, 1);
    if (source_)
        source_->SetSeparator(CutAt());
    Refresh(false);
}

void TableImport::SetTabSeparated(bool on)
{
    tab_ = on;
    if (source_)
        source_->SetSeparator(CutAt());
    Refresh(false);
}

void TableImport::SetMapping(int target, int choice)
{
    if (target < 0 || target >= static_cast<int>(mapping_.size()))
        return;
    mapping_[static_cast<std::size_t>(target)] =
        choice >= 0 && choice < static_cast<int>(sourceColumns_.size()) ? choice : 0;
}

void TableImport::SetMappingText(int target, const std::string& text)
{
    const auto it = std::find(sourceColumns_.begin(), sourceColumns_.end(), text);
    SetMapping(target, it == sourceColumns_.end() ? 0 : static_cast<int>(it - sourceColumns_.begin()));
}

void TableImport::Refresh(bool resetLastRow)
{
    if (!source_)
        return;
    // The mapping follows its column by name across previews.
    std::vector<std::string> mapped;
    for (int m : mapping_)
        mapped.push_back(sourceColumns_[static_cast<std::size_t>(m)]);

    const int used = source_->LastRow();
    const bool workbook = source_->IsWorkbook();
    // The last row follows the file read, a text file's as a sheet's: a penetrometer export runs to
    // hundreds of rows, and a fixed last row would cut it without a word.
    if (resetLastRow || lastRow_ > used)
        lastRow_ = std::max(used, 1);
    const int last = std::min(lastRow_, used);
    // A text file has as many columns as the most fields of a line read (lines 1 to the last row).
    const int columns = used <= 0 ? 0
                        : workbook ? std::min(source_->LastColumn(), TableSource::kMaxColumns)
                                   : std::min(source_->LastColumnUpTo(lastRow_), TableSource::kMaxColumns);

    std::vector<std::string> names;
    for (int j = 1; j <= columns; ++j) {
        std::string name;
        if (header_ && firstRow_ <= used)
            name = source_->Cell(firstRow_, j);
        if (!header_ && workbook)
            name = ColumnRangeAddress(j, firstRow_, std::max(used, firstRow_));
        else if (name.empty())
            name = workbook ? ColumnRangeAddress(j, firstRow_, std::max(used, firstRow_)) : std::to_string(j);
        names.push_back(std::move(name));
    }
    NameColumnsApart(names);
    sourceColumns_ = {GetText(kNoColumnText)};
    sourceColumns_.insert(sourceColumns_.end(), names.begin(), names.end());
    previewColumns_ = std::move(names);

    previewRows_.clear();
    const int start = header_ ? firstRow_ + 1 : firstRow_;
    auto addRow = [&](int r) {
        PreviewRow row{std::to_string(r), {}};
        for (int j = 1; j <= columns; ++j)
            row.cells.push_back(source_->Cell(r, j));
        previewRows_.push_back(std::move(row));
    };
    if (last - start + 1 > 2 * kPreviewBlock && lastRow_ - firstRow_ > kLongRange) {
        for (int r = start; r < start + kPreviewBlock; ++r)
            addRow(r);
        previewRows_.push_back({"...", std::vector<std::string>(static_cast<std::size_t>(columns), "...")});
        for (int r = last - kPreviewBlock + 1; r <= last; ++r)
            addRow(r);
    } else {
        for (int r = start; r <= last; ++r)
            addRow(r);
    }

    for (std::size_t i = 0; i < mapping_.size(); ++i)
        SetMappingText(static_cast<int>(i), mapped[i]);
}

std::vector<std::vector<std::string>> TableImport::Import() const
{
    std::vector<std::vector<std::string>> rows;
    if (!source_)
        return rows;
    const int first = header_ ? firstRow_ + 1 : firstRow_;
    const int last = std::min({lastRow_, kMaxImportedLine, source_->LastRow()});
    for (int r = first; r <= last; ++r) {
        std::vector<std::string> row(targets_.size());
        for (std::size_t i = 0; i < targets_.size(); ++i)
            if (mapping_[i] > 0)
                row[i] = source_->Cell(r, mapping_[i]);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string TableImport::MappingRefusal(int required) const
{
    // Rows without their required field, or without any, would replace the caller's table with
    // nothing it can use. 45871: "%s is not mapped to a column ..."; 45872: no field mapped.
    const int fields = static_cast<int>(targets_.size());
    if (required >= 0 && required < fields && Mapping(required) == 0)
        return FormatText(45871, targets_[static_cast<std::size_t>(required)].c_str());
    for (int i = 0; i < fields; ++i)
        if (Mapping(i) > 0)
            return {};
    return GetText(45872);
}

TableError TableImport::ReadAgain(std::vector<std::string>& mappedBefore)
{
    mappedBefore.clear();
    for (int m : mapping_)
        mappedBefore.push_back(m > 0 ? sourceColumns_[static_cast<std::size_t>(m)] : std::string());
    // A last row left at the file's own follows the file as it now is (a mended file may have
    // gained or lost rows); one the user set stays.
    const bool lastIsFiles = lastRow_ == std::max(source_->LastRow(), 1);
    const std::vector<std::string> sheets = source_->SheetNames();
    const std::string sheet = sheet_ < static_cast<int>(sheets.size()) ? sheets[static_cast<std::size_t>(sheet_)] : "";
    TableOpenResult opened = OpenTableSource(path_);
    if (!opened.source)
        return opened.error;
    source_ = std::move(opened.source);
    const std::vector<std::string> now = source_->SheetNames();
    const auto named = std::find(now.begin(), now.end(), sheet);
    sheet_ = named != now.end() ? static_cast<int>(named - now.begin()) : sheet_ < static_cast<int>(now.size()) ? sheet_ : 0;
    source_->SelectSheet(sheet_);
    source_->SetSeparator(CutAt());
    Refresh(lastIsFiles);
    return TableError::None;
}

TableImport::Outcome TableImport::Finish(const std::vector<bool>& numberTargets, int required,
                                         const std::vector<FieldRule>& rules)
{
    Outcome outcome;
    if (!source_)
        return outcome;
    if (outcome.refusal = MappingRefusal(required); !outcome.refusal.empty())
        return outcome;
    if (readAgain_) {
        readAgain_ = false;
        outcome.readAgain = true;
        std::vector<std::string> before;
        const std::filesystem::path path = path_;
        if (const TableError error = ReadAgain(before); error != TableError::None) {
            // The file the window showed is gone or damaged: nothing of it is shown or imported.
            Close();
            outcome.refusal = ErrorMessage(error, path);
            return outcome;
        }
        // 51800: a column the mapping named is no longer in the file read again.
        for (std::size_t i = 0; i < mapping_.size(); ++i)
            if (!before[i].empty() && mapping_[i] == 0) {
                outcome.refusal = FormatText(51800, path.filename().string().c_str(), targets_[i].c_str(),
                                             platform::VisibleText(before[i]).c_str());
                return outcome;
            }
        if (outcome.refusal = MappingRefusal(required); !outcome.refusal.empty())
            return outcome;
    }
    // A cell that is not wholly a number, names no choice of its list, or is no plain value, refuses
    // the import before anything is imported: the caller's table stays as it is, and the user can
    // mend the file and import it again.
    const NumberCheck check = CheckNumbers(numberTargets, required, rules);
    if (!check.notNumbers.empty()) {
        readAgain_ = true;
        outcome.refusal = NotNumbersMessage(check);
        return outcome;
    }
    outcome.rows = Import();
    outcome.imported = true;
    std::string blanks = EmptyAsZeroMessage(check.emptyAsZero);
    if (const std::string read = BlankReadMessage(check); !read.empty())
        blanks += (blanks.empty() ? "" : "\n") + read;
    if (!blanks.empty())
        outcome.notices.push_back(blanks);
    if (std::string past = LinesPastImportMessage(); !past.empty())
        outcome.notices.push_back(std::move(past));
    return outcome;
}

TableImport::NumberCheck TableImport::CheckNumbers(const std::vector<bool>& numberTargets, int required,
                                                   const std::vector<FieldRule>& rules) const
{
    NumberCheck check;
    check.depths = required >= 0;
    check.rules = rules;
    if (!source_)
        return check;
    const auto isNumber = [&](std::size_t i) { return i < numberTargets.size() && numberTargets[i]; };
    static const FieldRule kNoRule;
    const auto ruleOf = [&](std::size_t i) -> const FieldRule& { return i < rules.size() ? rules[i] : kNoRule; };
    std::vector<ImportedChoices> choices;
    for (std::size_t i = 0; i < targets_.size(); ++i)
        choices.emplace_back(ruleOf(i).choices);
    const int first = header_ ? firstRow_ + 1 : firstRow_;
    const int last = std::min({lastRow_, kMaxImportedLine, source_->LastRow()});
    std::vector<std::string> cells(targets_.size());
    std::vector<CellKind> kinds(targets_.size());
    for (int r = first; r <= last; ++r) {
        bool blank = true;
        for (std::size_t i = 0; i < targets_.size(); ++i)
            if (mapping_[i] > 0) {
                kinds[i] = source_->Kind(r, mapping_[i]);
                cells[i] = kinds[i] == CellKind::Plain ? source_->Cell(r, mapping_[i]) : source_->HeldText(r, mapping_[i]);
                // A formula that shows nothing (saved without its result, or with an empty one: an
                // .xls cannot tell them apart) is as empty as a blank cell here: a row of nothing
                // else is a blank line, as the rows a template's formulas run down to below its data.
                blank = blank && (kinds[i] == CellKind::NoResult || (kinds[i] == CellKind::Plain && IsBlankCell(cells[i])));
            }
        if (blank)
            continue; // a blank line is no point
        // The row's empty value cells are said only when its depth places a point. A depth that is no
        // number refuses the import; so does an empty one in a row that holds a value, which would be
        // lost with its row. A row of names alone (a formation written once) places nothing.
        const bool depthMapped = required >= 0 && static_cast<std::size_t>(required) < targets_.size() &&
                                 mapping_[static_cast<std::size_t>(required)] > 0;
        const auto d = static_cast<std::size_t>(std::max(required, 0));
        double depth = 0.0;
        const bool placed = !depthMapped || (kinds[d] == CellKind::Plain && ParseCellNumber(cells[d], depth));
        bool holdsValue = false;
        for (std::size_t i = 0; i < targets_.size(); ++i)
            if (mapping_[i] > 0 && isNumber(i) && i != d &&
                (kinds[i] == CellKind::Plain ? !IsBlankCell(cells[i]) : kinds[i] != CellKind::NoResult))
                holdsValue = true;
        const std::size_t refusedBefore = check.notNumbers.size();
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            if (mapping_[i] <= 0)
                continue;
            const CellPlace place{r, mapping_[i]};
            // Two fields mapped to one column name its cell once.
            if (std::any_of(check.notNumbers.begin() + static_cast<std::ptrdiff_t>(refusedBefore), check.notNumbers.end(),
                            [&](const CellText& c) { return c.place == place; }))
                continue;
            const FieldRule& rule = ruleOf(i);
            double value = 0.0;
            if (kinds[i] != CellKind::Plain) {
                check.notNumbers.push_back({place, static_cast<int>(i), cells[i], kinds[i]});
            } else if (!rule.choices.empty()) {
                if (!IsBlankCell(cells[i])) {
                    if (choices[i].IndexOf(cells[i]) < 0)
                        check.notNumbers.push_back({place, static_cast<int>(i), cells[i], CellKind::Plain, true});
                } else if (placed && !rule.blank.empty()) {
                    check.blankRead.push_back({place, static_cast<int>(i), cells[i]});
                }
            } else if (!isNumber(i)) {
                continue;
            } else if (IsBlankCell(cells[i])) {
                if (depthMapped && i == d) {
                    if (holdsValue)
                        check.notNumbers.push_back({place, static_cast<int>(i), cells[i], CellKind::Plain});
                } else if (placed) {
                    if (rule.blank.empty())
                        check.emptyAsZero.push_back(place);
                    else
                        check.blankRead.push_back({place, static_cast<int>(i), cells[i]});
                }
            } else if (!ParseCellNumber(cells[i], value))
                check.notNumbers.push_back({place, static_cast<int>(i), cells[i], CellKind::Plain});
        }
    }
    return check;
}

namespace {

constexpr std::size_t kNamedCells = 20; // the cells a message names, the first ones

// "A2, C4": the cells by their addresses, the first twenty.
std::string PlacesText(const std::vector<TableImport::CellPlace>& cells)
{
    std::string places;
    for (std::size_t i = 0; i < cells.size() && i < kNamedCells; ++i)
        places += (i > 0 ? ", " : "") + ColumnLetters(cells[i].column) + std::to_string(cells[i].row);
    if (cells.size() > kNamedCells)
        places += ", ...";
    return places;
}

// A choice as the user's language quotes a name (50104: « %s »).
std::string Quoted(const std::string& name)
{
    return FormatText(50104, name.c_str());
}

} // namespace

std::string TableImport::NotNumbersMessage(const NumberCheck& check) const
{
    const std::vector<CellText>& cells = check.notNumbers;
    if (cells.empty())
        return {};
    // 47903: "line %d, %s (column %s): \"%s\"" for each cell with its text, the first twenty; 49500:
    // "line %d, %s (column %s): %s" with what a cell holds when the file gives no text for it (a
    // date 49501, an error 49502, a formula without its result 49503, an empty number 49504, an
    // empty depth in a row of values 49550).
    std::vector<int> choiceFields; // the fields whose choices are named, in the order met
    for (const CellText& c : cells)
        if (c.namesNoChoice && std::find(choiceFields.begin(), choiceFields.end(), c.target) == choiceFields.end())
            choiceFields.push_back(c.target);
    std::string list;
    for (std::size_t i = 0; i < cells.size() && i < kNamedCells; ++i) {
        const CellText& c = cells[i];
        const std::string field = targets_[static_cast<std::size_t>(c.target)];
        const std::string column = ColumnLetters(c.place.column);
        const bool quoted = (c.kind == CellKind::Plain && !IsBlankCell(c.text)) ||
                            ((c.kind == CellKind::NotFinite || c.kind == CellKind::Error) && !c.text.empty());
        if (!quoted) {
            const int what = c.kind == CellKind::Plain      ? TextId(49550)
                             : c.kind == CellKind::Date     ? TextId(49501)
                             : c.kind == CellKind::Error    ? TextId(49502)
                             : c.kind == CellKind::NoResult ? TextId(49503)
                                                            : TextId(49504);
            list += "\n" + FormatText(49500, c.place.row, field.c_str(), column.c_str(), GetText(what).c_str());
            continue;
        }
        const std::string text = platform::VisibleText(c.text, 40);
        list += "\n" + FormatText(47903, c.place.row, field.c_str(), column.c_str(), text.c_str());
    }
    if (cells.size() > kNamedCells)
        list += "\n...";
    // 50102: "Possible choices for %s: %s." with the list's names, each quoted.
    for (int target : choiceFields) {
        std::string names;
        const std::vector<std::string>& choices = check.rules[static_cast<std::size_t>(target)].choices;
        for (std::size_t k = 0; k < choices.size(); ++k)
            names += (k > 0 ? ", " : "") + Quoted(choices[k]);
        list += "\n" + FormatText(50102, targets_[static_cast<std::size_t>(target)].c_str(), names.c_str());
    }
    // "%s is not imported and nothing has changed: %d cell(s) cannot be read (...):%s", the reason said
    // of depths and values (47902, with choices 50101) or of loads and choices (50100).
    const int header = !check.depths ? TextId(50100) : choiceFields.empty() ? TextId(47902) : TextId(50101);
    return FormatText(header, path_.filename().string().c_str(), static_cast<int>(cells.size()), list.c_str());
}

std::string TableImport::EmptyAsZeroMessage(const std::vector<CellPlace>& cells)
{
    if (cells.empty())
        return {};
    // 47904: "%d empty value cell(s) were imported as 0: %s."
    return FormatText(47904, static_cast<int>(cells.size()), PlacesText(cells).c_str());
}

std::string TableImport::BlankReadMessage(const NumberCheck& check) const
{
    // 50103: "%d empty cell(s) of %s imported as %s: %s." once per field, in the order of the fields;
    // a choice quoted as a name.
    std::string message;
    for (std::size_t field = 0; field < targets_.size() && field < check.rules.size(); ++field) {
        std::vector<CellPlace> places;
        for (const CellText& c : check.blankRead)
            if (c.target == static_cast<int>(field))
                places.push_back(c.place);
        if (places.empty())
            continue;
        const FieldRule& rule = check.rules[field];
        const std::string readAs = rule.choices.empty() ? rule.blank : Quoted(rule.blank);
        message += (message.empty() ? "" : "\n") + FormatText(50103, static_cast<int>(places.size()),
                                                               targets_[field].c_str(), readAs.c_str(),
                                                               PlacesText(places).c_str());
    }
    return message;
}

std::string TableImport::RowsBeyondMessage() const
{
    if (!source_ || source_->LastRowInFile() <= TableSource::kMaxRows)
        return {};
    // 43301: "%s holds %d rows: only rows 1 to %d can be imported".
    return FormatText(43301, path_.filename().string().c_str(), source_->LastRowInFile(), TableSource::kMaxRows);
}

std::string TableImport::LinesPastImportMessage() const
{
    const int last = source_ ? std::min(lastRow_, source_->LastRow()) : 0;
    if (last <= kMaxImportedLine)
        return {};
    // 44400: "An import reads up to line %d at most: lines %d to %d of the chosen range were not
    // imported."
    return FormatText(44400, kMaxImportedLine, kMaxImportedLine + 1, last);
}

int TableImport::RowsLeftOut() const
{
    return source_ ? std::max(0, source_->LastRow() - lastRow_) : 0;
}

std::string TableImport::RowsLeftOutMessage() const
{
    const int left = RowsLeftOut();
    if (left == 0)
        return {};
    // 46900: "%d row(s) of the file, after row %d, are left out of the import."
    return FormatText(46900, left, lastRow_);
}
