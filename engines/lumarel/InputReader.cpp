#include "engines/lumarel/InputReader.h"

#include "engines/io/FormattedOutput.h"
#include "engines/io/ListDirected.h"
#include "engines/io/VisibleText.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace lumarel {

using engines::io::InputTarget;
using engines::io::ReadList;
using engines::io::ReadStatus;
using engines::io::RecordSource;

namespace {
// A number too wide for its field is written whole after a blank, never as asterisks.
const engines::io::NumberStyle kWhole{.wholeWhenTooWide = true};
}  // namespace

std::string ValueMessage(const std::string& text, long long value) {
    return text + engines::io::FormatInteger(value, 5, -1, kWhole);
}

bool InputReport::HasCaseErrors() const {
    return std::any_of(input.cases.begin(), input.cases.end(),
                       [](const LoadCase& c) { return !c.errors.empty(); });
}

namespace {

// The first `count` characters of a UTF-8 text (never cutting a character in two).
std::string FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t characters = 0, end = 0;
    while (end < text.size()) {
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) {
            if (characters == count) break;
            ++characters;
        }
        ++end;
    }
    return std::string(text.substr(0, end));
}

// One value of a record: where it goes and its name in the messages ("temps 3": a name and a rank).
// The engine computes in single precision: a real refuses, where it is read, a value beyond it.
struct Field {
    Field(int& value, const char* fieldName, int fieldRank = 0) : integer(&value), name(fieldName), rank(fieldRank) {}
    Field(double& value, const char* fieldName, int fieldRank = 0) : real(&value), name(fieldName), rank(fieldRank) {}
    InputTarget Target() const { return integer ? InputTarget(*integer) : engines::io::SingleTarget(*real); }
    std::string Name() const { return rank > 0 ? name + (" " + std::to_string(rank)) : std::string(name); }
    int* integer = nullptr;
    double* real = nullptr;
    const char* name;
    int rank;
};
using Fields = std::span<const Field>;

// The values of a list, each named with its rank from 1.
void AddNumbered(std::vector<Field>& fields, std::vector<double>& values, const char* name) {
    for (std::size_t i = 0; i < values.size(); ++i) fields.emplace_back(values[i], name, static_cast<int>(i) + 1);
}

// A blank line between records, which the reading skips. The end-of-file mark of old editors is
// none: a record after it was written past the file's end, and is refused where it is read; after
// the last record it ends the file (CheckNothingLeft).
bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

class Reader {
public:
    Reader(RecordSource& source, InputReport& report) : source_(source), report_(report) {}

    void Run();

private:
    ConsolidationInput& In() { return report_.input; }
    void Error(const std::string& message) { report_.errors.push_back(message); }
    // The next line that holds more than blanks, with its number: every record stands on a line of
    // its own. False, with the fault, at the end of the input.
    bool RecordLine(const char* record, Fields fields, std::string_view& line, int& number);
    // Reads the fields from the record's line. A value not given, a repeat count below 1, a value
    // that is no number or that the engine's single-precision reals cannot hold is a fault that
    // names the line, the record and the field; false when one was found. Values the line holds
    // past the fields are noted for the listing when `noteRest`.
    bool ReadFields(std::string_view line, int number, const char* record, Fields fields, bool noteRest = true);
    bool ReadRecord(const char* record, Fields fields);
    bool ReadRecord(const char* record, std::initializer_list<Field> fields) {
        return ReadRecord(record, Fields(fields.begin(), fields.size()));
    }
    bool ReadTitle();
    bool ReadGeneral();
    bool ReadSubLayers();
    bool ReadLayers();
    bool ReadMaterials();
    bool ReadListed();
    bool ReadCases();
    bool ReadCase(int number, LoadCase& loadCase);
    bool ReadTimes(int number, LoadCase& loadCase);
    bool CheckNothingLeft();

    RecordSource& source_;
    InputReport& report_;
    std::vector<InputTarget> targets_;  // of the record being read
    std::vector<Field> numbered_;       // the fields of a list of values
};

std::string Where(int line, const char* record, const Field& field) {
    return "LIGNE " + std::to_string(line) + " (" + record + ", " + field.Name() + ")";
}

bool Reader::RecordLine(const char* record, Fields fields, std::string_view& line, int& number) {
    do {
        if (!source_.Next(line)) {
            Error("*** ERREUR *** FIN DE FICHIER PREMATUREE, " + Where(source_.LineNumber() + 1, record, fields.front()));
            return false;
        }
    } while (IsBlankLine(line));
    number = source_.LineNumber();
    return true;
}

