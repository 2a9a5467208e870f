// The .xlsx/.xlsm reader: the package is checked with libzip (entry count, sizes, compression
// ratio, no document type declaration in any XML part) before liborcus parses it into a small
// import factory that keeps each cell as a number or a text. A macro-enabled workbook reads like
// any other: its VBA part is a binary entry that nothing here opens.
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>

#include "platform/core/NumberText.h"
#include "tarvane/dialogs/soil/TableSource.h"
#include "tarvane/dialogs/soil/PackageChecks.h"

namespace ss = orcus::spreadsheet;

namespace {

// Bounds of a workbook worth importing test values from. A sheet of 100,000 rows by a few columns is
// about 10 MB of XML; the bounds leave room for far larger ones and stop a zip bomb long before
// memory runs out.
constexpr zip_int64_t kMaxEntries = 10000;
constexpr zip_uint64_t kMaxEntryBytes = 512ull << 20;
constexpr zip_uint64_t kMaxTotalBytes = 768ull << 20;
constexpr zip_uint64_t kRatioCheckedFrom = 1ull << 20; // small parts compress as they like
constexpr zip_uint64_t kMaxRatio = 400;

struct CellValue {
    enum Kind : unsigned char { Empty, Number, Text, Boolean } kind = Empty;
    double number = 0.0;
    std::uint32_t text = 0; // index in the workbook's strings
};

struct Strings {
    std::vector<std::string> all;
    std::uint32_t Add(std::string_view s)
    {
        all.emplace_back(s);
        return static_cast<std::uint32_t>(all.size() - 1);
    }
};

class Sheet;

class SharedStrings : public ss::iface::import_shared_strings {
public:
    explicit SharedStrings(Strings& strings) : strings_(strings) {}
    size_t append(std::string_view s) override { return strings_.Add(s); }
    size_t add(std::string_view s) override { return strings_.Add(s); }
    void set_segment_font(size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    // A rich string is its runs put together: the formatting is of no use to an import.
    void append_segment(std::string_view s) override { segments_.append(s); }
    size_t commit_segments() override
    {
        const size_t index = strings_.Add(segments_);
        segments_.clear();
        return index;
    }

private:
    Strings& strings_;
    std::string segments_;
};

class Sheet : public ss::iface::import_sheet {
public:
    Sheet(std::string name, Strings& strings) : name_(std::move(name)), strings_(strings), formula_(*this) {}

    const std::string& Name() const { return name_; }
    int LastRow() const { return lastRow_; }
    int LastColumn() const { return lastColumn_; }
    std::string Text(int row, int column) const
    {
        if (row < 1 || row > static_cast<int>(rows_.size()) || column < 1)
            return {};
        const auto& cells = rows_[static_cast<std::size_t>(row - 1)];
        if (column > static_cast<int>(cells.size()))
            return {};
        const CellValue& c = cells[static_cast<std::size_t>(column - 1)];
        switch (c.kind) {
        case CellValue::Number: return NumberCellText(c.number);
        case CellValue::Text: return c.text < strings_.all.size() ? strings_.all[c.text] : std::string();
        case CellValue::Boolean: return c.number != 0.0 ? "TRUE" : "FALSE";
        default: return {};
        }
    }

    void Put(ss::row_t row, ss::col_t col, CellValue value)
    {
        // Columns past the import's last source column are never shown nor imported.
        if (row < 0 || col < 0 || col >= TableSource::kMaxColumns || row >= kMaxRows)
            return;
        const auto r = static_cast<std::size_t>(row);
        if (rows_.size() <= r)
            rows_.resize(r + 1);
        auto& cells = rows_[r];
        if (cells.size() <= static_cast<std::size_t>(col))
            cells.resize(static_cast<std::size_t>(col) + 1);
        cells[static_cast<std::size_t>(col)] = value;
        if (value.kind != CellValue::Empty) {
            lastRow_ = std::max(lastRow_, row + 1);
            lastColumn_ = std::max(lastColumn_, col + 1);
        }
    }

