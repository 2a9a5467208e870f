#include "tarvane/model/SectionFormula.h"

#include <cmath>
#include <mutex>

#include <muParser.h>

#include "tarvane/model/Constants.h"

bool EvaluateSectionFormula(const std::string& formula, double B, double L, double& result)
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
