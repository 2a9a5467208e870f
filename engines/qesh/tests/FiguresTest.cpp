/*
 * Checks the drawn figures by reading them back: synthetic station records go through the drawing
 * functions, the commands these write are parsed into a DrawingStore, and the tests look for items
 * at exact coordinates worked out by hand. The data figure writes to the first buffer and the
 * results figure to the second, so each is read into its own file slot. Two tests check number
 * labels and axis steps directly, and the last runs a whole deck through the engine. A refused
 * figure must return false and leave both buffers empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engines/io/ListDirected.h"
#include "engines/qesh/DrawingCommandReader.h"
#include "engines/qesh/EngineRun.h"
#include "engines/qesh/Figures.h"
#include "engines/qesh/tests/DeckBuilder.h"

using namespace qesh;
using engines::io::RecordSource;
using engines::io::TextBuffer;

TEST(Figures, NumberLabels)
{
    // EN15.3, exponent shortened (E+03 -> E+3, E+00 dropped, E+12 kept), trailing zeros of the
    // mantissa dropped, last character in column 14.
    struct Case { float origin; int index; float step; const char* text; };
    const Case cases[] = {
        {0.0f, 0, 1.0f, "0."},          {0.0f, 5, 0.5f, "2.5"},       {0.0f, 3, 0.1f, "300.E-3"},
        {0.0f, 1, 1500.0f, "1.5E+3"},   {0.0f, -2, 10.0f, "-20."},    {0.0f, 1, 1.2e12f, "1.2E+12"},
        {2.1e8f, 0, 0.0f, "210.E+6"},   {0.25f, 0, 0.0f, "250.E-3"},  {2.0f, 1, 0.125f, "2.125"},
        {0.0f, 1, 1.0f / 3.0f, "333.333E-3"},
    };
    for (const Case& c : cases) {
        // The label shows origin + index x step: 0 + 5 x 0.5 gives "2.5", and 2 + 1 x 0.125 gives
        // "2.125". The exponent stays a multiple of three, so 3 x 0.1 reads "300.E-3" and not
        // "3.E-1".
        const std::string label = format_number_label(c.origin, c.index, c.step);
        ASSERT_EQ(label.size(), 15u);
        EXPECT_EQ(label.back(), ' ');
        // The text must end in column 14, so it starts at offset 14 minus its length: 11 for the
        // three characters of "2.5". The next check makes sure that only blanks come before it.
        EXPECT_EQ(label.substr(14 - std::string(c.text).size(), std::string(c.text).size()), c.text) << c.text;
        EXPECT_EQ(label.find_first_not_of(' '), 14 - std::string(c.text).size()) << c.text;
    }
}

TEST(Figures, OneDigitSteps)
{
    struct Case { float d; float step; };
    // The step is cut to its leading digit, not rounded to the nearest: 0.37 gives 0.3, 47 gives
    // 40 and 0.85 gives 0.8. A step that is never larger than asked cannot leave an axis with
    // fewer marks than intended.
    const Case cases[] = {{0.37f, 0.3f}, {2.5f, 2.0f}, {47.0f, 40.0f}, {10.0f, 10.0f}, {36.75f, 30.0f}, {1.35f, 1.0f},
                          {0.85f, 0.8f}, {0.05f, 0.05f}, {12.5f, 10.0f},
                          // No digit to take: a step of 1 so that the axis loops end.
                          {0.0f, 1.0f}, {-3.0f, 1.0f}, {INFINITY, 1.0f}, {NAN, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(OneDigitStep(c.d), c.step, 1e-6f * c.step) << c.d;
}

namespace {

// The order of the values is that of the stream's records. The data figure takes six, of which the
// second is the transverse load and the third the spring; the results figure takes four.
struct Station {
    float x;
    std::vector<float> values;
};

// A scratch stream: per problem its station records, then its word (and E, B, h after "new").
std::string Stream(const std::vector<std::vector<Station>>& problems, const std::string& word, float e = 0, float b = 0,
                   float h = 0)
{
    TextBuffer out;
    for (const auto& problem : problems) {
        for (const Station& s : problem) {
            std::vector<engines::io::Value> rec{engines::io::Value(static_cast<double>(s.x))};
            for (float v : s.values) rec.emplace_back(static_cast<double>(v));
            engines::io::WriteList(out, rec, {1000});
        }
        engines::io::WriteList(out, {word});
        // Only "new" is followed by a record of E, B and h. After "old" the next record already
        // belongs to the next problem, so writing the three numbers there would shift everything
        // behind it.
        if (word == "new") engines::io::WriteList(out, {static_cast<double>(e), static_cast<double>(b), static_cast<double>(h)});
    }
    return out.Take();
}

FigureContext Context()
{
    FigureContext ctx;
    ctx.deckPath = "/projets/pieu_Qesh.bqt";
    // The two trailing blanks do not reach the drawing: the figure test expects the text
    // "05/03/24" alone.
    ctx.date = "05/03/24  ";
    ctx.time = "09:07";
    return ctx;
}

std::vector<std::array<int, 4>> Rectangles(const std::vector<DrawingItem>& items)
{
    std::vector<std::array<int, 4>> r;
    // Drawing order is kept, and the tests compare the whole list. A change in the order of the
    // frames therefore fails as surely as a wrong coordinate.
    for (const DrawingItem& i : items) {
        if (i.kind == DrawingItemKind::Rectangle) r.push_back({i.x, i.y, i.x2, i.y2});
    }
    return r;
}

bool HasText(const std::vector<DrawingItem>& items, int x, int y, const std::string& text)
{
    return std::any_of(items.begin(), items.end(), [&](const DrawingItem& i) {
        return i.kind == DrawingItemKind::Text && i.x == x && i.y == y && i.text == text;
    });
}

// A number label: right-aligned in 15 characters, of which the reader removes one blank.
bool HasLabel(const std::vector<DrawingItem>& items, int x, int y, const std::string& label)
{
    return std::any_of(items.begin(), items.end(), [&](const DrawingItem& i) {
        const std::size_t first = i.text.find_first_not_of(' ');
        // The test against npos must come before substr, which throws when given npos as its
        // start; an item of blanks alone would otherwise end the test with an exception. The 14
        // characters are the label's 15 less its final blank.
        return i.kind == DrawingItemKind::Text && i.x == x && i.y == y && i.text.size() == 14 &&
               first != std::string::npos && i.text.substr(first) == label;
    });
}

bool HasLine(const std::vector<DrawingItem>& items, int xa, int ya, int xb, int yb)
{
    return std::any_of(items.begin(), items.end(), [&](const DrawingItem& i) {
        // The ends are compared in the order drawn, so the same segment drawn from its other end
        // does not match.
        return i.kind == DrawingItemKind::Line && i.x == xa && i.y == ya && i.x2 == xb && i.y2 == yb;
    });
}

}  // namespace

TEST(Figures, DataFigurePanelsByVaryingQuantities)
{
    // Two problems, six stations, all six quantities varying: six panels, one legend row,
    // TOP = 1050, H = (1050 + 10 - 60) / 6 = 166, panels at y = 176 s; the axial panel's data
    // area runs from 885 to 1041 - 15 = 1026, where the station axis lies.
    std::vector<std::vector<Station>> problems(2);
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 6; ++i) {
            // Every quantity changes from station to station, so none of the six panels is
            // dropped. The second problem is the first one raised by 1.
            const float v = static_cast<float>(i + j);
            problems[static_cast<std::size_t>(j)].push_back({static_cast<float>(i), {v + 1, v, v, v, v, v}});
        }
    }
    TextBuffer f1, f2;
    DrawingCommands cmd(f1, f2);
    RecordSource stream(Stream(problems, "old"));
    ASSERT_TRUE(draw_data_figure(cmd, stream, 6, "Titre 1", "Titre 2", {"Cas A", "Cas B"}, 2, Context()));
    EXPECT_TRUE(f2.Text().empty());
    DrawingStore store;
    DrawingReadResult r = ReadDrawingCommands(f1.Text(), 0, store);
    ASSERT_TRUE(r.ok) << r.message;
    const auto& items = store.files[0].pages[0];
    // The title frame comes first, then the panels from slot 0 up. Slot 5 starts at 5 x 176 = 880
    // and ends 166 further, at 1046.
    EXPECT_EQ(Rectangles(items), (std::vector<std::array<int, 4>>{{0, 1060, 799, 1130},
                                                                   {0, 0, 799, 166},
                                                                   {0, 176, 799, 342},
                                                                   {0, 352, 799, 518},
                                                                   {0, 528, 799, 694},
                                                                   {0, 704, 799, 870},
                                                                   {0, 880, 799, 1046}}));
    EXPECT_TRUE(HasLine(items, 60, 1026, 795, 1026)) << "station axis";
    EXPECT_TRUE(HasText(items, 100, 1062, "05/03/24")) << "date";
    EXPECT_TRUE(HasText(items, 155, 1062, "09:07"));
    EXPECT_TRUE(HasText(items, 200, 1115, "/projets/pieu_Qesh.bqt"));
    EXPECT_TRUE(HasText(items, 30, 1049, "Cas A")) << "legend row at 1054, text at 1049";
    EXPECT_TRUE(HasText(items, 297, 1049, "Cas B"));
    // The second legend entry's sample line ends at x = 297, exactly where its text begins.
    EXPECT_TRUE(HasLine(items, 272, 1054, 297, 1054));
    // Stations 0..5: SX = 147, step 0.2 (one digit of 5 / 20 = 0.25); 25 marks up to 795.
    EXPECT_TRUE(HasLabel(items, static_cast<int>(60 + 0.2f * 147 - 40), 1031, "200.E-3"));
}

TEST(Figures, DataFigureWithoutLoadsAndInModulusMode)
{
    // No transverse load: five panels, H = (1050 + 10 - 50) / 5 = 202; the spring panel in
    // slot 1 titled at y = 3 x 202 / 2 + 10 + 66 = 379 in the modulus mode, whose springs are
    // divided by B h. E = 2.1E8, B = 0.5, h = 0.25.
    std::vector<std::vector<Station>> problems(1);
    for (int i = 0; i < 4; ++i) {
        const float v = static_cast<float>(i);
        // The second value is zero at each station, which is what removes the transverse load
        // panel. The spring of 0.125 v becomes v once divided by B h = 0.5 x 0.25.
        problems[0].push_back({v, {1.0f + v, 0.0f, 0.125f * v, v, v, v}});
    }
    TextBuffer f1, f2;
    DrawingCommands cmd(f1, f2);
    RecordSource stream(Stream(problems, "new", 2.1e8f, 0.5f, 0.25f));
    ASSERT_TRUE(draw_data_figure(cmd, stream, 4, "T", "", {"Seul"}, 1, Context()));
    DrawingStore store;
    ASSERT_TRUE(ReadDrawingCommands(f1.Text(), 0, store).ok);
    const auto& items = store.files[0].pages[0];
    EXPECT_EQ(Rectangles(items).size(), 1u + 5u);
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the "a" of "action" would become part of the character code.
    EXPECT_TRUE(HasText(items, 0, 379, "Module de r\xE9" "action"));
    EXPECT_TRUE(HasText(items, 0, 202 / 2 + 26, "Rigidit\xE9"));
    EXPECT_TRUE(HasText(items, 200, 1100, "E = 210.E+6"));
    EXPECT_TRUE(HasText(items, 320, 1100, "  Largeur = 500.E-3"));
    EXPECT_TRUE(HasText(items, 480, 1100, "  Longueur des incr\xE9" "ments = 250.E-3"));
    EXPECT_FALSE(std::any_of(items.begin(), items.end(), [](const DrawingItem& i) { return i.text == "Effort transversal"; }));
    // Springs 0, 0.125, 0.25, 0.375 over B h = 0.125: 0 to 3, so the top tick of the panel is
    // labelled 3 (one digit of 3.15 / 8 = 0.39375 is 0.3; ten steps reach 3).
    const int bot = 5 + 212 + 202 - 10;  // data area of slot 1: TOP 217, BOT 409
    // y grows downwards, so the top tick lies above BOT. Ten steps of 0.3 at 192 / 3.15 per unit
    // are 182.86, and 409 - 182.86 = 226.14 is cut to 226; the label sits 6 higher, at 220.
    EXPECT_TRUE(HasLabel(items, 0, static_cast<int>(bot - 10 * 0.3f * (192.0f / 3.15f)) - 6, "3."));
}

TEST(Figures, ResultsFigureFramesAndStationGrid)
{
    // One problem over stations 0 to 735: one legend row, TOP = 1050, H = 254, P = 264; frames
    // at 0, 264, 528, 792; slot 3's data area ends at 792 + 254 - 20 = 1026; station step 30
    // (one digit of 36.75), 24 marks at x = 90..780.
    std::vector<std::vector<Station>> problems(1);
    for (int i = 0; i <= 7; ++i) {
        // The range of 735 equals the width of the axis, 795 - 60, so one unit of station is one
        // unit of x and the marks fall at 60 + 30 k.
        const float x = 105.0f * static_cast<float>(i);
        // The four quantities cover different signs: positive, negative, zero throughout and
        // changing sign. The zero one still gets its frame, unlike the data figure's missing load.
        problems[0].push_back({x, {0.01f * i, -5.0f * i, 0.0f, 2.0f - i}});
    }
    TextBuffer f1, f2;
    DrawingCommands cmd(f1, f2);
    RecordSource stream(Stream(problems, "old"));
    ASSERT_TRUE(draw_results_figure(cmd, stream, 8, "Titre", "", {"Cas"}, 1, Context()));
    EXPECT_TRUE(f1.Text().empty());
    DrawingStore store;
    DrawingReadResult r = ReadDrawingCommands(f2.Text(), 1, store);
    ASSERT_TRUE(r.ok) << r.message;
    const auto& items = store.files[1].pages[0];
    EXPECT_EQ(Rectangles(items), (std::vector<std::array<int, 4>>{
                                     {0, 1060, 799, 1130}, {0, 0, 799, 254}, {0, 264, 799, 518}, {0, 528, 799, 782},
                                     {0, 792, 799, 1046}}));
    int marks = 0;
    for (const DrawingItem& i : items) {
        if (i.kind == DrawingItemKind::Line && i.x == i.x2 && i.y == 1026 && i.y2 == 1021) ++marks;
    }
    EXPECT_EQ(marks, 24);
    EXPECT_TRUE(HasText(items, 0, 254 / 2 + 34, "D\xE9" "form\xE9" "e"));
    EXPECT_TRUE(HasText(items, 0, (7 * 254) / 2 + 50, "Force"));
    // Deflections all positive: no margin below, the zero line on BOT0 = 254 - 5 = 249.
    EXPECT_TRUE(HasLine(items, 60, 249, 795, 249));
    // This label is plain text without the padding of the others, hence HasText and not HasLabel.
    EXPECT_TRUE(HasText(items, 50, 243, "0.")) << "the zero label 6 above the zero line";
}

TEST(Figures, RefuseToDrawWithoutAScale)
{
    TextBuffer f1, f2;
    DrawingCommands cmd(f1, f2);
    // Three stations at the same abscissa give a range of zero, by which no scale can be divided.
    std::vector<std::vector<Station>> same(1, std::vector<Station>(3, Station{2.0f, {1, 1, 1, 1, 1, 1}}));
    RecordSource s1(Stream(same, "old"));
    EXPECT_FALSE(draw_data_figure(cmd, s1, 3, "", "", {"a"}, 1, Context())) << "all abscissae equal";
    // Each call gets a fresh source, since reading uses up the records. Here the stream is the
    // same as before and only the problem count of 0 differs.
    RecordSource s2(Stream(same, "old"));
    EXPECT_FALSE(draw_data_figure(cmd, s2, 3, "", "", {}, 0, Context())) << "no problem";
    std::vector<std::vector<Station>> sameResults(1, std::vector<Station>(3, Station{2.0f, {1, 1, 1, 1}}));
    RecordSource s3(Stream(sameResults, "old"));
    EXPECT_FALSE(draw_results_figure(cmd, s3, 3, "", "", {"a"}, 1, Context()));
    RecordSource s4("1 2 3\n");
    EXPECT_FALSE(draw_results_figure(cmd, s4, 3, "", "", {"a"}, 1, Context())) << "stream ends early";
    // Both buffers served all four calls, so this shows that none of them wrote a command before
    // giving up.
    EXPECT_TRUE(f1.Text().empty());
    EXPECT_TRUE(f2.Text().empty());
}

TEST(Figures, EngineFiguresLoadInTheReader)
{
    qesh::test::DeckBuilder deck("Pieu", "Deux cas");
    deck.Problem(1, "Cas 1")
        .Control({0, 0, 0, 0, 0}, {1, 0, 2, 0}, 10, {0, 0, 0, 0, 0})
        .Constants(10, 0.5, 10.0, 1e-9, 3e7, 0.6)
        .Stiffness(0, 10, 0, 0.6, 0, 2e4, 0, 0, 0)
        .Stiffness(0, 0, 0, 0, 50, 0, 0, 0, 0)
        .Problem(2, "Cas 2")
        .Control({0, 1, 1, 1, 0}, {0, 0, 1, 0}, 10, {0, 0, 0, 0, 0})
        .Stiffness(0, 0, 0, 0, 50, 0, 0, 0, 0)
        .End();
    RunSettings settings;
    settings.deckPath = "/projets/pieu_Qesh.bqt";
    RunOutput out = RunDeck(deck.Text(), settings);
    // An ASSERT, because the figures read below mean nothing if the run itself failed.
    ASSERT_EQ(out.status, kRunOk) << out.message;
    DrawingStore store;
    DrawingReadResult r = ReadDrawingCommands(out.figure1, 0, store);
    ASSERT_TRUE(r.ok) << r.message;
    r = ReadDrawingCommands(out.figure2, 1, store);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(store.files[0].pageCount, 1);
    EXPECT_EQ(store.files[1].pageCount, 1);
    EXPECT_TRUE(HasText(store.files[1].pages[0], 0, (7 * 254) / 2 + 68, "Contrainte")) << "E and B given: modulus mode";
    // With markers the figures carry MOTIF, which the reader does not know.
    settings.figureMarkers = true;
    out = RunDeck(deck.Text(), settings);
    r = ReadDrawingCommands(out.figure1, 0, store);
    EXPECT_FALSE(r.ok);
    // The message is UTF-8, with two bytes for the accented letter, while the texts inside the
    // figures use the single byte E9.
    EXPECT_EQ(r.message, "Mot-cl\xC3\xA9 inconnu : MOTIF");
}