bool Reader::ReadFields(std::string_view line, int number, const char* record, Fields fields, bool noteRest) {
    targets_.clear();
    for (const Field& field : fields) targets_.push_back(field.Target());
    RecordSource one = RecordSource::Over(line);
    const ReadStatus status = ReadList(one, targets_);
    // The first value the line does not give: an empty field, a "/" before it or the line's end.
    int notGiven = status.missing.empty() ? 0 : status.missing.front().item;
    if (notGiven == 0 && status.code == ReadStatus::Code::EndOfFile) notGiven = status.item;
    if (notGiven > 0) {
        Error("*** ERREUR *** VALEUR MANQUANTE " + Where(number, record, fields[static_cast<std::size_t>(notGiven - 1)]));
        return false;
    }
    if (!status.Ok()) {
        const Field& field = fields[static_cast<std::size_t>(status.item - 1)];
        const std::string text = engines::io::VisibleText(status.field);
        if (status.badRepeat) {
            // It repeats nothing: the values after it would fall on other fields.
            Error("*** ERREUR *** FACTEUR DE REPETITION INFERIEUR A 1 " + Where(number, record, field) + " : \"" + text +
                  "\"");
        } else if (status.beyondSingle) {
            // The value in the engine's own form (1E+39), from the field as written.
            double value = 0.0;
            std::string reason;
            engines::io::ParseRealField(status.field, 0, 0, false, value, reason);
            Error("*** ERREUR *** VALEUR HORS DE LA SIMPLE PRECISION (3.4E+38) " + Where(number, record, field) + " : " +
                  platform::StringPrintf("%G", value));
        } else {
            Error(std::string(status.beyondRange ? "*** ERREUR *** VALEUR HORS DES LIMITES DE LA MACHINE LIGNE "
                                                 : "*** ERREUR *** DONNEE ILLISIBLE LIGNE ") +
                  std::to_string(number) + " : \"" + text + "\" (" + record + ", " + field.Name() + ")");
        }
        return false;
    }
    if (noteRest && !status.unread.empty())
        report_.notes.push_back("*** ATTENTION *** LIGNE " + std::to_string(number) + " (" + record +
                                ") : DONNEES NON LUES \"" + engines::io::VisibleText(status.unread) + "\"");
    return true;
}

bool Reader::ReadRecord(const char* record, Fields fields) {
    std::string_view line;
    int number = 0;
    return RecordLine(record, fields, line, number) && ReadFields(line, number, record, fields);
}

bool Reader::ReadTitle() {
    std::string_view line;
    // A file whose lines end in CR alone would read as one line, the title.
    if (source_.LinesEndInCrAlone()) {
        Error("*** ERREUR *** LES LIGNES DU FICHIER DE DONNEES FINISSENT PAR CR SEUL (RETOUR CHARIOT SANS SAUT DE "
              "LIGNE, COMME SOUS LES ANCIENS MACINTOSH) : IL N EST PAS LU ; ENREGISTREZ-LE AVEC DES FINS DE LIGNE "
              "CR LF OU LF");
        return false;
    }
    // A file of empty lines alone (blanks, tabs, the end-of-file mark) holds no study.
    if (source_.NothingLeft() || !source_.Next(line)) {
        Error("*** ERREUR *** FICHIER DE DONNEES VIDE");
        return false;
    }
    In().title = FirstCharacters(line, 72);
    // A title longer than the engine's 72 characters loses its end: said, not cut silently.
    const std::string_view rest = line.substr(In().title.size());
    if (rest.find_first_not_of(" \t\r") != std::string_view::npos)
        report_.notes.push_back("*** ATTENTION *** LIGNE 1 (enregistrement 1) : TITRE COUPE A 72 CARACTERES, NON LU \"" +
                                engines::io::VisibleText(rest) + "\"");
    report_.reached = InputReport::Stage::Title;
    return true;
}

