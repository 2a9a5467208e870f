#include "corvex/TarvaneImport.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "corvex/EngineDecks.h"
#include "corvex/NumberFields.h"
#include "corvex/ProgramTexts.h"
#include "corvex/ReaderTexts.h"
#include "corvex/SystemReason.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/NumberText.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/ReadFile.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"
#include "platform/core/VisibleText.h"
#include "tarvane/document/FieldScanner.h"
#include "tarvane/document/ProjectFileVersion.h"

namespace corvex {
namespace {

// The versions the import reads: the project file's version headers "Tarvane V0.0" to
// "Tarvane V1.13" (indices 0 to 17 of the project reader's list), 8-bit text all.
constexpr int kLastImportedVersion = 17;

constexpr int kFirstVersionWithModulus = 7;  // "Tarvane V1.3": the deep soundings carry EM

// The blank-separated fields of a line of the old files.
int FieldCount(const std::string& line)
{
    std::string_view first;
    return FieldScanner(line).Rest(first);
}

// The numbers of a line of the old files, read by the project reader's rules (FieldScanner): a
// field is a number only when the whole field is one, never as its leading part ("1.2x", "0x10",
// "1,5"), which would leave the fields after it as they were, values changed without a word. Such
// a field, a number that is not finite or that a single-precision field cannot hold ("nan", "inf",
// "1e999", "1e39") is no value: the first of the file is remembered in `damage`, so that the
// import refuses the file rather than work with it. A line that ends early gives no value for the
// fields past its end (the import refuses a line with fewer fields than it reads, or more than its
// layout holds).
class ImportFields {
public:
    ImportFields(const std::string& line, int lineNumber, std::string* damage)
        : fields_(line), lineNumber_(lineNumber), damage_(damage)
    {
    }

    std::optional<double> Real()
    {
        const std::size_t refused = fields_.BadFields().size();
        double v = 0.0;
        if (fields_.Double(v)) {
            if (IsStorableNumber(v)) return static_cast<double>(static_cast<float>(v));  // a single-precision field
            return Refuse(fields_.LastPlace(), std::string(fields_.LastField()), true);
        }
        return Refused(refused);
    }

    std::optional<int> Integer()
    {
        const std::size_t refused = fields_.BadFields().size();
        int v = 0;
        if (fields_.Int(v)) return v;
        return Refused(refused);
    }

private:
    std::nullopt_t Refused(std::size_t before)
    {
        if (fields_.BadFields().size() > before) {
            const FieldScanner::Bad& bad = fields_.BadFields().back();
            return Refuse(bad.field, bad.text, bad.beyond);
        }
        return std::nullopt;
    }

    std::nullopt_t Refuse(int field, const std::string& text, bool beyond)
    {
        if (damage_ != nullptr && damage_->empty())
            *damage_ = platform::FormatChecked(
                platform::LookUpMessageText(beyond ? kImportFieldBeyondText : kImportFieldNotANumberText), lineNumber_,
                field, platform::VisibleText(text, 40));
        return std::nullopt;
    }