    ss::iface::import_formula* get_formula() override { return &formula_; }
    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override
    {
        double number = 0.0;
        if (platform::ParseDouble(s, number))
            Put(row, col, {CellValue::Number, number, 0});
        else
            Put(row, col, {CellValue::Text, 0.0, strings_.Add(s)});
    }
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t sindex) override
    {
        Put(row, col, {CellValue::Text, 0.0, sindex});
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override { Put(row, col, {CellValue::Number, value, 0}); }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override
    {
        Put(row, col, {CellValue::Boolean, value ? 1.0 : 0.0, 0});
    }
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour, int minute,
                       double second) override
    {
        Put(row, col, {CellValue::Text, 0.0,
                       strings_.Add(platform::StringPrintf("%04d-%02d-%02d %02d:%02d:%02.0f", year, month, day, hour,
                                                           minute, second))});
    }
    void set_format(ss::row_t, ss::col_t, size_t) override {}
    void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, size_t) override {}
    void fill_down_cells(ss::row_t, ss::col_t, ss::row_t) override {}
    ss::range_size_t get_sheet_size() const override { return {kMaxRows, 16384}; }

private:
    static constexpr ss::row_t kMaxRows = 1048576;

    // A formula cell is taken at the result the workbook saved with it: nothing is recalculated.
    class Formula : public ss::iface::import_formula {
    public:
        explicit Formula(Sheet& sheet) : sheet_(sheet) {}
        void set_position(ss::row_t row, ss::col_t col) override
        {
            row_ = row;
            col_ = col;
            value_ = {};
        }
        void set_formula(ss::formula_grammar_t, std::string_view) override {}
        void set_shared_formula_index(size_t) override {}
        void set_result_string(std::string_view value) override
        {
            value_ = {CellValue::Text, 0.0, sheet_.strings_.Add(value)};
        }
        void set_result_value(double value) override { value_ = {CellValue::Number, value, 0}; }
        void set_result_bool(bool value) override { value_ = {CellValue::Boolean, value ? 1.0 : 0.0, 0}; }
        void set_result_empty() override { value_ = {}; }
        void commit() override { sheet_.Put(row_, col_, value_); }

    private:
        Sheet& sheet_;
        ss::row_t row_ = 0;
        ss::col_t col_ = 0;
        CellValue value_;
    };

    std::string name_;
    Strings& strings_;
    Formula formula_;
    std::vector<std::vector<CellValue>> rows_;
    int lastRow_ = 0;
    int lastColumn_ = 0;
};

// "B3" or "$B$3" to a 0-based address; what liborcus asks when a part refers to cells.
class A1Resolver : public ss::iface::import_reference_resolver {
public:
    ss::src_address_t resolve_address(std::string_view address) override
    {
        ss::src_address_t result{0, 0, 0};
        int column = 0, row = 0;
        std::size_t i = 0;
        if (i < address.size() && address[i] == '$')
            ++i;
        for (; i < address.size() && std::isalpha(static_cast<unsigned char>(address[i])); ++i)
            column = std::min(column * 26 + (std::toupper(static_cast<unsigned char>(address[i])) - 'A' + 1), 1 << 20);
        if (i < address.size() && address[i] == '$')
            ++i;
        for (; i < address.size() && std::isdigit(static_cast<unsigned char>(address[i])); ++i)
            row = std::min(row * 10 + (address[i] - '0'), 1 << 21);
        result.column = std::max(column - 1, 0);
        result.row = std::max(row - 1, 0);
        return result;
    }
    ss::src_range_t resolve_range(std::string_view range) override
    {
        const std::size_t colon = range.find(':');
        const ss::src_address_t first = resolve_address(range.substr(0, colon));
        const ss::src_address_t last = colon == std::string_view::npos ? first : resolve_address(range.substr(colon + 1));
        return {first, last};
    }
};

class Factory : public ss::iface::import_factory {
public:
    ss::iface::import_shared_strings* get_shared_strings() override { return &shared_; }
    ss::iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t) override { return &resolver_; }
    ss::iface::import_sheet* append_sheet(ss::sheet_t, std::string_view name) override
    {
        sheets_.push_back(std::make_unique<Sheet>(std::string(name), strings_));
        return sheets_.back().get();
    }
    ss::iface::import_sheet* get_sheet(std::string_view name) override
    {
        for (auto& s : sheets_)
            if (s->Name() == name)
                return s.get();
        return nullptr;
    }
    ss::iface::import_sheet* get_sheet(ss::sheet_t index) override
    {
        return index >= 0 && index < static_cast<ss::sheet_t>(sheets_.size()) ? sheets_[static_cast<std::size_t>(index)].get()
                                                                                 : nullptr;
    }
    void finalize() override {}

    Strings strings_;
    SharedStrings shared_{strings_};
    A1Resolver resolver_;
    std::vector<std::unique_ptr<Sheet>> sheets_;
};

