/*
 * Supplies the messages that end a run when an output would show a text the language files lack.
 * The tables are asked first, and their answer is kept unless it carries a missing-text or
 * format-error mark. Otherwise the built-in words for the id are returned in the window language,
 * still with their conversions, which FormatRunEndingText fills in afterwards.
 */
#include "tarvane/model/RunEndingTexts.h"

#include "tarvane/model/TextTable.h"

namespace {

struct BuiltInText {
    int id;
    // Indexed directly by the language value, so the order must match the language constants. All
    // four versions take the same arguments in the same order: a number for %d, then a text for
    // %s.
    const char* words[4]; // French, English, Spanish, German
};

// As in the language files.
const BuiltInText kBuiltInTexts[] = {
    {47000,
     {"La page %d des résultats montrerait un texte que le fichier de langue ne donne pas (« %s ») : ce fichier est "
      "incomplet ou endommagé. Aucun résultat n'est donné ; réinstallez le programme.",
      "Page %d of the results would show a text that the language file does not give (\"%s\"): that file is "
      "incomplete or damaged. No result is given; reinstall the program.",
      "La página %d de los resultados mostraría un texto que el archivo de idioma no proporciona («%s»): ese "
      "archivo está incompleto o dañado. No se da ningún resultado; vuelva a instalar el programa.",
      "Seite %d der Ergebnisse würde einen Text zeigen, den die Sprachdatei nicht liefert („%s“): Diese Datei ist "
      "unvollständig oder beschädigt. Es werden keine Ergebnisse ausgegeben; installieren Sie das Programm neu."}},
    {47906,
     {"Le fichier de résultats écrirait à la ligne %d un texte que les fichiers de langue ne donnent pas (« %s ») : "
      "ils sont incomplets ou endommagés. Aucun résultat n'est donné ; réinstallez le programme.",
      "The results file would write on line %d a text that the language files do not give (\"%s\"): they are "
      "incomplete or damaged. No result is given; reinstall the program.",
      "El archivo de resultados escribiría en la línea %d un texto que los archivos de idioma no proporcionan "
      "(«%s»): están incompletos o dañados. No se da ningún resultado; vuelva a instalar el programa.",
      "Die Ergebnisdatei würde in Zeile %d einen Text schreiben, den die Sprachdateien nicht liefern („%s“): Sie "
      "sind unvollständig oder beschädigt. Es werden keine Ergebnisse ausgegeben; installieren Sie das Programm neu."}},
    {47907,
     {"L'export CSV écrirait à la ligne %d un texte que les fichiers de langue ne donnent pas (« %s ») : ils sont "
      "incomplets ou endommagés. Aucun résultat n'est donné ; réinstallez le programme.",
      "The CSV export would write on line %d a text that the language files do not give (\"%s\"): they are "
      "incomplete or damaged. No result is given; reinstall the program.",
      "La exportación CSV escribiría en la línea %d un texto que los archivos de idioma no proporcionan («%s»): "
      "están incompletos o dañados. No se da ningún resultado; vuelva a instalar el programa.",
      "Der CSV-Export würde in Zeile %d einen Text schreiben, den die Sprachdateien nicht liefern („%s“): Sie sind "
      "unvollständig oder beschädigt. Es werden keine Ergebnisse ausgegeben; installieren Sie das Programm neu."}},
};

} // namespace

// Searches for the marks anywhere, so a single missing text inside a longer output line is enough.
bool HoldsMissingText(std::string_view text)
{
    return text.find("#Error ID") != std::string_view::npos ||
           text.find(platform::kFormatErrorMarker) != std::string_view::npos;
}

std::string RunEndingText(int id)
{
    std::string text = GetText(id);
    if (!HoldsMissingText(text))
        return text;
    // A language value outside the French to German range falls back to index 0, French, which
    // keeps the index within the four entries.
    const int language = g_languages[0] >= kLanguageFrench && g_languages[0] <= kLanguageGerman ? g_languages[0] : 0;
    for (const BuiltInText& builtIn : kBuiltInTexts)
        if (builtIn.id == id)
            return builtIn.words[language];
    // An id with no built-in words, such as 47001, returns the table's answer with its mark still
    // in it, so HoldsMissingText remains true for it.
    return text;
}
