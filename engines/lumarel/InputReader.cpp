#include "engines/lumarel/InputReader.h"

#include "engines/io/FormattedOutput.h"
#include "engines/io/ListDirected.h"
#include "engines/io/VisibleText.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace lumarel {

using engines::io::ReadList;
using engines::io::ReadStatus;
using engines::io::RecordSource;

std::string ValueMessage(const std::string& text, long long value) {
    return text + engines::io::FormatInteger(value, 5);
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

class Reader {
public:
    Reader(RecordSource& source, InputReport& report) : source_(source), report_(report) {}

    void Run();

private:
    ConsolidationInput& In() { return report_.input; }
    void Error(const std::string& message) { report_.errors.push_back(message); }
    // A read that failed: the record cannot be used and reading stops. A read that went well but
    // left values of its line unread leaves a note for the listing.
    bool Check(const ReadStatus& status, const char* record);
    // The reals just read, each named: a value that the engine's single-precision reals cannot
    // hold is a fault that names the line, the record and the field. False when one was found.
    bool Single(std::initializer_list<std::pair<double, const char*>> values, const char* record);
    bool ReadTitle();
    bool ReadGeneral();
    bool ReadSubLayers();
    bool ReadLayers();
    bool ReadMaterials();
    bool ReadListed();
    bool ReadCases();
    bool ReadCase(int number, LoadCase& loadCase);
    bool ReadTimes(int number, LoadCase& loadCase);

    RecordSource& source_;
    InputReport& report_;
};

bool Reader::Check(const ReadStatus& status, const char* record) {
    if (status.Ok()) {
        if (!status.unread.empty())
            report_.notes.push_back("*** ATTENTION *** LIGNE " + std::to_string(status.unreadLine) + " (" + record +
                                    ") : DONNEES NON LUES \"" + engines::io::VisibleText(status.unread) + "\"");
        return true;
    }
    const std::string where = std::string(" (") + record + ")";
    if (status.code == ReadStatus::Code::EndOfFile)
        Error("*** ERREUR *** FIN DE FICHIER PREMATUREE, LIGNE " + std::to_string(status.line) + where);
    else
        Error(std::string(status.beyondRange ? "*** ERREUR *** VALEUR HORS DES LIMITES DE LA MACHINE LIGNE "
                                             : "*** ERREUR *** DONNEE ILLISIBLE LIGNE ") +
              std::to_string(status.line) + " : \"" + engines::io::VisibleText(status.field) + "\"" + where);
    return false;
}

bool Reader::Single(std::initializer_list<std::pair<double, const char*>> values, const char* record) {
    for (const auto& [value, name] : values) {
        if (engines::io::FitsSinglePrecision(value)) continue;
        Error("*** ERREUR *** VALEUR HORS DE LA SIMPLE PRECISION (3.4E+38) LIGNE " +
              std::to_string(source_.LineNumber()) + " (" + record + ", " + name +
              ") : " + platform::StringPrintf("%G", value));
        return false;
    }
    return true;
}

bool Reader::ReadTitle() {
    std::string_view line;
    if (!source_.Next(line)) {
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
    if (!Check(ReadList(source_, {in.layerCount, in.subLayerCount, in.materialCount, in.groundAltitude,
                                  in.waterTable, in.waterUnitWeight, in.listedCount}),
               "enregistrement 2"))
        return false;
    report_.reached = InputReport::Stage::General;
    const std::size_t before = report_.errors.size();
    Single({{in.groundAltitude, "altitude du terrain naturel"},
            {in.waterTable, "altitude de la nappe"},
            {in.waterUnitWeight, "poids unitaire de l'eau"}},
           "enregistrement 2");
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
              engines::io::FormatFixed(in.waterUnitWeight, 10, 4));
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
        if (!Check(ReadList(source_, {k, bottom, material, pp}), "enregistrement 3")) return false;
        Single({{bottom, "altitude de la base"}, {pp, "pression de preconsolidation"}}, "enregistrement 3");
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
        if (!Check(ReadList(source_, {j, upper, lower, drained}), "enregistrement 4")) return false;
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
        if (!Check(ReadList(source_, {m, mat.unitWeight, mat.voidRatio, mat.cc, mat.cs, mat.cv, mat.cvs}),
                   "enregistrement 5"))
            return false;
        Single({{mat.unitWeight, "poids unitaire"},
                {mat.voidRatio, "indice des vides"},
                {mat.cc, "Cc"},
                {mat.cs, "Cs"},
                {mat.cv, "Cv"},
                {mat.cvs, "Cvs"}},
               "enregistrement 5");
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
        if (!Check(ReadList(source_, {in.listedSubLayers}), "enregistrement 6")) return false;
        for (int k : in.listedSubLayers)
            if (k < 1 || k > in.subLayerCount)
                Error(ValueMessage("*** ERREUR *** SOUS-COUCHE LISTEE FAUSSE, VALEUR ACTUELLE =", k));
    }
    report_.reached = InputReport::Stage::Listed;
    return true;
}

