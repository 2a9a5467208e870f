#pragma once
// Card-deck text for the tests, written as the main program writes its decks: integers as
// %05d, reals as %10.4E (read back as written, whatever the implied decimals).
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "engines/qesh/EngineRun.h"
#include "platform/core/NumberText.h"

namespace qesh::test {

class DeckBuilder {
public:
    DeckBuilder(const std::string& title1, const std::string& title2) { text_ = title1 + "\n" + title2 + "\n"; }

    DeckBuilder& Problem(int number, const std::string& title)
    {
        text_ += platform::StringPrintf("%05d", number) + title + "\n";
        return *this;
    }
    // Table 1: hold flags (deflections, tables 2 to 5), card counts (tables 2 to 5), maximum
    // iterations and up to five monitor stations.
    DeckBuilder& Control(std::initializer_list<int> holds, std::initializer_list<int> counts, int maxIterations,
                         std::initializer_list<int> monitor)
    {
        std::string line = "     ";
        for (int v : holds) line += I(v);
        for (int v : counts) line += I(v);
        line += I(maxIterations);
        for (int v : monitor) line += I(v);
        text_ += line + "\n";
        return *this;
    }
    DeckBuilder& Constants(int n, double h, double maxDeflection, double tolerance, double e = 0, double b = 0)
    {
        text_ += "     " + I(n) + "          " + R(h) + R(maxDeflection) + R(tolerance) + R(e) + R(b) + "\n";
        return *this;
    }
    DeckBuilder& Specified(int station, int caseCode, double deflection, double slope)
    {
        text_ += "     " + I(station) + "     " + I(caseCode) + R(deflection) + R(slope) + "\n";
        return *this;
    }
    DeckBuilder& Stiffness(int from, int to, int ref, double f, double q, double s, double t, double r, double p)
    {
        text_ += "     " + I(from) + I(to) + I(ref) + R(f) + R(q) + R(s) + R(t) + R(r) + R(p) + "\n";
        return *this;
    }
    // A curve card and its two multiplier cards (up to ten points).
    DeckBuilder& Curve(int from, int to, int ref, double baseQ, double baseW, std::initializer_list<int> q,
                       std::initializer_list<int> w, int symmetry)
    {
        text_ += "     " + I(from) + I(to) + I(ref) + R(baseQ) + R(baseW) + I(static_cast<int>(q.size())) + I(symmetry) + "\n";
        std::string ql(30, ' '), wl(30, ' ');
        for (int v : q) ql += I(v);
        for (int v : w) wl += I(v);
        text_ += ql + "\n" + wl + "\n";
        return *this;
    }
    DeckBuilder& Line(const std::string& line)
    {
        text_ += line + "\n";
        return *this;
    }
    DeckBuilder& End()
    {
        text_ += "00000\n";
        return *this;
    }
    const std::string& Text() const { return text_; }

    static std::string I(int v) { return v < 0 ? platform::StringPrintf("%5d", v) : platform::StringPrintf("%05d", v); }
    static std::string R(double v)
    {
        return v < 0 ? platform::StringPrintf("%10.3E", v) : platform::StringPrintf("%10.4E", v);
    }

private:
    std::string text_;
};

// The text of a shipped deck of examples/qesh.
inline std::string ExampleDeck(const char* name)
{
    std::ifstream in(std::string(QESH_EXAMPLES_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A run that writes its listing but no figure files.
inline RunSettings NoFigures()
{
    RunSettings s;
    s.figures = false;
    return s;
}

}  // namespace qesh::test
