/*
 * Maps the code of a varied parameter to its symbol, its name and its unit, each through a switch
 * that yields an empty string for an unlisted code. Wording that depends on the language is
 * fetched with GetText on each call, while letters such as B or σ are literals. The results-file
 * symbol reuses the displayed one except for the two codes whose displayed symbol is itself a
 * fetched text.
 */
#include "tarvane/model/SeriesParameterNames.h"

#include "tarvane/model/TextTable.h"

std::string SeriesParameterSymbol(int code)
{
    switch (code) {
    case kSeriesParamB: return "B";
    case kSeriesParamD: return "D";
    case kSeriesParamBase: return GetText(36163);
    case kSeriesParamAlpha: return "α";
    case kSeriesParamQ: return "Q";
    case kSeriesParamDelta: return "δ";
    case kSeriesParamE: return "e";
    case kSeriesParamSigma: return "σ";
    case kSeriesParamL: return GetText(36145);
    default: return {};
    }
}

std::string SeriesResultsFileSymbol(int code)
{
    // A symbol that SeriesParameterSymbol takes from GetText needs a fixed case here, or the key
    // in the file would change with the language.
    switch (code) {
    case kSeriesParamBase: return "Base";
    case kSeriesParamL: return "L";
    default: return SeriesParameterSymbol(code); // the other symbols are the same in every language
    }
}

std::string SeriesParameterName(int code, bool stoneColumns)
{
    switch (code) {
    case kSeriesParamB: return GetText(stoneColumns ? TextId(50603) : TextId(32249));
    case kSeriesParamD: return GetText(32250);
    case kSeriesParamBase: return GetText(32286);
    case kSeriesParamQ: return GetText(32251);
    case kSeriesParamAlpha: return GetText(32252);
    case kSeriesParamDelta: return GetText(32253);
    case kSeriesParamE: return GetText(32254);
    case kSeriesParamL: return GetText(32255);
    case kSeriesParamSigma: return GetText(32256);
    default: return {};
    }
}

std::string SeriesParameterUnit(int code)
{
    switch (code) {
    case kSeriesParamB:
    case kSeriesParamD:
    case kSeriesParamBase:
    case kSeriesParamE:
    case kSeriesParamL: return GetText(36143);
    case kSeriesParamQ: return GetText(36144);
    case kSeriesParamDelta: return "°";
    case kSeriesParamSigma: return GetText(36135);
    // α ends here too, so an empty unit does not prove that the code is unknown.
    default: return {};
    }
}
