// The .xlsx/.xlsm reader: the package is checked with libzip (entry count, sizes, compression
// ratio, no document type declaration in any XML part) before liborcus parses it into a small
// import factory that keeps each cell as a text. What liborcus passes over is found by a scan of
// the worksheet parts during the check: inline strings (t="inlineStr", as many generators write
// texts) are read like any text; dates, errors and numbers that do not read are marked as what they
// hold. A
// macro-enabled workbook reads like any other: its VBA part is a binary entry that nothing here
// opens. The program reads in a child process (OpenXlsxFile): a fault of liborcus on a hostile file
// costs a refusal.
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>

#include "platform/core/NumberText.h"
#include "tarvane/dialogs/soil/CompoundFile.h"
#include "tarvane/dialogs/soil/ReadingProcess.h"
#include "tarvane/dialogs/soil/TableSource.h"
#include "tarvane/dialogs/soil/PackageChecks.h"

namespace ss = orcus::spreadsheet;

namespace {

// Bounds of a workbook worth importing test values from. A sheet of 100,000 rows by a few columns is
// about 10 MB of XML; the bounds leave room for far larger ones and stop a zip bomb long before
// memory runs out. liborcus holds one whole worksheet part at a time while it parses it, and the
// cells kept are bounded by their count: a read stays within 256 MB (and 10 s).
constexpr std::uintmax_t kMaxXlsxBytes = 64u << 20;
constexpr zip_int64_t kMaxEntries = 10000;
constexpr zip_uint64_t kMaxEntryBytes = 96ull << 20;
constexpr zip_uint64_t kMaxTotalBytes = 320ull << 20;
constexpr zip_uint64_t kRatioCheckedFrom = 1ull << 20; // small parts compress as they like
constexpr zip_uint64_t kMaxRatio = 400;
constexpr std::size_t kMaxCells = 6u << 20; // about 6 million cells of text: 72 MB and their texts

// Thrown when the workbook holds more cells than a read keeps.
struct TooManyCells {};

// The cells kept, counted over every sheet of the workbook.
struct CellCount {
    std::size_t kept = 0;
    void Add()
    {
        if (++kept > kMaxCells)
            throw TooManyCells{};
    }
};

struct Strings {
    std::vector<std::string> all;
    std::uint32_t Add(std::string_view s)
    {
        all.emplace_back(s);
        return static_cast<std::uint32_t>(all.size() - 1);
    }
};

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

// One sheet as liborcus hands it over, kept as texts (StoredSheet bounds the rows and columns).
class Sheet : public ss::iface::import_sheet {
public:
    Sheet(std::string name, const Strings& strings, CellCount& count)
        : strings_(strings), count_(count), formula_(*this), array_(*this)
    {
        stored_.name = std::move(name);
    }

    StoredSheet& Stored() { return stored_; }

    void PutNumber(ss::row_t row, ss::col_t col, double value)
    {
        Put(row, col, NumberCellText(value), std::isfinite(value) ? CellKind::Plain : CellKind::NotFinite);
    }
    // A cell; one that is no plain value keeps what the file holds in it, if anything.
    void Put(ss::row_t row, ss::col_t col, std::string_view text, CellKind kind = CellKind::Plain)
    {
        if (row >= 0 && col >= 0 && row < TableSource::kMaxRows && col < TableSource::kMaxColumns)
            count_.Add();
        if (row >= 0 && col >= 0)
            stored_.Add(static_cast<int>(std::min<ss::row_t>(row, 1 << 30)) + 1, static_cast<int>(std::min<ss::col_t>(col, 1 << 20)) + 1, text, kind);
    }