bool Reader::ReadGeneral() {
    ConsolidationInput& in = In();
    if (!ReadRecord("enregistrement 2", {{in.layerCount, "nombre de couches"},
                                         {in.subLayerCount, "nombre de sous-couches"},
                                         {in.materialCount, "nombre de sols"},
                                         {in.groundAltitude, "altitude du terrain naturel"},
                                         {in.waterTable, "altitude de la nappe"},
                                         {in.waterUnitWeight, "poids unitaire de l'eau"},
                                         {in.listedCount, "nombre de sous-couches listees"}}))
        return false;
    report_.reached = InputReport::Stage::General;
    const std::size_t before = report_.errors.size();
    if (in.layerCount < 1 || in.layerCount > kMaxLayers)
        Error(ValueMessage("*** ERREUR *** TROP DE COUCHES, VALEUR ACTUELLE =", in.layerCount));
    if (in.subLayerCount < 1 || in.subLayerCount > kMaxSubLayers)
        Error(ValueMessage("*** ERREUR *** TROP DE SOUSCOUCHES, VALEUR ACTUELLE =", in.subLayerCount));
    if (in.materialCount < 1 || in.materialCount > kMaxMaterials)
        Error(ValueMessage("*** ERREUR *** NUMMAT TROP ELEVE, VALEUR ACTUELLE =", in.materialCount));
    if (in.listedCount < 0 || in.listedCount > kMaxListedSubLayers)
        Error(ValueMessage("*** ERREUR *** NPRINT TROP ELEVE, VALEUR ACTUELLE =", in.listedCount));
    if (!(in.waterUnitWeight > 0.0))
        Error("*** ERREUR *** POIDS UNITAIRE DE L'EAU INCORRECT, VALEUR ACTUELLE =" +
              engines::io::FormatFixed(in.waterUnitWeight, 10, 4, 0, kWhole));
    // The tables that follow cannot be read with counts outside their capacities.
    return report_.errors.size() == before;
}

bool Reader::ReadSubLayers() {
    ConsolidationInput& in = In();
    in.subLayers.assign(static_cast<std::size_t>(in.subLayerCount), SubLayerRecord{});
    std::vector<bool> seen(in.subLayers.size(), false);
    for (int n = 0; n < in.subLayerCount; ++n) {
        int k = 0, material = 0;
        double bottom = 0.0, pp = 0.0;
        if (!ReadRecord("enregistrement 3", {{k, "numero de sous-couche"},
                                             {bottom, "altitude de la base"},
                                             {material, "numero de sol"},
                                             {pp, "pression de preconsolidation"}}))
            return false;
        if (k < 1 || k > in.subLayerCount || seen[static_cast<std::size_t>(k - 1)]) {
            Error(ValueMessage("*** ERREUR *** NUMERO DE SOUS-COUCHE FAUX, VALEUR ACTUELLE =", k));
            continue;
        }
        seen[static_cast<std::size_t>(k - 1)] = true;
        if (material < 1 || material > in.materialCount)
            Error(ValueMessage("*** ERREUR *** MATERIAU DE SOUS-COUCHE FAUX, VALEUR ACTUELLE =", material));
        in.subLayers[static_cast<std::size_t>(k - 1)] = {bottom, material, pp};
    }
    report_.reached = InputReport::Stage::SubLayers;
    if (std::find(seen.begin(), seen.end(), false) != seen.end()) return true;
    // Every sub-layer has a thickness: the bottoms go down from the natural ground.
    double above = in.groundAltitude;
    for (int k = 1; k <= in.subLayerCount; ++k) {
        const double bottom = in.subLayers[static_cast<std::size_t>(k - 1)].bottomAltitude;
        if (!(bottom < above))
            Error(ValueMessage("*** ERREUR *** ALTITUDES NON DECROISSANTES, SOUS-COUCHE =", k));
        above = bottom;
    }
    return true;
}

bool Reader::ReadLayers() {
    ConsolidationInput& in = In();
    in.layers.assign(static_cast<std::size_t>(in.layerCount), LayerRecord{});
    std::vector<bool> seen(in.layers.size(), false);
    for (int n = 0; n < in.layerCount; ++n) {
        int j = 0, upper = 0, lower = 0, drained = 0;
        if (!ReadRecord("enregistrement 4", {{j, "numero de couche"},
                                             {upper, "frontiere haute"},
                                             {lower, "frontiere basse"},
                                             {drained, "nombre de faces drainantes"}}))
            return false;
        if (j < 1 || j > in.layerCount || seen[static_cast<std::size_t>(j - 1)]) {
            Error(ValueMessage("*** ERREUR *** NUMERO DE COUCHE FAUX, VALEUR ACTUELLE =", j));
            continue;
        }
        seen[static_cast<std::size_t>(j - 1)] = true;
        if (drained != 1 && drained != 2)
            Error(ValueMessage("*** ERREUR *** IDRAIN COMPRIS ENTRE 1 & 2, IDRAIN =", drained));
        in.layers[static_cast<std::size_t>(j - 1)] = {upper, lower, drained};
    }
    report_.reached = InputReport::Stage::Layers;
    if (std::find(seen.begin(), seen.end(), false) != seen.end()) return true;
    // The layers cover the sub-layers from the top down, each starting where the one above ends.
    int expectedUpper = 1;
    for (int j = 1; j <= in.layerCount; ++j) {
        const LayerRecord& layer = in.layers[static_cast<std::size_t>(j - 1)];
        const bool last = j == in.layerCount;
        if (layer.upperBoundary != expectedUpper || layer.lowerBoundary <= layer.upperBoundary ||
            layer.lowerBoundary > in.subLayerCount + 1 || (last && layer.lowerBoundary != in.subLayerCount + 1))
            Error(ValueMessage("*** ERREUR *** FRONTIERES DE COUCHE INCORRECTES, COUCHE =", j));
        expectedUpper = layer.lowerBoundary;
    }
    return true;
}

