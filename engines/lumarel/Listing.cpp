/*
 * Builds the printable listing as fixed-column text, appended to one buffer in the order the
 * methods are called. Numeric rows go through Write with Fortran-style formats, which pair with
 * their arguments by position, while headings and fixed phrases are put into the buffer directly;
 * either way the text must supply its own print control character. The methods compute no results
 * and keep no state besides the buffer: they print what the report, the load case, the soil column
 * and the results hold at the moment of the call, so stresses and settlements must be worked out
 * first. Formats are function-local statics, built on first use and then reused.
 */
#include "engines/lumarel/Listing.h"

#include "engines/io/Format.h"
#include "engines/io/FormattedOutput.h"

#include <initializer_list>
#include <span>
#include <utility>

namespace lumarel {

using engines::io::Format;

namespace {

// Every number of the listing keeps its column when it fits; one too wide for its field (a time of
// years in seconds, a void ratio of 12 in F4.2) is written whole after a blank, never as asterisks.
void Write(engines::io::RecordSink& sink, const Format& format, engines::io::OutputList args) {
    static const engines::io::NumberStyle whole{.wholeWhenTooWide = true};
    engines::io::WriteFormatted(sink, format, args, whole);
}

// A heading line: each text right-aligned to end at its column when there is room for it,
// else one blank after the text before it. The first character is the print control.
std::string Heading(char control, std::initializer_list<std::pair<const char*, int>> columns) {
    std::string line(1, control);
    for (const auto& [text, end] : columns) {
        const std::string_view t(text);
        // The comparison comes before the subtraction because both sizes are unsigned: a text
        // longer than its end column would otherwise wrap round to a huge start.
        std::size_t start = static_cast<std::size_t>(end) > t.size() ? static_cast<std::size_t>(end) - t.size() : 0;
        // Keeps at least one blank between texts, at the price of the column. With control '0',
        // "MAT.No." ending at 7 would start at 0, so it is moved to 2 and the line grows to 9
        // characters; "PDS UNIT" ending at 15 then moves from 7 to 10 and ends at 18; "VIDE"
        // ending at 25 has room again and starts at 21.
        if (start < line.size() + 1) start = line.size() + 1;
        line.append(start - line.size(), ' ');
        line.append(t);
    }
    return line;
}

}  // namespace

void Listing::Banner() {
    static const Format banner("('1Logiciel LUMAREL  - Version 1.00'///)");
    Write(text_, banner, {});
}

void Listing::Echo(const InputReport& report) {
    using Stage = InputReport::Stage;
    const ConsolidationInput& in = report.input;
    static const Format title("(/1X,A)");
    if (report.reached >= Stage::Title) Write(text_, title, {in.title});
    // These tests rely on the order in which Stage declares its values: a later stage implies that
    // the earlier records were read.
    if (report.reached < Stage::General) return;
    // The doubled quote in DE L''EAU prints as a single apostrophe. The six values passed must
    // keep this order: three integers, then three reals.
    static const Format general(
        "(' No. DE COUCHES COMPRESSIBLES*',I5/' No. DE SOUS-COUCHES**********',I5/"
        "' No. DE SOLS DIFFERENTS*******',I5/' ALTITUDE DU TERRAIN NATUREL**',F10.2/"
        "' ALTITUDE DE LA NAPPE*********',F10.2/' POIDS UNITAIRE DE L''EAU******',F10.4/)");
    Write(text_, general, {in.layerCount, in.subLayerCount, in.materialCount, in.groundAltitude,
                                    in.waterTable, in.waterUnitWeight});
    if (report.reached >= Stage::Layers) {
        text_.Put(Heading(' ', {{"COUCHE No.", 11}, {"FRONTIERE HAUTE", 28}, {"FRONTIERE BASSE", 46},
                                {"CONDITION DE DRAINAGE", 70}}));
        static const Format row("(1X,I7,5X,I7,15X,I7,15X,I7)");
        for (std::size_t j = 0; j < in.layers.size(); ++j) {
            const LayerRecord& l = in.layers[j];
            Write(text_, row, {static_cast<int>(j) + 1, l.upperBoundary, l.lowerBoundary, l.drainedFaces});
        }
    }
    if (report.reached >= Stage::Materials && in.materialCount > 0) {
        text_.Put(Heading('0', {{"MAT.No.", 7}, {"PDS UNIT", 15}, {"VIDE", 25}, {"CC", 35}, {"CCS", 45},
                                {"CV", 55}, {"CVS", 65}}));
        // Cv and Cvs (m2/s, of the order of 1e-8 on a real site) in exponent form: F10.3 would show 0.000.
        static const Format row("(I5,4F10.3,1P2E10.3)");
        for (std::size_t m = 0; m < in.materials.size(); ++m) {
            const Material& mat = in.materials[m];
            Write(text_, row, {static_cast<int>(m) + 1, mat.unitWeight, mat.voidRatio, mat.cc, mat.cs,
                                        mat.cv, mat.cvs});
        }
    }
    // Sub-layers wait for the Materials stage, although they are read earlier, because each row
    // shows the properties of the material it refers to.
    if (report.reached >= Stage::Materials) {
        text_.Put(Heading('0', {{"COUCHE", 6}, {"ALT. BASSE", 17}, {"PDS UNIT", 27}, {"VIDE", 37}, {"CC", 47},
                                {"CCS", 57}, {"CV", 67}, {"CVS", 77}}));
        // 1P stands after the F fields on purpose: a scale factor holds for the fields that follow
        // it, and ahead of 4F10.3 it would print those values ten times too large. The first of
        // the five columns of I5 serves as the print control, blank as long as the number has at
        // most four digits.
        static const Format row("(I5,F12.2,4F10.3,1P2E10.3)");
        static const Format partial("(I5,F12.2)");
        for (std::size_t k = 0; k < in.subLayers.size(); ++k) {
            const SubLayerRecord& s = in.subLayers[k];
            const int number = static_cast<int>(k) + 1;
            // Material numbers count from 1, hence the bounds and the subtraction below. With two
            // materials, number 2 reads element 1, while 0 or 3 gets the short row with only the
            // sub-layer number and its bottom altitude.
            if (s.material >= 1 && s.material <= static_cast<int>(in.materials.size())) {
                const Material& mat = in.materials[static_cast<std::size_t>(s.material - 1)];
                Write(text_, row, {number, s.bottomAltitude, mat.unitWeight, mat.voidRatio, mat.cc, mat.cs,
                                            mat.cv, mat.cvs});
            } else {
                Write(text_, partial, {number, s.bottomAltitude});
            }
        }
    }
    for (const std::string& note : report.notes) Message(note);
}

void Listing::InitialStresses(const SoilColumn& column) {
    text_.Put(Heading('0', {{"COUCHE", 6}, {"ALT CENTRE", 17}, {"EPAISSEUR", 29}, {"PRESS DE COUV", 44},
                            {"PRESS. PRECON", 59}}));
    static const Format row("(I5,2F12.2,2F15.3)");
    for (std::size_t k = 0; k < column.subLayers.size(); ++k) {
        const SubLayerState& s = column.subLayers[k];
        Write(text_, row, {static_cast<int>(k) + 1, s.centre, s.thickness, s.p0, s.pp});
    }
}

void Listing::CaseCount(int count) {
    static const Format line("(/' **** NOMBRE DE CAS A ANALYSER ****',I5)");
    Write(text_, line, {count});
}

void Listing::CaseHeading(int number, const LoadCase& loadCase) {
    static const Format heading("('1** CAS DE CHARGE No.',I2,' ***'//' ** OPT DE CHARGE No.',I2,' ***')");
    // The heading shows the code as it was read, whereas the phrase below follows loadCase.code;
    // any value other than 2 to 5 gets the phrase for fixed initial and final stresses.
    Write(text_, heading, {number, loadCase.codeAsRead});
    switch (loadCase.code) {
    case 2: text_.Put(" **** CHANGEMENT D ALTITUDE DE LA NAPPE ****"); break;
    case 3: text_.Put(" **** AJOUT OU RETRAIT DE REMBLAI (SURF INFINIE)*** "); break;
    case 4: text_.Put(" **** AJOUT OU RETRAIT D UNE BANDE DE REMBLAI ***** "); break;
    case 5: text_.Put(" **** AJOUT OU RETRAIT D UNE ZONE DE REMBLAI CIRC **** "); break;
    default: text_.Put(" ** CONTRAINTES INITIALES ET FINALES FIXEES **"); break;
    }
    for (const std::string& error : loadCase.errors) Message(error);
}

void Listing::WaterTableCase(const LoadCase& loadCase, const StressChange& change) {
    static const Format levels("(' ANCIENNE ALT. NAPPE',F10.3/' NOUVELLE ALT. NAPPE',F10.3)");
    static const Format times("(' PERIODE CHARG.',10F10.3)");
    Write(text_, levels, {change.oldWaterTable, change.newWaterTable});
    Write(text_, times, {loadCase.times});
    text_.Put(Heading('0', {{"LAYER", 5}, {"CHANGE IN STRESS", 21}}));
    static const Format row("(I5,F15.3)");
    for (std::size_t k = 0; k < change.waterTableChange.size(); ++k)
        Write(text_, row, {static_cast<int>(k) + 1, change.waterTableChange[k]});
}

void Listing::FillCase(const LoadCase& loadCase, const StressChange& change) {
    static const Format fill("(' ANCIENNE ALT REMBLAI',F10.2/' NOUVELLE ALT REMBLAI',F10.2/"
                             "' CHANGEMENT EPAISSEUR',F10.2/' POIDS UNIT REMBLAI  ',F10.2)");
    static const Format circle("(' DIAMETRE = ',F8.2/' DISTANCE/RAYON  =',F6.2/' BOUYANCY EFFECT OPTION =',I3)");
    static const Format factors("(1X,5F8.3)");
    static const Format strip("(' CHARGE (BANDE) --- LARG. =',F6.1/' DIST. P/R LIGNE CENTRALE =',F6.1/"
                              "' BOUYANCY EFFECT OPTION =',I3)");
    static const Format times("(' INTERVAL TEMPS ',10F10.3)");
    Write(text_, fill, {change.oldGround, change.newGround, change.thicknessChange, loadCase.fillUnitWeight});
    // The fill lines above and the times below are common to all fills. Only codes 5 and 4 add
    // lines on the shape of the loaded area.
    if (loadCase.code == 5) {
        Write(text_, circle, {loadCase.width, loadCase.distance, loadCase.buoyancy});
        // A negative distance marks a case whose influence factors are listed. A distance of -1 is
        // printed as -1.00 on the line above and followed by the factors; 0.5 is printed alone.
        if (loadCase.distance < 0.0) {
            text_.Put(" INFLUENCE FACTORS =");
            Write(text_, factors, {loadCase.influenceFactors});
        }
    } else if (loadCase.code == 4) {
        Write(text_, strip, {loadCase.width, loadCase.distance, loadCase.buoyancy});
    }
    Write(text_, times, {loadCase.times});
}

void Listing::SpecifiedStressCase(const LoadCase& loadCase, const SoilColumn& column) {
    static const Format times("(' INCRE. DE TEMPS',10F10.3)");
    Write(text_, times, {loadCase.times});
    text_.Put(Heading('0', {{"COUCHE", 6}, {"EFFORT INIT", 20}, {"PRESS. PRECON", 35}, {"EFFORT FINAL", 50}}));
    static const Format row("(I5,3F15.3)");
    for (std::size_t k = 0; k < column.subLayers.size(); ++k) {
        const SubLayerState& s = column.subLayers[k];
        Write(text_, row, {static_cast<int>(k) + 1, s.p0, s.pp, s.pf});
    }
}

void Listing::FinalSettlement(const SoilColumn& column, const FinalSettlementResult& result) {
    text_.Put(Heading('0', {{"COUCHE", 6}, {"EPAIS", 13}, {"RATIO", 18}, {"CC", 23}, {"CS", 28},
                            {" PRESSION ", 38}, {"PRESSION ", 48}, {" PRESS", 58}, {"TASS.FINAL DE", 71}}));
    // Second row of the same heading; its blank control keeps it directly under the first. The end
    // columns of both rows follow the fields of the format below: 1+5=6, +7=13, then 18, 23, 28,
    // 38, 48, 58 and 71, so a change of width must be made in both places. Blanks inside the texts
    // count towards their length.
    text_.Put(Heading(' ', {{"SEUR", 13}, {"VIDE ", 18}, {"INITIALE", 38}, {"PRECONS.", 48}, {" FINALE ", 58},
                            {"CHAQUE COUCHE", 71}}));
    static const Format row("(1X,I5,F7.2,3(1X,F4.2),3F10.2,F13.3)");
    // Stops at the shorter of the two lists, so a sub-layer without a settlement gets no row. The
    // total printed afterwards comes from the result and is not summed here.
    for (std::size_t k = 0; k < column.subLayers.size() && k < result.settlements.size(); ++k) {
        const SubLayerState& s = column.subLayers[k];
        Write(text_, row,
              {static_cast<int>(k) + 1, s.thickness, s.voidRatio, s.cc, s.cs, s.p0, s.pp, s.pf, result.settlements[k]});
    }
    static const Format total("(/' TASSEMENT FINAL SANS CORRECTION DUE A L',' ','FOR BOUYANCY EFFECT IS',F8.3)");
    Write(text_, total, {result.total});
}

void Listing::ListedStates(const std::vector<int>& listed, const std::vector<ListedState>& states) {
    if (listed.empty()) return;
    // All three formats spend 14 characters before the numbers (7+7 here, 1+6+7 for the pressures,
    // 7+7 for the stresses) and then use fields of 7, so that each value falls under its number.
    // The values of a state must therefore be in the same order as listed.
    static const Format heading("('0  TIME','  LAYER',16I7)");
    Write(text_, heading, {listed});
    static const Format pressure("(1X,F6.2,'  U    ',16F7.1)");
    static const Format stress("(7X,'  PO   ',16F7.1)");
    for (const ListedState& state : states) {
        Write(text_, pressure, {state.time, state.excessPressure});
        Write(text_, stress, {state.effectiveStress});
    }
}

void Listing::SettlementRows(const std::vector<SettlementRow>& rows) {
    text_.Put(Heading('0', {{"TPS.", 8}, {"TASSEMENT ", 20}, {"TPS. CUMUL", 32}, {"TASS. CUMULE", 44},
                            {"PROF SURFACE", 56}}));
    static const Format row("(1X,F7.3,4F12.3)");
    for (const SettlementRow& r : rows)
        Write(text_, row, {r.time, r.settlement, r.cumulatedTime, r.cumulatedSettlement, r.groundSurface});
}

void Listing::Summary(const std::vector<SettlementRow>& rows) {
    // The emptiness test must come first, since front() needs a row. Only the first row decides:
    // if its cumulated time is 0, no summary page is written, even when later rows have larger
    // times.
    if (rows.empty() || rows.front().cumulatedTime < 1e-5) return;
    static const Format title("('1ENREG. COMPLET TEMPS TASSEMENT  '//)");
    Write(text_, title, {});
    text_.Put(Heading(' ', {{"TEMPS", 11}, {"TASSEMENT ", 21}}));
    static const Format row("(1X,F10.3,F10.4)");
    for (const SettlementRow& r : rows) Write(text_, row, {r.cumulatedTime, r.cumulatedSettlement});
}

void Listing::End() { text_.Put(""); }

// The leading blank is the print control. Without it the first character of the text would be
// taken for one, and a message starting with "1" would begin a new page.
void Listing::Message(const std::string& text) { text_.Put(" " + text); }

}  // namespace lumarel