bool Reader::ReadTimes(int number, LoadCase& loadCase) {
    // The count and the times form one read: probe the count first on a copy of the input.
    RecordSource probe = source_;
    int count = 0;
    // (The times the probe leaves are read next: no note of them.)
    if (const ReadStatus probed = ReadList(probe, {count}); !probed.Ok()) return Check(probed, "enregistrement 9");
    if (count < 1 || count > kMaxTimesPerCase) {
        Error(ValueMessage("*** ERREUR *** NOMBRE DE TEMPS FAUX (1 A 10), VALEUR ACTUELLE =", count));
        return false;
    }
    loadCase.times.assign(static_cast<std::size_t>(count), 0.0);
    if (!Check(ReadList(source_, {count, loadCase.times}), "enregistrement 9")) return false;
    for (double t : loadCase.times)
        if (!Single({{t, "temps"}}, "enregistrement 9")) return false;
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
    if (!Check(ReadList(source_, {loadCase.codeAsRead}), "enregistrement 8")) return false;
    loadCase.code = loadCase.codeAsRead;
    if (loadCase.code < 1 || loadCase.code > 6) {
        loadCase.errors.push_back(
            ValueMessage("*** ERREUR *** NCODE COMPRIS ENTRE 1 & 6,   NCODE =", loadCase.codeAsRead));
        loadCase.code = 1;
    }
    if (!ReadTimes(number, loadCase)) return false;
    switch (loadCase.code) {
    case 2:
        return Check(ReadList(source_, {loadCase.newWaterTable}), "enregistrement 10") &&
               Single({{loadCase.newWaterTable, "nouvelle altitude de la nappe"}}, "enregistrement 10");
    case 3:
        return Check(ReadList(source_, {loadCase.newGround, loadCase.thicknessChange, loadCase.fillUnitWeight}),
                     "enregistrement 10") &&
               Single({{loadCase.newGround, "nouvelle altitude du terrain"},
                       {loadCase.thicknessChange, "epaisseur ajoutee"},
                       {loadCase.fillUnitWeight, "poids unitaire du remblai"}},
                      "enregistrement 10");
    case 4:
    case 5: {
        if (!Check(ReadList(source_, {loadCase.newGround, loadCase.thicknessChange, loadCase.fillUnitWeight,
                                      loadCase.width, loadCase.distance, loadCase.buoyancy}),
                   "enregistrement 10"))
            return false;
        if (!Single({{loadCase.newGround, "nouvelle altitude du terrain"},
                     {loadCase.thicknessChange, "epaisseur ajoutee"},
                     {loadCase.fillUnitWeight, "poids unitaire du remblai"},
                     {loadCase.width, loadCase.code == 4 ? "largeur" : "diametre"},
                     {loadCase.distance, "distance"}},
                    "enregistrement 10"))
            return false;
        if (loadCase.code == 5) {
            // Factors given below -0.999; otherwise the centre's closed form or, for any other
            // distance, the edge formula of the loaded circle.
            if (loadCase.distance < -0.999) {
                loadCase.influenceFactors.assign(static_cast<std::size_t>(in.subLayerCount), 0.0);
                if (!Check(ReadList(source_, {loadCase.influenceFactors}), "facteurs d'influence")) return false;
                for (double f : loadCase.influenceFactors)
                    if (!Single({{f, "facteur d'influence"}}, "facteurs d'influence")) return false;
                return true;
            }
        }
        return true;
    }
    default: {
        loadCase.rows.assign(static_cast<std::size_t>(in.subLayerCount), StressRow{});
        for (int n = 0; n < in.subLayerCount; ++n) {
            int k = 0;
            StressRow row;
            row.given = true;
            if (!Check(ReadList(source_, {k, row.p0, row.pp, row.pf}), "enregistrement 10")) return false;
            if (!Single({{row.p0, "contrainte effective initiale"},
                         {row.pp, "pression de preconsolidation"},
                         {row.pf, loadCase.code == 6 ? "supplement de contrainte" : "contrainte effective finale"}},
                        "enregistrement 10"))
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
    if (!Check(ReadList(source_, {count}), "enregistrement 7")) return false;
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

void Reader::Run() {
    if (!ReadTitle() || !ReadGeneral() || !ReadSubLayers() || !ReadLayers() || !ReadMaterials() ||
        !ReadListed())
        return;
    // Faults in the soil data stop the run before the load cases are read.
    if (!report_.errors.empty()) return;
    if (!ReadCases()) return;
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