class XlsxTableSource : public TableSource {
public:
    explicit XlsxTableSource(std::unique_ptr<Factory> factory) : factory_(std::move(factory)) {}
    bool IsWorkbook() const override { return true; }
    std::vector<std::string> SheetNames() const override
    {
        std::vector<std::string> names;
        for (const auto& s : factory_->sheets_)
            names.push_back(s->Name());
        return names;
    }
    bool SelectSheet(int index) override
    {
        if (index < 0 || index >= static_cast<int>(factory_->sheets_.size()))
            return false;
        sheet_ = index;
        return true;
    }
    void SetSeparator(std::string_view) override {}
    int LastRow() const override { return Current() ? Current()->LastRow() : 0; }
    int LastColumn() const override { return Current() ? Current()->LastColumn() : 0; }
    std::string Cell(int row, int column) const override { return Current() ? Current()->Text(row, column) : std::string(); }

private:
    const Sheet* Current() const
    {
        return sheet_ < static_cast<int>(factory_->sheets_.size()) ? factory_->sheets_[static_cast<std::size_t>(sheet_)].get()
                                                                    : nullptr;
    }
    std::unique_ptr<Factory> factory_;
    int sheet_ = 0;
};

bool EndsWith(const char* name, const char* suffix)
{
    const std::size_t n = std::strlen(name), s = std::strlen(suffix);
    return n >= s && std::equal(name + n - s, name + n, suffix,
                                [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Reads every XML part through, counting the bytes it really inflates to (a header may lie about
// them) and looking for a document type declaration: an OOXML part never has one, and one that does
// could declare entities that expand without bound or point outside the file.
// A relationship target written from the package root ("/xl/worksheets/sheet1.xml", as some
// generators write them) made relative to the folder of its part ("worksheets/sheet1.xml" for
// xl/_rels/workbook.xml.rels): liborcus resolves only relative targets and would read such a
// workbook as empty sheets.
std::string RelativeTargets(const std::string& relsName, const std::string& xml)
{
    std::string base = relsName;
    const std::size_t rels = base.rfind("_rels/");
    base = rels == std::string::npos ? std::string() : base.substr(0, rels);
    const int depth = static_cast<int>(std::count(base.begin(), base.end(), '/'));
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = xml.find("Target=\"/", from)) != std::string::npos;) {
        out.append(xml, from, at + 8 - from);
        std::size_t path = at + 9;
        const std::size_t end = xml.find('"', path);
        std::string target = xml.substr(path, end == std::string::npos ? std::string::npos : end - path);
        if (!base.empty() && target.compare(0, base.size(), base) == 0) {
            target.erase(0, base.size());
        } else {
            std::string up;
            for (int i = 0; i < depth; ++i)
                up += "../";
            target = up + target;
        }
        out += target;
        from = end == std::string::npos ? xml.size() : end;
    }
    out.append(xml, from, std::string::npos);
    return out;
}

TableError CheckPackage(const std::string& bytes, std::string& detail, std::map<zip_uint64_t, std::string>& rewritten)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        zip_error_fini(&error);
        return TableError::Damaged;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) {
        detail = zip_error_strerror(&error);
        zip_source_free(source);
        zip_error_fini(&error);
        return TableError::Damaged;
    }
    zip_error_fini(&error);
    struct Closer {
        zip_t* a;
        ~Closer() { zip_discard(a); }
    } closer{archive};

    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    if (entries < 0 || entries > kMaxEntries) {
        detail = "entries";
        return TableError::TooLarge;
    }
    // The parts checked below must be the parts liborcus reads.
    if (const CentralDirectoryCount directory = CentralDirectoryEntries(bytes);
        directory.listed >= 0 && (directory.found != directory.listed || directory.found != entries)) {
        detail = "central directory";
        return TableError::Damaged;
    }
    zip_uint64_t total = 0;
    std::vector<char> buffer(1 << 16);
    for (zip_int64_t i = 0; i < entries; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0)
            return TableError::Damaged;
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return TableError::Encrypted;
        if ((st.valid & ZIP_STAT_SIZE) && st.size > kMaxEntryBytes) {
            detail = st.name ? st.name : "";
            return TableError::TooLarge;
        }
        if ((st.valid & ZIP_STAT_SIZE) && (st.valid & ZIP_STAT_COMP_SIZE) && st.size > kRatioCheckedFrom &&
            st.size / std::max<zip_uint64_t>(st.comp_size, 1) > kMaxRatio) {
            detail = st.name ? st.name : "";
            return TableError::TooLarge;
        }
        total += st.size;
        if (total > kMaxTotalBytes)
            return TableError::TooLarge;
        if (st.name == nullptr || !(EndsWith(st.name, ".xml") || EndsWith(st.name, ".rels")))
            continue;
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (file == nullptr)
            return TableError::Damaged;
        std::string tail;
        std::string whole; // a relationships part, kept to rewrite its targets
        const bool relationships = EndsWith(st.name, ".rels");
        CharacterReferences references;
        zip_uint64_t inflated = 0;
        TableError found = TableError::None;
        for (;;) {
            const zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
            if (n < 0) {
                found = TableError::Damaged;
                break;
            }
            if (n == 0)
                break;
            inflated += static_cast<zip_uint64_t>(n);
            if (inflated > kMaxEntryBytes || inflated > st.size) {
                found = inflated > st.size ? TableError::Damaged : TableError::TooLarge;
                break;
            }
            tail.append(buffer.data(), static_cast<std::size_t>(n));
            if (relationships)
                whole.append(buffer.data(), static_cast<std::size_t>(n));
            if (tail.find("<!DOCTYPE") != std::string::npos || tail.find("<!ENTITY") != std::string::npos) {
                found = TableError::Forbidden;
                break;
            }
            tail.erase(0, tail.size() > 8 ? tail.size() - 8 : 0);
            if (!references.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) {
                found = TableError::Damaged;
                break;
            }
        }
        if (found == TableError::None && !references.Whole())
            found = TableError::Damaged;
        zip_fclose(file);
        if (found != TableError::None) {
            detail = st.name;
            return found;
        }
        if (relationships && whole.find("Target=\"/") != std::string::npos)
            rewritten[static_cast<zip_uint64_t>(i)] = RelativeTargets(st.name, whole);
    }
    return TableError::None;
}