bool Reader::ReadMaterials() {
    ConsolidationInput& in = In();
    in.materials.assign(static_cast<std::size_t>(in.materialCount), Material{});
    std::vector<bool> seen(in.materials.size(), false);
    for (int n = 0; n < in.materialCount; ++n) {
        int m = 0;
        Material mat;
        if (!ReadRecord("enregistrement 5", {{m, "numero de sol"},
                                             {mat.unitWeight, "poids unitaire"},
                                             {mat.voidRatio, "indice des vides"},
                                             {mat.cc, "Cc"},
                                             {mat.cs, "Cs"},
                                             {mat.cv, "Cv"},
                                             {mat.cvs, "Cvs"}}))
            return false;
        if (m < 1 || m > in.materialCount || seen[static_cast<std::size_t>(m - 1)]) {
            Error(ValueMessage("*** ERREUR *** NUMERO SOL FAUX, VALEUR ACTUELLE =", m));
            continue;
        }
        seen[static_cast<std::size_t>(m - 1)] = true;
        if (mat.unitWeight < 0.0 || mat.voidRatio < 0.0 || mat.cc < 0.0 || mat.cs < 0.0 || mat.cv < 0.0 ||
            mat.cvs < 0.0)
            Error(ValueMessage("*** ERREUR *** PARAMETRE DE SOL NEGATIF, SOL =", m));
        in.materials[static_cast<std::size_t>(m - 1)] = mat;
    }
    report_.reached = InputReport::Stage::Materials;
    return true;
}

bool Reader::ReadListed() {
    ConsolidationInput& in = In();
    if (in.listedCount > 0) {
        in.listedSubLayers.assign(static_cast<std::size_t>(in.listedCount), 0);
        numbered_.clear();
        for (std::size_t i = 0; i < in.listedSubLayers.size(); ++i)
            numbered_.emplace_back(in.listedSubLayers[i], "sous-couche listee", static_cast<int>(i) + 1);
        if (!ReadRecord("enregistrement 6", numbered_)) return false;
        for (int k : in.listedSubLayers)
            if (k < 1 || k > in.subLayerCount)
                Error(ValueMessage("*** ERREUR *** SOUS-COUCHE LISTEE FAUSSE, VALEUR ACTUELLE =", k));
    }
    report_.reached = InputReport::Stage::Listed;
    return true;
}

bool Reader::ReadTimes(int number, LoadCase& loadCase) {
    // The count and the times stand on one line: the count first, which says how many times follow.
    const char* record = "enregistrement 9";
    int count = 0;
    numbered_.assign({Field(count, "nombre de temps")});
    std::string_view line;
    int lineNumber = 0;
    if (!RecordLine(record, numbered_, line, lineNumber) || !ReadFields(line, lineNumber, record, numbered_, false))
        return false;
    if (count < 1 || count > kMaxTimesPerCase) {
        Error(ValueMessage("*** ERREUR *** NOMBRE DE TEMPS FAUX (1 A 10), VALEUR ACTUELLE =", count));
        return false;
    }
    loadCase.times.assign(static_cast<std::size_t>(count), 0.0);
    AddNumbered(numbered_, loadCase.times, "temps");
    if (!ReadFields(line, lineNumber, record, numbered_)) return false;
    double previous = 0.0;
    for (double t : loadCase.times) {
        if (t < previous) {
            Error(ValueMessage("*** ERREUR *** TEMPS NEGATIFS OU DECROISSANTS, CAS No.", number));
            break;
        }
        previous = t;
    }
    return true;
}