    ss::iface::import_formula* get_formula() override { return &formula_; }
    ss::iface::import_array_formula* get_array_formula() override { return &array_; }
    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override
    {
        double number = 0.0;
        if (platform::ParseDouble(s, number))
            PutNumber(row, col, number);
        else
            Put(row, col, s);
    }
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t sindex) override
    {
        if (sindex < strings_.all.size())
            Put(row, col, strings_.all[sindex]);
        else
            Put(row, col, {}, CellKind::Error); // a reference past the workbook's strings
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override { PutNumber(row, col, value); }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override { Put(row, col, value ? "TRUE" : "FALSE"); }
    // A date is no value a caller can convert: "2024-03-15" would read as 2024.
    void set_date_time(ss::row_t row, ss::col_t col, int, int, int, int, int, double) override
    {
        Put(row, col, {}, CellKind::Date);
    }
    void set_format(ss::row_t, ss::col_t, size_t) override {}
    void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, size_t) override {}
    void fill_down_cells(ss::row_t, ss::col_t, ss::row_t) override {}
    ss::range_size_t get_sheet_size() const override { return {kMaxRows, 16384}; }

private:
    static constexpr ss::row_t kMaxRows = 1048576;

    // A formula cell is taken at the result the workbook saved with it: nothing is recalculated. One
    // saved without a result (or with an error, which liborcus hands over as none, and which the scan
    // of the part then names) holds no value.
    class Formula : public ss::iface::import_formula {
    public:
        explicit Formula(Sheet& sheet) : sheet_(sheet) {}
        void set_position(ss::row_t row, ss::col_t col) override
        {
            row_ = row;
            col_ = col;
            result_ = Result::None;
            text_.clear();
        }
        void set_formula(ss::formula_grammar_t, std::string_view) override {}
        void set_shared_formula_index(size_t) override {}
        void set_result_string(std::string_view value) override
        {
            result_ = Result::Text;
            text_.assign(value);
        }
        void set_result_value(double value) override
        {
            result_ = std::isfinite(value) ? Result::Text : Result::NotFinite;
            text_ = NumberCellText(value);
        }
        void set_result_bool(bool value) override
        {
            result_ = Result::Text;
            text_ = value ? "TRUE" : "FALSE";
        }
        void set_result_empty() override { result_ = Result::None; }
        void commit() override
        {
            if (result_ == Result::Text)
                sheet_.Put(row_, col_, text_);
            else if (result_ == Result::NotFinite)
                sheet_.Put(row_, col_, text_, CellKind::NotFinite);
            else
                sheet_.Put(row_, col_, {}, CellKind::NoResult);
        }

    private:
        enum class Result { None, Text, NotFinite };
        Sheet& sheet_;
        ss::row_t row_ = 0;
        ss::col_t col_ = 0;
        Result result_ = Result::None;
        std::string text_;
    };

    // An array formula ({=...} over a range): each cell of the range is taken at its saved result.
    class ArrayFormula : public ss::iface::import_array_formula {
    public:
        explicit ArrayFormula(Sheet& sheet) : sheet_(sheet) {}
        void set_range(const ss::range_t& range) override { first_ = range.first; }
        void set_formula(ss::formula_grammar_t, std::string_view) override {}
        void set_result_string(ss::row_t row, ss::col_t col, std::string_view value) override
        {
            sheet_.Put(first_.row + row, first_.column + col, value);
        }
        void set_result_value(ss::row_t row, ss::col_t col, double value) override
        {
            sheet_.PutNumber(first_.row + row, first_.column + col, value);
        }
        void set_result_bool(ss::row_t row, ss::col_t col, bool value) override
        {
            sheet_.Put(first_.row + row, first_.column + col, value ? "TRUE" : "FALSE");
        }
        void set_result_empty(ss::row_t row, ss::col_t col) override
        {
            sheet_.Put(first_.row + row, first_.column + col, {}, CellKind::NoResult);
        }
        void commit() override {}

    private:
        Sheet& sheet_;
        ss::address_t first_{0, 0};
    };

    const Strings& strings_;
    CellCount& count_;
    StoredSheet stored_;
    Formula formula_;
    ArrayFormula array_;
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
        sheets_.push_back(std::make_unique<Sheet>(std::string(name), strings_, count_));
        return sheets_.back().get();
    }
    ss::iface::import_sheet* get_sheet(std::string_view name) override
    {
        for (auto& s : sheets_)
            if (s->Stored().name == name)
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
    CellCount count_;
    SharedStrings shared_{strings_};
    A1Resolver resolver_;
    std::vector<std::unique_ptr<Sheet>> sheets_;
};