// The package with the given parts replaced, written anew in memory.
bool ReplaceParts(std::string& bytes, const std::map<zip_uint64_t, std::string>& parts)
{
    // Writing an archive over a buffer source releases the buffer with free(): it gets its own copy.
    void* copy = std::malloc(std::max<std::size_t>(bytes.size(), 1));
    if (copy == nullptr)
        return false;
    std::memcpy(copy, bytes.data(), bytes.size());
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(copy, bytes.size(), 1, &error);
    zip_error_fini(&error);
    if (source == nullptr) {
        std::free(copy);
        return false;
    }
    zip_source_keep(source);
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(source, 0, &error);
    zip_error_fini(&error);
    bool ok = archive != nullptr;
    for (const auto& [index, content] : parts) {
        if (!ok)
            break;
        zip_source_t* part = zip_source_buffer(archive, content.data(), content.size(), 0);
        ok = part != nullptr && zip_file_replace(archive, index, part, 0) == 0;
        if (!ok && part != nullptr)
            zip_source_free(part);
    }
    if (archive != nullptr) {
        if (ok)
            ok = zip_close(archive) == 0;
        else
            zip_discard(archive);
    }
    std::string written;
    if (ok && zip_source_open(source) == 0) {
        std::vector<char> buffer(1 << 16);
        for (zip_int64_t n; (n = zip_source_read(source, buffer.data(), buffer.size())) > 0;)
            written.append(buffer.data(), static_cast<std::size_t>(n));
        zip_source_close(source);
    } else {
        ok = false;
    }
    zip_source_free(source);
    if (ok)
        bytes = std::move(written);
    return ok;
}

} // namespace

TableOpenResult OpenXlsxBytes(std::string bytes)
{
    TableOpenResult result;
    // A workbook saved with a password is an OLE compound file holding the encrypted package.
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0) {
        result.error = TableError::Encrypted;
        return result;
    }
    std::map<zip_uint64_t, std::string> rewritten;
    result.error = CheckPackage(bytes, result.detail, rewritten);
    if (result.error != TableError::None)
        return result;
    if (!rewritten.empty() && !ReplaceParts(bytes, rewritten)) {
        result.error = TableError::Damaged;
        return result;
    }
    auto factory = std::make_unique<Factory>();
    try {
        orcus::orcus_xlsx reader(factory.get());
        reader.read_stream(bytes);
    } catch (const std::bad_alloc&) {
        result.error = TableError::TooLarge;
        return result;
    } catch (const std::exception& e) {
        result.error = TableError::Damaged;
        result.detail = e.what();
        return result;
    } catch (...) {
        result.error = TableError::Damaged;
        return result;
    }
    if (factory->sheets_.empty()) {
        result.error = TableError::Damaged;
        return result;
    }
    result.source = std::make_unique<XlsxTableSource>(std::move(factory));
    return result;
}