    FieldScanner fields_;
    int lineNumber_;
    std::string* damage_;
};

// The first line of a file as its writer wrote it, for the message that refuses it: a project of the
// current main program is UTF-16 (its first line, read as 8-bit text, is its letters with a NUL
// after each, behind a byte-order mark), the old ones 8-bit.
std::string FirstLineAsWritten(std::string line)
{
    // U+00FF U+00FE: the byte-order mark FF FE read as Windows-1252.
    if (line.rfind("\xC3\xBF\xC3\xBE", 0) == 0) line.erase(0, 4);
    line.erase(std::remove(line.begin(), line.end(), '\0'), line.end());
    while (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

struct Point {
    float z = 0.f;
    float pl = 0.f;
    float em = 0.f;
    float alpha = 0.f;
};

float Round5(double v) { return static_cast<float>(RoundToDecimals(v, 5)); }

struct Factors {
    double length, pressure, force;
};

Factors FactorsOf(int unitSystem)
{
    switch (unitSystem) {
    case 1: return {1.0, 1000.0, 1.0};
    case 2: return {100.0 / 2.54, 10.0 / 0.07, 100.0 * 2.204585537918871};
    default: return {100.0, 10.0, 100.0};
    }
}

// The fields of the pile line of a version (its layout): a line with fewer is cut short, whichever of
// them the import takes (the diameter and the length are among the first seven).
int PileLineFields(int version)
{
    if (version <= 5) return 11;
    if (version <= 11) return 10;
    if (version == 12) return 12;
    if (version == 13) return 14;
    if (version <= 15) return 15;
    return 17;
}

// Lines after the pile line that belong to it, by version.
int LinesAfterPileLine(int version)
{
    if (version <= 5) return 0;
    if (version <= 11) return 2;
    return 3;
}

}  // namespace

int TarvaneVersionIndex(const std::string& firstLine)
{
    const int version = ComputeDocumentVersionIndex(firstLine);
    return version >= 0 && version <= kLastImportedVersion ? version : -1;
}

double ReactionModulusFromPressuremeter(double em, double b, double alpha)
{
    if (b < 0.0) return 0.0;
    if (b > 0.6) return 12000.0 * em / (b * (2.4 * std::pow(4.416666666666667 * b, alpha) / (3.0 * b) + alpha));
    return 12000.0 * em / (b * (1.3333333333333333 * std::pow(2.65, alpha) + alpha));
}

namespace {

ImportOutcome ImportFromReader(platform::LineReader& reader, const std::string& name, int unitSystem,
                               ImportedPileFields& fields, TitleBlock& title, CTableProfondeur& table,
                               const std::function<RheologicalChoice()>& askRheology)
{
    ImportOutcome outcome;
    std::string line;
    // The first field of the file that is no value, or the first line holding a NUL character: once
    // a C string ended there, and what followed it (the rest of a line, a section's name) was not
    // read, a value then silently taken from what was there before.
    std::string damage;
    int lineNumber = 0;
    const auto next = [&](std::string& read) {
        if (!reader.ReadLine(read)) return false;
        ++lineNumber;
        if (damage.empty() && read.find('\0') != std::string::npos)
            damage = platform::FormatChecked(platform::LookUpMessageText(kImportNulLineText), lineNumber);
        return true;
    };
    const bool firstLine = next(line);
    // Read so, the whole file would be its first line.
    if (reader.LinesEndInCrAlone()) {
        outcome.Message = platform::FormatChecked(platform::LookUpMessageText(kImportNotOpenedText), name,
                                                  platform::LookUpMessageText(platform::kCrAloneFileText));
        return outcome;
    }
    const int version = firstLine ? TarvaneVersionIndex(line) : -1;
    if (version < 0) {
        outcome.Message = platform::FormatChecked(platform::LookUpMessageText(kUnsupportedTarvaneVersionText),
                                                  platform::VisibleText(FirstLineAsWritten(firstLine ? line : std::string()), 80));
        return outcome;
    }

    const Factors f = FactorsOf(unitSystem);
    ImportedPileFields newFields = fields;
    TitleBlock newTitle = title;
    std::vector<Point> points;
    bool tooManyPoints = false;
    int module = -1;
    double k = 2.0, term = 1.0;
    bool r1 = false, r2 = false, pileRead = false;
    // The deep-foundation sounding sections, each by the count of points read when it ended: the
    // coefficient alpha is asked for each once the whole file is known sound, so that a damaged
    // file is refused before the engineer answers for it.
    std::vector<std::size_t> rheologyAt;

    auto addPoint = [&](const Point& p) {
        if (static_cast<int>(points.size()) >= kImportMaxPoints) tooManyPoints = true;
        else points.push_back(p);
    };

    // A line holding more or fewer fields than its layout (a line cut short, a blank line among
    // the points, a field too many that shifts those after it) refuses the file, naming the line and
    // its text: a missing value would be taken as 0, or as what the dialog held. `most` < 0: any
    // number of fields from `least` on.
    const auto fieldsWithin = [&](const std::string& text, int number, int least, int most) {
        const int count = FieldCount(text);
        if (!damage.empty() || (count >= least && (most < 0 || count <= most))) return;
        const std::string shown = platform::VisibleText(text, 80);
        if (least == most)
            damage = platform::FormatChecked(platform::LookUpMessageText(kRecordCountText), number, least, count, shown);
        else if (most < 0)
            damage = platform::FormatChecked(platform::LookUpMessageText(kRecordCountAtLeastText), number, count, least,
                                             shown);
        else
            damage = platform::FormatChecked(platform::LookUpMessageText(kRecordCountRangeText), number, count, least,
                                             most, shown);
    };
    // The line a section's keyword announces; a file that ends before it lacks all its fields.
    const auto sectionLine = [&](std::string& read, int least, int most) {
        if (next(read)) return true;
        fieldsWithin(std::string(), lineNumber + 1, least, most);
        return false;
    };

    bool haveLine = false;  // a line handed back by a section that ended on a '#'
    for (;;) {
        if (!haveLine && !next(line)) break;
        haveLine = false;
        if (line == "#CARTOUCHE") {
            std::string* targets[8] = {&newTitle.Title, &newTitle.Comment1, &newTitle.Comment2, nullptr,
                                       &newTitle.Reference, nullptr, &newTitle.FigureNumber, nullptr};
            for (std::string* target : targets) {
                if (!next(line)) break;
                if (target) *target = line;
            }
        } else if (line == "#MODULE") {
            if (sectionLine(line, 1, 1)) {
                if (auto m = ImportFields(line, lineNumber, &damage).Integer()) module = *m;
                fieldsWithin(line, lineNumber, 1, 1);
            }
        } else if ((line == "#VALPRESSIO" && module == 0) || (line == "#VALPRESSIOPROF" && module == 1)) {
            const bool shallow = module == 0;
            int uniform = 0;
            float uniformAlpha = 0.f;
            if (shallow && sectionLine(line, 2, 2)) {
                ImportFields s(line, lineNumber, &damage);
                if (auto u = s.Integer()) uniform = *u;
                if (auto a = s.Real()) uniformAlpha = Round5(*a);
                fieldsWithin(line, lineNumber, 2, 2);
            }
            // A point line: depth, limit pressure, modulus and alpha (a shallow sounding adds a flag
            // the import does not use; a deep one may hold more fields after its first four). A
            // blank line among the points is a point without its values; blank lines that end the
            // list, before the next keyword or the end of the file, are no point.
            std::string blank;
            int blankNumber = 0;
            while (next(line)) {
                if (IsBlankLine(line)) {
                    if (blankNumber == 0) blank = line, blankNumber = lineNumber;
                    continue;
                }
                if (!line.empty() && line[0] == '#') {
                    haveLine = true;
                    break;
                }
                if (blankNumber != 0) fieldsWithin(blank, blankNumber, 4, shallow ? 5 : -1);
                ImportFields s(line, lineNumber, &damage);
                double v[4] = {0, 0, 0, 0};
                for (double& x : v)
                    if (auto r = s.Real()) x = *r;
                fieldsWithin(line, lineNumber, 4, shallow ? 5 : -1);
                Point p;
                p.z = Round5(v[0]);
                p.pl = Round5(v[1]);
                if (shallow) {
                    p.em = Round5(v[2]);
                    p.alpha = uniform != 0 ? uniformAlpha : Round5(v[3]);
                } else {
                    p.em = Round5(version >= kFirstVersionWithModulus ? v[2] : 10.0 * v[1]);
                }
                addPoint(p);
            }
            if (!shallow) rheologyAt.push_back(points.size());
        } else if (line == "#MODYOUNG") {
            if (sectionLine(line, 1, 1)) {
                auto n = ImportFields(line, lineNumber, &damage).Integer();
                fieldsWithin(line, lineNumber, 1, 1);
                if (n && *n > 0 && sectionLine(line, 2, 2)) {
                    ImportFields s(line, lineNumber, &damage);
                    s.Real();
                    if (auto e = s.Real()) newFields.PileModulus = static_cast<float>(Round5(*e) * f.pressure);
                    fieldsWithin(line, lineNumber, 2, 2);
                }
            }
        } else if (line == "#PIEU") {
            if (sectionLine(line, PileLineFields(version), PileLineFields(version))) {
                ImportFields s(line, lineNumber, &damage);
                std::optional<double> v[7];
                for (auto& x : v) x = s.Real();
                fieldsWithin(line, lineNumber, PileLineFields(version), PileLineFields(version));
                const auto& diameter = version <= 5 ? v[6] : v[4];
                const auto& length = version <= 5 ? v[1] : v[5];
                if (diameter) newFields.Diameter = Round5(*diameter * f.length);
                if (length) newFields.PileLength = Round5(*length * f.length);
                pileRead = true;
                for (int i = 0; i < LinesAfterPileLine(version); ++i)
                    if (!next(line)) break;
            }
        } else if (line == "#CHARGEFONDPROF") {
            // The load, then two whole numbers the import does not use.
            if (sectionLine(line, 1, 3)) {
                if (auto q = ImportFields(line, lineNumber, &damage).Real()) newFields.VerticalLoad = Round5(*q * f.force);
                fieldsWithin(line, lineNumber, 1, 3);
            }
        }
    }
    if (reader.Failed()) {
        outcome.Message = platform::FormatChecked(platform::LookUpMessageText(kImportReadErrorText), name);
        return outcome;
    }
    if (!damage.empty()) {
        outcome.Message = platform::FormatChecked(platform::LookUpMessageText(kImportDamagedText), name, damage);
        return outcome;
    }
    if (tooManyPoints) {
        outcome.Message = platform::FormatChecked(platform::LookUpMessageText(kImportTooManyPointsText), kImportMaxPoints);
        return outcome;
    }
    const double b = newFields.Diameter / f.length;  // pile diameter in metres
    if (!points.empty() && b == 0.0) {
        outcome.Message = platform::LookUpMessageText(kImportZeroDiameterText);
        return outcome;
    }
    for (const std::size_t read : rheologyAt) {
        // Cancel of the dialog hands back the choices as they stood, used all the same; each
        // section's choices apply to the points read up to its end.
        const RheologicalChoice c = askRheology ? askRheology() : RheologicalChoice{};
        k = c.CriticalDepthFourB ? 4.0 : 2.0;
        term = c.LongTerm ? 2.0 : 1.0;
        r1 = c.Reduction1;
        r2 = c.Reduction2;
        const auto upTo = points.begin() + static_cast<std::ptrdiff_t>(read);
        for (auto p = points.begin(); p != upTo; ++p) p->alpha = static_cast<float>(c.Alpha0);
        for (std::size_t j = 0; j < c.StepUsed.size(); ++j) {
            if (!c.StepUsed[j]) continue;
            for (auto p = points.begin(); p != upTo; ++p)
                if (p->z > c.StepDepth[j]) p->alpha = static_cast<float>(c.StepAlpha[j]);
        }
    }
    // The critical depth follows the factor finally chosen; without a pile line it is the
    // factor alone.
    const double zc = pileRead ? k * b : k;

    CTableProfondeur newTable;
    for (const Point& p : points) {
        double kh = ReactionModulusFromPressuremeter(p.em, b, p.alpha);
        if (r1 && zc > 0.0) kh *= std::min(0.5 * (1.0 + p.z / zc), 1.0);
        if (r2) kh /= term;
        if (!IsStorableNumber(kh * 0.0001) || !IsStorableNumber(10.0 * p.pl) || !IsStorableNumber(100.0 * p.z)) {
            outcome.Message = platform::FormatChecked(platform::LookUpMessageText(kImportNoReactionModulusText),
                                                      static_cast<double>(p.z));
            return outcome;
        }
        const double depth = 100.0 * p.z;
        if (newTable.AddInterval(depth, depth, 0.0, kh * 0.0001, 10.0 * p.pl, true, true, true) != 0) {
            outcome.Message = platform::LookUpMessageText(kImportTableFullText);
            return outcome;
        }
    }
    newFields.StationSpacing = static_cast<float>(RoundToDecimals(newFields.PileLength * 0.01f, 15));
    // A value that the unit conversion took beyond a float is as unusable as one read so.
    for (float v : {newFields.Diameter, newFields.PileLength, newFields.PileModulus, newFields.VerticalLoad,
                    newFields.StationSpacing}) {
        if (!IsStorableNumber(v)) {
            outcome.Message = platform::FormatChecked(platform::LookUpMessageText(kImportPileValueBeyondText), name);
            return outcome;
        }
    }

    fields = newFields;
    title = newTitle;
    table.CopyFrom(newTable);
    outcome.Imported = true;
    outcome.PointCount = static_cast<int>(points.size());
    return outcome;
}

}  // namespace

ImportOutcome ImportTarvaneDocument(const std::filesystem::path& path, int unitSystem, ImportedPileFields& fields,
                                    TitleBlock& title, CTableProfondeur& table,
                                    const std::function<RheologicalChoice()>& askRheology)
{
    // Read whole first: only a regular file is read (a FIFO or a device would block or never
    // end), and a failure says why in French.
    std::string bytes, error;
    int errorNumber = 0;
    if (!platform::ReadFileBytes(path, bytes, &error, std::size_t(64) << 20, &errorNumber)) {
        ImportOutcome outcome;
        outcome.Message = platform::FormatChecked(platform::LookUpMessageText(kImportNotOpenedText), path.string(),
                                                  SystemReason(errorNumber));
        return outcome;
    }
    platform::LineReader reader;
    reader.OpenBytes(std::move(bytes), platform::TextEncoding::Windows1252);
    return ImportFromReader(reader, path.string(), unitSystem, fields, title, table, askRheology);
}

ImportOutcome ImportTarvaneText(std::string bytes, int unitSystem, ImportedPileFields& fields, TitleBlock& title,
                                CTableProfondeur& table, const std::function<RheologicalChoice()>& askRheology)
{
    platform::LineReader reader;
    reader.OpenBytes(std::move(bytes), platform::TextEncoding::Windows1252);
    return ImportFromReader(reader, platform::LookUpMessageText(kImportedTextName), unitSystem, fields, title, table,
                            askRheology);
}

}  // namespace corvex