// --- What liborcus passes over, found by a scan of the worksheet parts -------------------------

// The text of XML character data with its five entities and character references decoded.
std::string DecodeXml(std::string_view raw)
{
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        if (raw[i] != '&') {
            out += raw[i++];
            continue;
        }
        const std::size_t semi = raw.find(';', i);
        if (semi == std::string_view::npos || semi - i > 12) {
            out += raw[i++];
            continue;
        }
        const std::string_view name = raw.substr(i + 1, semi - i - 1);
        if (name == "amp") out += '&';
        else if (name == "lt") out += '<';
        else if (name == "gt") out += '>';
        else if (name == "quot") out += '"';
        else if (name == "apos") out += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            unsigned long code = 0;
            bool ok = name.size() > (hex ? 2u : 1u);
            for (std::size_t k = hex ? 2 : 1; ok && k < name.size(); ++k) {
                const char c = name[k];
                const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                  : hex && std::isxdigit(static_cast<unsigned char>(c))
                                      ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                      : -1;
                ok = digit >= 0 && code < 0x110000;
                code = code * (hex ? 16 : 10) + static_cast<unsigned long>(std::max(digit, 0));
            }
            if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                code = 0xFFFD;
            if (code < 0x80) {
                out += static_cast<char>(code);
            } else if (code < 0x800) {
                out += static_cast<char>(0xC0 | (code >> 6));
                out += static_cast<char>(0x80 | (code & 0x3F));
            } else if (code < 0x10000) {
                out += static_cast<char>(0xE0 | (code >> 12));
                out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                out += static_cast<char>(0xF0 | (code >> 18));
                out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
                out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (code & 0x3F));
            }
        } else {
            out.append(raw.substr(i, semi - i + 1)); // not an entity of XML: left as written
        }
        i = semi + 1;
    }
    return out;
}

bool IsNameEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

