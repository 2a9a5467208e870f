#include "lumarel/LumarelStudy.h"

#include "engines/lumarel/FileErrors.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/NumberText.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/TextFile.h"
#include "platform/core/VisibleText.h"

namespace lumarel {

LumarelStudy& LumarelStudy::operator=(const LumarelStudy& other) {
    if (this == &other) return *this;
    cartouche = other.cartouche;
    couches = other.couches;
    sousCouches = other.sousCouches;
    sols = other.sols;
    site = other.site;
    cas.clear();
    for (const auto& c : other.cas) cas.push_back(c->Clone());
    optionTempsTassement = other.optionTempsTassement;
    return *this;
}

void LumarelStudy::ResetStudy() {
    cartouche.Reset();
    couches.Reset();
    sousCouches.Reset();
    sols.Reset();
    cas.clear();
    site.Reset();
    couches.Add(1, 2);
    sousCouches.Add(10.0, 0, -1.0);
    site.SetAltitudeTN(30.0);
    site.SetAltitudeNappe(25.0);
}

bool LumarelStudy::HasTrapezoidalFill() const {
    return FirstTrapezoidalFill(cas) != nullptr;
}

std::string LumarelStudy::WriteDocument() const {
    std::string out = "#VERSION\n";
    out += std::string("Lumarel ") + kVersionString + "\n";
    cartouche.WriteSection(out);
    couches.WriteSection(out);
    sousCouches.WriteSection(out);
    sols.WriteSection(out);
    site.WriteSection(out);
    for (const auto& c : cas) c->WriteSection(out);
    platform::AppendPrintf(out, "#OPTCALCUL\n%d\n", optionTempsTassement ? 1 : 0);
    return out;
}

std::string LumarelStudy::WriteEngineInput(int caseCount) const {
    const int cases = caseCount < 0 ? static_cast<int>(cas.size()) : std::min<int>(caseCount, int(cas.size()));
    std::string out = cartouche.EngineTitle() + "\n";
    site.WriteEngineInput(out, couches.GetCount(), sousCouches.GetCount(), sols.GetCount());
    sousCouches.WriteEngineInput(out);
    couches.WriteEngineInput(out);
    sols.WriteEngineInput(out);
    site.WriteEnginePrintPoints(out);
    platform::AppendPrintf(out, "%d,\n", cases);
    for (int i = 0; i < cases; ++i) cas[std::size_t(i)]->WriteEngineInput(out);
    return out;
}

StudyReadResult ReadDocument(const std::vector<std::string>& lines, LumarelStudy& target) {
    StudyReadResult result;
    LumarelStudy study;
    study.optionTempsTassement = target.optionTempsTassement;
    study.ResetStudy();
    // A line ends with LF, CR LF, or CR CR LF (a file whose line ends were converted twice): the
    // carriage returns before the line feed belong to the line end, in a text as in a line of
    // numbers. A text that kept one would be written with it before the LF and read back without it.
    std::vector<std::string> stripped(lines);
    for (std::string& l : stripped)
        while (!l.empty() && l.back() == '\r') l.pop_back();
    StudyLines in(std::move(stripped));
    std::string line;
    auto failure = [&](std::string message) {
        result.ok = false;
        result.message = std::move(message);
        return result;
    };
    // A section that cannot be read whole: named by its keyword and line, then what failed in it.
    std::size_t keywordLine = 0;
    auto cutShort = [&]() {
        return failure("Erreur : fichier d'étude incomplet ou illisible, section " + line + " de la ligne " +
                       std::to_string(keywordLine) + " : " + in.Error() + ".");
    };
    while (in.Next(line)) {
        keywordLine = in.LineNumber();
        if (line == "#VERSION") {
            // The messages name the line and what it holds, so that a file damaged by hand or by
            // another program can be mended.
            std::string version;
            if (!in.Next(version))
                return failure("Erreur : Version du logiciel inconnue : fin de fichier après la ligne " +
                               std::to_string(in.LineNumber()) + ".");
            if (version == "Lumarel V1.00") result.fileVersion = 0;
            else if (version == "Lumarel V1.01") result.fileVersion = 1;
            else if (version == "Lumarel V1.02") result.fileVersion = 2;
            else if (version == "Lumarel V1.03") result.fileVersion = 3;
            else
                return failure("Erreur : Version du logiciel inconnue ligne " + std::to_string(in.LineNumber()) +
                               " : \"" + platform::VisibleText(version) + "\".");
        } else if (line == "#CARTOUCHE") {
            if (!study.cartouche.ReadSection(in)) return cutShort();
        } else if (line == "#COUCHES") {
            if (!study.couches.ReadSection(in)) return cutShort();
        } else if (line == "#SOUSCOUCHES") {
            if (!study.sousCouches.ReadSection(in)) return cutShort();
        } else if (line == "#SOLS") {
            if (!study.sols.ReadSection(in)) return cutShort();
        } else if (line == "#DONNEES") {
            if (!study.site.ReadSection(in)) return cutShort();
        } else if (line.size() == 11 && line.compare(0, 10, "#CASCHARGE") == 0 && line[10] >= '1' && line[10] <= '6') {
            // A sixth case is not kept: its keyword is skipped and its lines then stop the read.
            if (study.cas.size() >= std::size_t(kMaxLoadCases)) continue;
            std::unique_ptr<CCasCharge> c = CreateCasCharge(line[10] - '0');
            if (!c->ReadSection(in, result.fileVersion)) return cutShort();
            study.cas.push_back(std::move(c));
        } else if (line == "#OPTCALCUL") {
            int option = 0;
            if (!ScanLine(in, 1, "%d", &option)) return cutShort();
            study.optionTempsTassement = option != 0;
        } else {
            // Lines of blanks, tabs or the end-of-file mark of old editors after the last section end the
            // study, as they end an engine's deck; one that data follows is a line where a keyword is due.
            if (engines::io::HoldsNothing(line) && in.RestHoldsNothing()) break;
            if (line.find_first_not_of(" \t") == std::string::npos)
                return failure("Erreur : ligne " + std::to_string(in.LineNumber()) + " vide : un mot cle est attendu.");
            return failure("Erreur : mot cle \"" + platform::VisibleText(line) + "\" inconnu ligne " + std::to_string(in.LineNumber()) + ".");
        }
    }
    target = std::move(study);
    result.ok = true;
    return result;
}

StudyReadResult ReadStudyFile(const std::filesystem::path& path, LumarelStudy& study) {
    std::vector<std::string> lines;
    platform::LineReader reader;
    if (!reader.Open(path, platform::TextEncoding::Windows1252)) {
        StudyReadResult result;
        result.message = "Erreur : impossible d'ouvrir le fichier " + path.string() + " : " + ReadFailureReason(path) + ".";
        return result;
    }
    for (std::string line; reader.ReadLine(line);) lines.push_back(std::move(line));
    if (reader.Failed()) {
        StudyReadResult result;
        result.message = "Erreur : lecture du fichier " + path.string() + " impossible : " + ReadFailureReason(path) + ".";
        return result;
    }
    // Read so, the whole study would be its first line.
    if (reader.LinesEndInCrAlone()) {
        StudyReadResult result;
        result.message = path.string() + "\n" + platform::CrAloneDocumentMessage();
        return result;
    }
    return ReadDocument(lines, study);
}

bool SaveStudyFile(const std::filesystem::path& path, const LumarelStudy& study, std::string* error,
                   std::size_t* replaced) {
    // Windows-1252, LF line ends, no byte-order mark; written whole or not at all, through a link
    // the user keeps to the study.
    std::size_t unmapped = 0;
    const std::string bytes = platform::EncodeText(study.WriteDocument(), platform::TextEncoding::Windows1252, &unmapped);
    int errorNumber = 0;
    if (!platform::WriteFileAtomically(path, bytes, nullptr, platform::LinkRule::Follow, &errorNumber)) {
        if (error) *error = WriteFailureReason(path, errorNumber);
        return false;
    }
    if (replaced) *replaced = unmapped;
    return true;
}

}  // namespace lumarel
