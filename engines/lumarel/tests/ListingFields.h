#pragma once
// A check of the engine's listing shared by the engine's tests and Lumarel's: no number written as
// a field of asterisks.

#include <regex>
#include <sstream>
#include <string>

namespace lumarel::test {

// The first line of `listing` that holds an asterisk outside the listing's own texts (its labels,
// headings and messages): a number written as a field of asterisks. Empty when there is none.
inline std::string FieldOfAsterisks(const std::string& listing) {
    static const char* const texts[] = {
        "No. DE COUCHES COMPRESSIBLES*", "No. DE SOUS-COUCHES**********", "No. DE SOLS DIFFERENTS*******",
        "ALTITUDE DU TERRAIN NATUREL**", "ALTITUDE DE LA NAPPE*********", "POIDS UNITAIRE DE L'EAU******",
        "**** NOMBRE DE CAS A ANALYSER ****", "**** CHANGEMENT D ALTITUDE DE LA NAPPE ****",
        "**** AJOUT OU RETRAIT DE REMBLAI (SURF INFINIE)***", "**** AJOUT OU RETRAIT D UNE BANDE DE REMBLAI *****",
        "**** AJOUT OU RETRAIT D UNE ZONE DE REMBLAI CIRC ****", "** CONTRAINTES INITIALES ET FINALES FIXEES **",
        "*** ERREUR ***", "*** ATTENTION ***",
    };
    static const std::regex caseHeading(R"(\*\* (CAS|OPT) DE CHARGE No\.[ 0-9]+ \*\*\*)");
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        std::string rest = std::regex_replace(line, caseHeading, "");
        for (const char* text : texts)
            for (std::size_t at; (at = rest.find(text)) != std::string::npos;) rest.erase(at, std::string(text).size());
        if (rest.find('*') != std::string::npos) return line;
    }
    return {};
}

}  // namespace lumarel::test