// The end ('>') of the tag opening at `lt`, quotes respected; npos when it is not there yet.
std::size_t TagEnd(std::string_view xml, std::size_t lt)
{
    char quote = 0;
    for (std::size_t i = lt + 1; i < xml.size(); ++i) {
        const char c = xml[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

// The element name of the tag at `lt` ("x:c"), and its local part ("c").
std::string_view TagName(std::string_view xml, std::size_t lt)
{
    std::size_t end = lt + 1;
    while (end < xml.size() && !IsNameEnd(xml[end]))
        ++end;
    return xml.substr(lt + 1, end - lt - 1);
}

std::string_view LocalName(std::string_view name)
{
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The value of an attribute of a tag as written, by its local name (any prefix); `found` false
// when the tag has none.
std::string_view RawAttribute(std::string_view tag, std::string_view local, bool* found = nullptr);

// The same value decoded.
std::string Attribute(std::string_view tag, std::string_view local, bool* found = nullptr)
{
    const std::string_view raw = RawAttribute(tag, local, found);
    return raw.find('&') == std::string_view::npos ? std::string(raw) : DecodeXml(raw);
}

std::string_view RawAttribute(std::string_view tag, std::string_view local, bool* found)
{
    if (found != nullptr)
        *found = false;
    std::size_t i = 1;
    while (i < tag.size() && !IsNameEnd(tag[i]))
        ++i;
    while (i < tag.size()) {
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\r' || tag[i] == '\n' || tag[i] == '/'))
            ++i;
        const std::size_t nameStart = i;
        while (i < tag.size() && tag[i] != '=' && tag[i] != '>' && !IsNameEnd(tag[i]))
            ++i;
        const std::string_view name = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\r' || tag[i] == '\n'))
            ++i;
        if (i >= tag.size() || tag[i] != '=')
            return {};
        ++i;
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\r' || tag[i] == '\n'))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
            return {};
        const char quote = tag[i++];
        const std::size_t valueStart = i;
        while (i < tag.size() && tag[i] != quote)
            ++i;
        const std::string_view value = tag.substr(valueStart, i - valueStart);
        ++i;
        if (LocalName(name) == local && (name.size() == local.size() || name.substr(0, 6) != "xmlns:")) {
            if (found != nullptr)
                *found = true;
            return value;
        }
    }
    return {};
}

// "B12" to 0-based column and row; false when it is no cell address.
bool CellAddress(std::string_view a, long long& row, long long& column)
{
    std::size_t i = 0;
    column = 0;
    while (i < a.size() && std::isalpha(static_cast<unsigned char>(a[i])) && column < (1 << 20))
        column = column * 26 + (std::toupper(static_cast<unsigned char>(a[i++])) - 'A' + 1);
    row = 0;
    const std::size_t digits = i;
    while (i < a.size() && std::isdigit(static_cast<unsigned char>(a[i])) && row < (1LL << 40))
        row = row * 10 + (a[i++] - '0');
    if (column == 0 || i == digits || i != a.size() || row == 0)
        return false;
    --row;
    --column;
    return true;
}

// Where the end tag of the element named `name` ("x:c") starts, from `from` on; npos when it is
// not there.
std::size_t FindEndTag(std::string_view xml, std::string_view name, std::size_t from)
{
    for (std::size_t at = xml.find("</", from); at != std::string_view::npos; at = xml.find("</", at + 2)) {
        const std::size_t after = at + 2 + name.size();
        if (xml.compare(at + 2, name.size(), name) == 0 && after < xml.size() &&
            (xml[after] == '>' || xml[after] == ' ' || xml[after] == '\t' || xml[after] == '\r' || xml[after] == '\n'))
            return at;
    }
    return std::string_view::npos;
}

// The contents of the first element of local name `local` in `xml` (empty, `found` false, when
// there is none); from `from` on.
std::string_view ElementText(std::string_view xml, std::string_view local, bool& found, std::size_t from = 0)
{
    found = false;
    for (std::size_t lt = xml.find('<', from); lt != std::string_view::npos; lt = xml.find('<', lt + 1)) {
        if (lt + 1 >= xml.size() || xml[lt + 1] == '/' || xml[lt + 1] == '!' || xml[lt + 1] == '?')
            continue;
        const std::string_view name = TagName(xml, lt);
        if (LocalName(name) != local)
            continue;
        const std::size_t end = TagEnd(xml, lt);
        if (end == std::string_view::npos)
            return {};
        found = true;
        if (xml[end - 1] == '/')
            return {};
        const std::size_t stop = FindEndTag(xml, name, end + 1);
        return xml.substr(end + 1, (stop == std::string_view::npos ? xml.size() : stop) - end - 1);
    }
    return {};
}

// An inline string's text: its runs put together, phonetic readings left out.
std::string InlineText(std::string_view is)
{
    std::string text;
    int phonetic = 0;
    for (std::size_t lt = is.find('<'); lt != std::string_view::npos; lt = is.find('<', lt + 1)) {
        const bool closing = lt + 1 < is.size() && is[lt + 1] == '/';
        const std::string_view name = closing ? TagName(is, lt + 1) : TagName(is, lt);
        const std::string_view local = LocalName(name);
        const std::size_t end = TagEnd(is, lt);
        if (end == std::string_view::npos)
            break;
        if (local == "rPh" && is[end - 1] != '/')
            phonetic += closing ? -1 : 1;
        if (local != "t" || closing || is[end - 1] == '/' || phonetic > 0)
            continue;
        const std::size_t stop = FindEndTag(is, name, end + 1);
        const std::string_view raw = is.substr(end + 1, (stop == std::string_view::npos ? is.size() : stop) - end - 1);
        text += DecodeXml(raw);
        lt = stop == std::string_view::npos ? is.size() : stop;
        if (lt >= is.size())
            break;
    }
    return text;
}

// Reads a worksheet part piece by piece and keeps the cells liborcus passes over: inline strings and
// plain strings without a formula as texts; dates, errors and numbers that do not read as what they
// hold (the text of an error or of a number that does not read kept with them).
// Rows and columns are counted as liborcus counts them (a cell or row without its address follows
// the previous one).
class CellScanner {
public:
    CellScanner(StoredSheet& found, const std::vector<bool>& dateStyles, CellCount& count)
        : found_(found), dateStyles_(dateStyles), count_(count)
    {
    }
    void Feed(std::string_view piece)
    {
        pending_.append(piece);
        Scan();
    }

private:
    void Scan()
    {
        const std::string_view xml(pending_);
        std::size_t p = 0;
        for (;;) {
            const std::size_t lt = xml.find('<', p);
            if (lt == std::string_view::npos) {
                p = xml.size();
                break;
            }
            if (lt + 4 > xml.size()) {
                p = lt;
                break;
            }
            const std::string_view head = xml.substr(lt, 9);
            const char* closeMark = head.substr(0, 4) == "<!--" ? "-->" : head == "<![CDATA[" ? "]]>" : nullptr;
            if (closeMark != nullptr) {
                const std::size_t end = xml.find(closeMark, lt + 4);
                if (end == std::string_view::npos) {
                    p = lt;
                    break;
                }
                p = end + 3;
                continue;
            }
            const std::size_t end = TagEnd(xml, lt);
            if (end == std::string_view::npos) {
                p = lt;
                break;
            }
            p = end + 1;
            if (xml[lt + 1] == '/' || xml[lt + 1] == '!' || xml[lt + 1] == '?')
                continue;
            const std::string_view name = TagName(xml, lt);
            const std::string_view local = LocalName(name);
            const std::string_view tag = xml.substr(lt, end - lt + 1);
            if (local == "row") {
                bool has = false;
                const std::string_view r = RawAttribute(tag, "r", &has);
                long long n = 0;
                row_ = has && platform::ParseLong(r, n) && n > 0 ? n - 1 : row_ + 1;
                column_ = -1;
                continue;
            }
            if (local != "c")
                continue;
            const long long before = column_;
            bool has = false;
            const std::string_view r = RawAttribute(tag, "r", &has);
            long long row = 0, column = 0;
            if (has && CellAddress(r, row, column))
                column_ = column;
            else
                ++column_;
            if (xml[end - 1] == '/')
                continue;
            const std::size_t stop = FindEndTag(xml, name, std::max(end + 1, lt + closeFrom_));
            const std::size_t closeEnd = stop == std::string_view::npos ? stop : xml.find('>', stop);
            if (closeEnd == std::string_view::npos) {
                // The cell goes on in the next piece: seen again whole, its end looked for from
                // where this search stopped.
                column_ = before;
                const std::size_t tail = name.size() + 3;
                closeFrom_ = xml.size() - lt > tail ? xml.size() - lt - tail : 0;
                p = lt;
                break;
            }
            closeFrom_ = 0;
            int style = 0;
            const std::string_view s = RawAttribute(tag, "s");
            const bool dated = !dateStyles_.empty() && !s.empty() && platform::ParseInt(s, style) && style >= 0 &&
                               static_cast<std::size_t>(style) < dateStyles_.size() && dateStyles_[static_cast<std::size_t>(style)];
            Cell(RawAttribute(tag, "t"), xml.substr(end + 1, stop - end - 1), dated);
            p = closeEnd + 1;
        }
        pending_.erase(0, p);
    }

    void Cell(std::string_view type, std::string_view content, bool dated)
    {
        const int row = static_cast<int>(std::min<long long>(row_, 1 << 30)) + 1;
        const int column = static_cast<int>(std::min<long long>(column_, 1 << 20)) + 1;
        bool has = false;
        ElementText(content, "f", has);
        if (has) {
            // A formula: liborcus hands its saved result over, unless that is a date, a truth value
            // (which it passes over, where an .xls gives it) or an error (which it hands over as no
            // result). One that shows an empty text is what an .xls saves as a formula without its
            // result: both hold no value, whatever the workbook's format.
            const std::string_view v = ElementText(content, "v", has);
            if (has && dated && (type.empty() || type == "n"))
                Keep(row, column, {}, CellKind::Date);
            else if (has && type == "b" && (v == "0" || v == "1"))
                Keep(row, column, v == "1" ? "TRUE" : "FALSE");
            else if (has && type == "e")
                Keep(row, column, DecodeXml(v), CellKind::Error);
            else if (!has)
                Keep(row, column, {}, CellKind::NoResult); // liborcus gives such a cell a NaN
            else if (type == "str" && v.empty())
                Keep(row, column, {}, CellKind::NoResult);
            else if (double number = 0.0; (type.empty() || type == "n") && !platform::ParseDouble(DecodeXml(v), number))
                Keep(row, column, DecodeXml(v), CellKind::NotFinite);
            return;
        }
        if (type == "inlineStr") {
            const std::string_view is = ElementText(content, "is", has);
            if (has)
                Keep(row, column, InlineText(is));
            return;
        }
        const std::string_view v = ElementText(content, "v", has);
        if (type == "str") {
            Keep(row, column, DecodeXml(v)); // a string written without its formula
        } else if (type == "d" || type == "e") {
            Keep(row, column, DecodeXml(v), type == "d" ? CellKind::Date : CellKind::Error);
        } else if ((type.empty() || type == "n") && has) {
            // A number shown as a date is a day count (45366 for 2024-03-15), no test value. A number
            // that does not read whole is what the file holds ("1.2x", "nan", "1e999"), and an empty
            // one is how some writers store a NaN or an infinity: none is a value.
            double number = 0.0;
            if (dated)
                Keep(row, column, {}, CellKind::Date);
            else if (v.find('&') == std::string_view::npos ? !platform::ParseDouble(v, number)
                                                            : !platform::ParseDouble(DecodeXml(v), number))
                Keep(row, column, DecodeXml(v), CellKind::NotFinite);
        }
    }

    // A cell kept, within the count of a read.
    void Keep(int row, int column, std::string_view text, CellKind kind = CellKind::Plain)
    {
        if (row <= TableSource::kMaxRows && column <= TableSource::kMaxColumns)
            count_.Add();
        found_.Add(row, column, text, kind);
    }

    StoredSheet& found_;
    const std::vector<bool>& dateStyles_;
    CellCount& count_;
    std::string pending_;
    std::size_t closeFrom_ = 0; // where to go on looking for the end of a cell cut between pieces
    long long row_ = -1;
    long long column_ = -1;
};

// A part's path inside the package from a relationship target written beside `base` (the folder
// of the part that refers to it, "xl/"), or from the root ("/xl/worksheets/sheet1.xml").
std::string PartPath(const std::string& base, const std::string& target)
{
    std::vector<std::string> parts;
    const std::string whole = !target.empty() && target[0] == '/' ? target.substr(1) : base + target;
    std::size_t from = 0;
    while (from <= whole.size()) {
        std::size_t slash = whole.find('/', from);
        if (slash == std::string::npos)
            slash = whole.size();
        const std::string piece = whole.substr(from, slash - from);
        if (piece == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        from = slash + 1;
    }
    std::string path;
    for (const std::string& p : parts)
        path += (path.empty() ? "" : "/") + p;
    return path;
}

bool ReadPart(zip_t* archive, const std::string& name, std::string& xml)
{
    const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
    if (index < 0)
        return false;
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr)
        return false;
    std::vector<char> buffer(1 << 16);
    bool ok = true;
    for (zip_int64_t n; (n = zip_fread(file, buffer.data(), buffer.size())) != 0;) {
        if (n < 0 || xml.size() + static_cast<std::size_t>(n) > (16u << 20)) {
            ok = false;
            break;
        }
        xml.append(buffer.data(), static_cast<std::size_t>(n));
    }
    zip_fclose(file);
    return ok;
}

// The start tags of local name `local` in `xml`.
std::vector<std::string_view> Tags(std::string_view xml, std::string_view local)
{
    std::vector<std::string_view> tags;
    for (std::size_t lt = xml.find('<'); lt != std::string_view::npos; lt = xml.find('<', lt + 1)) {
        if (lt + 1 >= xml.size() || xml[lt + 1] == '/' || xml[lt + 1] == '!' || xml[lt + 1] == '?')
            continue;
        if (LocalName(TagName(xml, lt)) != local)
            continue;
        const std::size_t end = TagEnd(xml, lt);
        if (end == std::string_view::npos)
            break;
        tags.push_back(xml.substr(lt, end - lt + 1));
    }
    return tags;
}

} // namespace

// Whether a number format shows a date or a time: the built-in ones that do, or a format code with
// a day, month, year, hour or second outside its quoted texts, escaped characters and colours.
bool IsDateFormat(int id, const std::string& code)
{
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    if (code.empty())
        return false;
    bool quoted = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const std::size_t close = code.find(']', i);
            const std::string inside = code.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            if (!inside.empty() && (inside[0] == 'h' || inside[0] == 'H' || inside[0] == 'm' || inside[0] == 'M' ||
                                    inside[0] == 's' || inside[0] == 'S'))
                return true; // elapsed time
            i = close == std::string::npos ? code.size() : close;
        } else if (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 's') {
            return true;
        }
    }
    return false;
}

namespace {

struct WorkbookParts {
    std::map<std::string, std::string> worksheets; // part path -> sheet name
    std::vector<bool> dateStyles;                  // by cell format (the s of a cell)
};

// Sheet name and part path of every worksheet of the workbook, as its relationships name them,
// and which cell formats show dates.
WorkbookParts ReadWorkbookParts(zip_t* archive)
{
    WorkbookParts parts;
    std::string root, workbookPart;
    if (!ReadPart(archive, "_rels/.rels", root))
        return parts;
    for (std::string_view rel : Tags(root, "Relationship")) {
        const std::string type = Attribute(rel, "Type");
        if (type.size() >= 15 && type.compare(type.size() - 15, 15, "/officeDocument") == 0)
            workbookPart = PartPath("", Attribute(rel, "Target"));
    }
    const std::size_t slash = workbookPart.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : workbookPart.substr(0, slash + 1);
    const std::string file = workbookPart.substr(folder.size());
    std::string workbook, rels;
    if (workbookPart.empty() || !ReadPart(archive, workbookPart, workbook) ||
        !ReadPart(archive, folder + "_rels/" + file + ".rels", rels))
        return parts;
    std::map<std::string, std::string> targets; // relationship id -> part path
    std::string stylesPart;
    for (std::string_view rel : Tags(rels, "Relationship")) {
        if (Attribute(rel, "TargetMode") == "External")
            continue;
        const std::string path = PartPath(folder, Attribute(rel, "Target"));
        targets[Attribute(rel, "Id")] = path;
        const std::string type = Attribute(rel, "Type");
        if (type.size() >= 7 && type.compare(type.size() - 7, 7, "/styles") == 0)
            stylesPart = path;
    }
    for (std::string_view sheet : Tags(workbook, "sheet")) {
        const auto it = targets.find(Attribute(sheet, "id"));
        if (it != targets.end())
            parts.worksheets.emplace(it->second, Attribute(sheet, "name"));
    }
    std::string styles;
    if (stylesPart.empty() || !ReadPart(archive, stylesPart, styles))
        return parts;
    std::map<int, std::string> codes;
    for (std::string_view format : Tags(styles, "numFmt")) {
        int id = 0;
        if (platform::ParseInt(Attribute(format, "numFmtId"), id))
            codes[id] = Attribute(format, "formatCode");
    }
    // The cell formats are the xf of cellXfs (those of cellStyleXfs are the named styles).
    const std::vector<std::string_view> lists = Tags(styles, "cellXfs");
    if (lists.empty())
        return parts;
    const std::size_t from = static_cast<std::size_t>(lists.front().data() - styles.data());
    std::size_t to = styles.find("cellXfs>", from + lists.front().size());
    to = to == std::string::npos ? styles.size() : to;
    for (std::string_view xf : Tags(std::string_view(styles).substr(from + lists.front().size(), to - from - lists.front().size()), "xf")) {
        int id = 0;
        platform::ParseInt(Attribute(xf, "numFmtId"), id);
        const auto code = codes.find(id);
        parts.dateStyles.push_back(IsDateFormat(id, code == codes.end() ? std::string() : code->second));
    }
    return parts;
}

bool EndsWith(const char* name, const char* suffix)
{
    const std::size_t n = std::strlen(name), s = std::strlen(suffix);
    return n >= s && std::equal(name + n - s, name + n, suffix,
                                [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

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

// Reads every XML part through, counting the bytes it really inflates to (a header may lie about
// them) and looking for a document type declaration: an OOXML part never has one, and one that does
// could declare entities that expand without bound or point outside the file. The worksheet parts
// are scanned on the way for the cells liborcus passes over (`passedOver`, by sheet name).
TableError CheckPackage(const std::string& bytes, std::string& detail, std::map<zip_uint64_t, std::string>& rewritten,
                        std::map<std::string, StoredSheet>& passedOver, CellCount& count)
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
    const WorkbookParts workbook = ReadWorkbookParts(archive);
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
        const auto worksheet = workbook.worksheets.find(st.name);
        std::unique_ptr<CellScanner> scanner;
        if (worksheet != workbook.worksheets.end())
            scanner = std::make_unique<CellScanner>(passedOver[worksheet->second], workbook.dateStyles, count);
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
            if (scanner) {
                try {
                    scanner->Feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
                } catch (const TooManyCells&) {
                    found = TableError::TooLarge;
                    break;
                }
            }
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

namespace {

// The whole workbook read by liborcus in this process, every sheet kept as texts.
TableError ReadXlsx(std::string bytes, std::vector<StoredSheet>& sheets, std::string& detail)
{
    // A workbook saved with a password is a compound file holding the encrypted package; any other
    // compound file is no package (a legacy workbook goes to its own reader before this one).
    if (IsCompoundFile(bytes))
        return IsEncryptedPackage(bytes) ? TableError::Encrypted : TableError::Damaged;
    std::map<zip_uint64_t, std::string> rewritten;
    std::map<std::string, StoredSheet> passedOver;
    auto factory = std::make_unique<Factory>();
    TableError error = CheckPackage(bytes, detail, rewritten, passedOver, factory->count_);
    if (error != TableError::None)
        return error;
    if (!rewritten.empty() && !ReplaceParts(bytes, rewritten))
        return TableError::Damaged;
    try {
        orcus::orcus_xlsx reader(factory.get());
        reader.read_stream(bytes);
    } catch (const std::bad_alloc&) {
        return TableError::TooLarge;
    } catch (const TooManyCells&) {
        detail = "cells";
        return TableError::TooLarge;
    } catch (const std::exception& e) {
        detail = e.what();
        return TableError::Damaged;
    } catch (...) {
        return TableError::Damaged;
    }
    if (factory->sheets_.empty())
        return TableError::Damaged;
    for (auto& sheet : factory->sheets_) {
        StoredSheet& stored = sheet->Stored();
        // What the scan found comes after what liborcus gave: it holds where both said something.
        if (const auto it = passedOver.find(stored.name); it != passedOver.end()) {
            const StoredSheet& found = it->second;
            for (const StoredCell& c : found.cells)
                stored.Add(c.row + 1, c.column + 1, std::string_view(found.text).substr(c.offset, c.length), static_cast<CellKind>(c.kind));
            stored.lastRowInFile = std::max(stored.lastRowInFile, found.lastRowInFile);
            passedOver.erase(it);
        }
        stored.Finish();
        sheets.push_back(std::move(stored));
    }
    return TableError::None;
}

} // namespace

TableOpenResult OpenXlsxBytesInProcess(std::string bytes)
{
    TableOpenResult result;
    std::vector<StoredSheet> sheets;
    result.error = ReadXlsx(std::move(bytes), sheets, result.detail);
    if (result.error == TableError::None)
        result.source = MakeStoredTable(std::move(sheets));
    return result;
}

TableOpenResult OpenXlsxFile(const std::filesystem::path& path)
{
    // liborcus faults on some workbooks (an array formula once ended the program): it parses in a
    // process of its own, which reads the file too.
    return ReadInChildProcess([&](std::vector<StoredSheet>& sheets, std::string&) {
        std::string bytes, detail;
        TableError error = TableError::None;
        if (!ReadTableFileBytes(path, kMaxXlsxBytes, bytes, error))
            return error;
        return ReadXlsx(std::move(bytes), sheets, detail);
    });
}
