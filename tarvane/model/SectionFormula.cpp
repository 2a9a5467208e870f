#include "tarvane/model/SectionFormula.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <mutex>

#include <muParser.h>

#include "tarvane/model/Constants.h"

namespace {

// The last formulas evaluated by the thread, with their B, L and outcome: a formula's value depends
// on these alone, and a pile group evaluates the same few sections thousands of times a calculation.
struct KnownFormula {
    std::string formula;
    std::uint64_t b = 0, l = 0;
    bool ok = false;
    double result = 0.0;
};

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

bool EvaluateNewSectionFormula(const std::string& formula, double B, double L, double& result);

} // namespace

bool EvaluateSectionFormula(const std::string& formula, double B, double L, double& result)
{
    thread_local std::array<KnownFormula, 8> known;
    thread_local std::size_t nextKnown = 0;
    for (const KnownFormula& k : known)
        if (k.b == Bits(B) && k.l == Bits(L) && k.formula == formula && !k.formula.empty()) {
            result = k.result;
            return k.ok;
        }
    const bool ok = EvaluateNewSectionFormula(formula, B, L, result);
    if (!formula.empty()) {
        known[nextKnown] = {formula, Bits(B), Bits(L), ok, result};
        nextKnown = (nextKnown + 1) % known.size();
    }
    return ok;
}

namespace {

bool EvaluateNewSectionFormula(const std::string& formula, double B, double L, double& result)
{
    result = 0.0;
    std::string expression;
    for (char c : formula)
        if (c != ' ' && c != '\t')
            expression += c;
    // muParser keeps its number locale in one static member that SetDecSep rewrites and every parser
    // reads: parallel runs (probabilistic approach, series) evaluate their sections one at a time.
    static std::mutex parserMutex;
    std::lock_guard<std::mutex> lock(parserMutex);
    try {
        mu::Parser parser;
        parser.SetDecSep('.'); // formulas are stored with the point whatever the user's locale
        parser.DefineConst("pi", kPi);
        parser.DefineVar("B", &B);
        parser.DefineVar("L", &L);
        parser.SetExpr(expression);
        const double value = parser.Eval();
        if (!std::isfinite(value))
            return false;
        result = value;
        return true;
    } catch (...) {
        // muParser reports parse and evaluation errors as exceptions; they stop here.
        return false;
    }
}

} // namespace