bool Reader::ReadCase(int number, LoadCase& loadCase) {
    ConsolidationInput& in = In();
    if (!ReadRecord("enregistrement 8", {{loadCase.codeAsRead, "code du cas de charge"}})) return false;
    loadCase.code = loadCase.codeAsRead;
    if (loadCase.code < 1 || loadCase.code > 6) {
        loadCase.errors.push_back(
            ValueMessage("*** ERREUR *** NCODE COMPRIS ENTRE 1 & 6,   NCODE =", loadCase.codeAsRead));
        loadCase.code = 1;
    }
    if (!ReadTimes(number, loadCase)) return false;
    switch (loadCase.code) {
    case 2:
        return ReadRecord("enregistrement 10", {{loadCase.newWaterTable, "nouvelle altitude de la nappe"}});
    case 3:
        return ReadRecord("enregistrement 10", {{loadCase.newGround, "nouvelle altitude du terrain"},
                                                {loadCase.thicknessChange, "epaisseur ajoutee"},
                                                {loadCase.fillUnitWeight, "poids unitaire du remblai"}});
    case 4:
    case 5: {
        if (!ReadRecord("enregistrement 10", {{loadCase.newGround, "nouvelle altitude du terrain"},
                                              {loadCase.thicknessChange, "epaisseur ajoutee"},
                                              {loadCase.fillUnitWeight, "poids unitaire du remblai"},
                                              {loadCase.width, loadCase.code == 4 ? "largeur" : "diametre"},
                                              {loadCase.distance, "distance"},
                                              {loadCase.buoyancy, "option de dejaugeage"}}))
            return false;
        // A circle's factors are given below -0.999; otherwise the centre's closed form or, for any
        // other distance, the edge formula of the loaded circle.
        if (loadCase.code == 5 && loadCase.distance < -0.999) {
            loadCase.influenceFactors.assign(static_cast<std::size_t>(in.subLayerCount), 0.0);
            numbered_.clear();
            AddNumbered(numbered_, loadCase.influenceFactors, "facteur d'influence");
            return ReadRecord("facteurs d'influence", numbered_);
        }
        return true;
    }
    default: {
        loadCase.rows.assign(static_cast<std::size_t>(in.subLayerCount), StressRow{});
        for (int n = 0; n < in.subLayerCount; ++n) {
            int k = 0;
            StressRow row;
            row.given = true;
            if (!ReadRecord("enregistrement 10",
                            {{k, "numero de sous-couche"},
                             {row.p0, "contrainte effective initiale"},
                             {row.pp, "pression de preconsolidation"},
                             {row.pf, loadCase.code == 6 ? "supplement de contrainte" : "contrainte effective finale"}}))
                return false;
            if (k < 1 || k > in.subLayerCount || loadCase.rows[static_cast<std::size_t>(k - 1)].given) {
                loadCase.errors.push_back(ValueMessage("*** ERREUR *** NUMERO COUCHE FAUX, VALEUR ACTUELLE =", k));
                continue;
            }
            loadCase.rows[static_cast<std::size_t>(k - 1)] = row;
        }
        return true;
    }
    }
}

bool Reader::ReadCases() {
    ConsolidationInput& in = In();
    int count = 0;
    if (!ReadRecord("enregistrement 7", {{count, "nombre de cas de charge"}})) return false;
    if (count < 0) {
        Error(ValueMessage("*** ERREUR *** NOMBRE DE CAS DE CHARGE FAUX, VALEUR ACTUELLE =", count));
        return false;
    }
    report_.reached = InputReport::Stage::CaseCount;
    // Cases are stored one by one as they are read: a huge count in a short file stops at its end.
    for (int number = 1; number <= count; ++number) {
        in.cases.emplace_back();
        if (!ReadCase(number, in.cases.back())) return false;
    }
    return true;
}

bool Reader::CheckNothingLeft() {
    // Lines after the last case belong to no record: the count of cases, or a record, is not the
    // one the file was written with. Empty lines at the end (blanks, tabs, the end-of-file mark of
    // old editors) are nothing, as to every engine.
    std::string_view line;
    while (source_.Next(line)) {
        if (engines::io::HoldsNothing(line)) continue;
        Error("*** ERREUR *** LIGNE " + std::to_string(source_.LineNumber()) +
              " : DONNEES APRES LE DERNIER CAS DE CHARGE \"" + engines::io::VisibleText(line) + "\"");
        return false;
    }
    return true;
}

void Reader::Run() {
    if (!ReadTitle() || !ReadGeneral() || !ReadSubLayers() || !ReadLayers() || !ReadMaterials() ||
        !ReadListed())
        return;
    // Faults in the soil data stop the run before the load cases are read.
    if (!report_.errors.empty()) return;
    if (!ReadCases() || !CheckNothingLeft()) return;
    report_.reached = InputReport::Stage::Complete;
}

}  // namespace

InputReport ReadConsolidationInput(RecordSource& source) {
    InputReport report;
    Reader reader(source, report);
    reader.Run();
    return report;
}

}  // namespace lumarel
