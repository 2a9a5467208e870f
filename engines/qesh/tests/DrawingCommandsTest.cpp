/*
 * Tests both ends of a line-based drawing format: writers that append commands to one of two text
 * figures, and a reader that turns such text into drawing items and fonts held in a store. The
 * writer tests compare the figures record by record, against literal records or against those
 * another routine gives. The reader tests build small files in memory, read them, and check the
 * resulting items, fonts or refusal messages. The transform and the fonts live in the store, so a
 * test takes a new store unless one read is meant to act on the next. The last test joins the two
 * ends by reading what the writers wrote.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "engines/io/ListDirected.h"
#include "engines/io/RecordSink.h"
#include "engines/qesh/DrawingCommandReader.h"
#include "engines/qesh/DrawingCommands.h"

using namespace qesh;
using engines::io::RecordList;
using engines::io::TextBuffer;

namespace {

// The records of a figure written with plain line ends, one by one.
std::vector<std::string> Records(const TextBuffer& figure)
{
    std::vector<std::string> records;
    const std::string& text = figure.Text();
    // Needs a '\n' after each record, the last one included: without it find gives npos, and npos
    // + 1 would wrap at back to 0 and start the scan again.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        records.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return records;
}

}  // namespace

TEST(DrawingCommandWriters, RecordsOfEachCommand)
{
    // Plain '\n' ends here, because Records splits on '\n' alone and would leave a CR at the end
    // of each record.
    TextBuffer f1("\n"), f2("\n");
    DrawingCommands cmd(f1, f2);
    // The last argument picks the figure: 2 writes to f2 and leaves f1 empty. The arguments before
    // it become one record each, in call order, after the keyword.
    cmd.write_cmd_coordonnees(1, 0.0, 0.0, 10.0, 5.0, 2);
    EXPECT_TRUE(Records(f1).empty()) << "figure 2 only";
    EXPECT_EQ(Records(f2), (std::vector<std::string>{" COORDONNEES", "           1", "    0.00000000000000     ",
                                                    "    0.00000000000000     ", "    10.0000000000000     ",
                                                    "    5.00000000000000     "}));
    // The call gives the height 20 before the width 0, but the records hold the width first. The
    // reader takes them in that same record order.
    cmd.write_cmd_setfont("Arial", 20, 0, 1, 1, 1);
    EXPECT_EQ(Records(f1), (std::vector<std::string>{" SETFONT", " Arial", "           0", "          20", "           1",
                                                    "           1"}))
        << "width before height";
    f1.Clear();
    std::string long250(250, 'x');
    // Marks the last character that must survive: index 248 is the 249th, so the record ends in
    // 'y' and the 250th character is cut off.
    long250[248] = 'y';
    cmd.write_cmd_textelong(long250, 1);
    ASSERT_EQ(Records(f1).size(), 2u);
    EXPECT_EQ(Records(f1)[1], std::string(248, 'x') + "y") << "249 characters, no leading blank";
    f1.Clear();
    // The text is 3 + 47 = 50 characters. The writer puts one blank before it and keeps the
    // trailing blanks; it is the reader that strips both.
    cmd.write_cmd_texte("ABC" + std::string(47, ' '), 1);
    EXPECT_EQ(Records(f1)[1], " ABC" + std::string(47, ' '));
}

namespace {

// A drawing file from its lines (CR LF ends as the engine writes them).
std::string File(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

// World and device windows have the same size and the first COORDONNEES value is 0, so world
// coordinates map to equal device coordinates. It also sets a font, which a text needs before it
// can be read.
const std::string kSetUp = File({" COORDONNEES", " 0", " 0.0", " 0.0", " 800.0", " 1132.0", " FENETRE", " 0", " 0", " 800",
                                 " 1132", " SETFONT", " Arial", " 0", " 20", " 1", " 1"});

// Reads the text as file 0 into a store of its own and returns a copy of the first page, as the
// store ends with the call. Pass result to learn whether the read succeeded; without it a refused
// file can't be told from one that draws little.
std::vector<DrawingItem> Items(const std::string& text, DrawingReadResult* result = nullptr)
{
    DrawingStore store;
    DrawingReadResult r = ReadDrawingCommands(text, 0, store);
    if (result) *result = r;
    return store.files[0].pages[0];
}

}  // namespace

// Reals written again and again (the fields of the values written before are reused) give the
// records WriteList gives each value: values that repeat, that share a place among those kept,
// zeros of both signs, huge, tiny and non-finite ones.
TEST(DrawingCommandWriters, RealsWrittenAgainKeepTheirRecords)
{
    // A fixed seed keeps the values the same from run to run, so a failure can be repeated.
    std::mt19937_64 rng(96);
    std::vector<double> values = {0.0, -0.0, 1e300, -1e-300, HUGE_VAL, std::nan(""), 795.0, 60.0};
    for (int i = 0; i < 3000; ++i) {
        const double v = std::uniform_real_distribution<double>(-1000.0, 1000.0)(rng);
        // Every third value is rounded to single precision and widened again, which mixes short
        // mantissas with full ones.
        values.push_back(i % 3 == 0 ? static_cast<double>(static_cast<float>(v)) : v);
    }
    TextBuffer written("\n");
    RecordList expected;
    DrawingCommands cmd(written, written);
    for (int round = 0; round < 3; ++round) {
        // Takes the values two by two, x then y. There are 8 + 3000 = 3008 of them, an even
        // number, so none is left over and a round writes 1504 commands.
        for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
            cmd.write_cmd_lineto_w(values[i], values[i + 1], 1);
            expected.records.push_back(" LINETO_W");
            engines::io::WriteList(expected, {values[i]});
            engines::io::WriteList(expected, {values[i + 1]});
        }
        // The next round meets the same values in another order, so they pair up differently and
        // repeats come at other distances from their first writing.
        std::shuffle(values.begin(), values.end(), rng);
    }
    // Compares text, not numbers: NaN would never equal itself, and 0.0 and -0.0 would pass as
    // equal.
    EXPECT_EQ(Records(written), expected.records);
}

TEST(DrawingCommandReader, LineRulesKeywordsAndTexts)
{
    DrawingStore store;
    // Keywords are taken in any case and with blanks around them, as "  moveto  " shows. The same
    // text line "   AB  " is given to both text commands: TEXTE removes one leading blank,
    // TEXTELONG all of them.
    const std::string text = kSetUp + File({"  moveto  ", "10", "20", " TEXTE", "   AB  ", " MOVETO", "  ", "30", "40",
                                            " TEXTELONG", "   AB  ", "", " MOVETO", " 1", " 2"});
    DrawingReadResult r = ReadDrawingCommands(text, 0, store);
    ASSERT_TRUE(r.ok) << r.message;
    const auto& items = store.files[0].pages[0];
    ASSERT_EQ(items.size(), 2u) << "the blank keyword line ends the file";
    EXPECT_EQ(items[0].text, "  AB") << "one leading blank removed, trailing blanks removed";
    EXPECT_EQ(items[0].x, 10);
    EXPECT_EQ(items[1].text, "AB");
    EXPECT_EQ(items[1].x, 30) << "an argument line of two blanks is skipped";
    EXPECT_EQ(items[1].y, 40);
    EXPECT_EQ(store.files[0].pageCount, 0) << "no CLEARSCREEN: no page to show";

    // Its lines ended CR CR LF (a file converted to CR LF twice) read the same: the CRs are the line end.
    std::string converted;
    // The lines of text already end in CR LF and only the LF is replaced, so each line here ends
    // in three CRs and an LF.
    for (const char c : text)
        converted += c == '\n' ? std::string("\r\r\n") : std::string(1, c);
    DrawingStore again;
    r = ReadDrawingCommands(converted, 0, again);
    ASSERT_TRUE(r.ok) << r.message;
    const auto& read = again.files[0].pages[0];
    ASSERT_EQ(read.size(), items.size());
    for (std::size_t k = 0; k < read.size(); ++k) {
        EXPECT_EQ(read[k].text, items[k].text) << k;
        EXPECT_EQ(read[k].x, items[k].x) << k;
        EXPECT_EQ(read[k].y, items[k].y) << k;
    }
}

TEST(DrawingCommandReader, ClippingVisibilityAndColours)
{
    // Device window 100..200 x 100..200 mapped from the world 0..100 (y upward).
    const std::string window = File({" COORDONNEES", "1", "0", "0", "100", "100", " FENETRE", "100", "100", "200", "200",
                                     " SETFONT", "Arial", "0", "20", "1", "1"});
    struct Case { std::string commands; std::vector<std::array<int, 4>> lines; const char* why; };
    // Worked for the second case: world x -160 and 150 map to -60 and 250, whose midpoint is 95,
    // left of the window's edge at 100, so nothing is kept. In the third, y runs from 250 to 50
    // with its midpoint 150 inside; the clipped line keeps the drawing direction, 200 to 100.
    const std::vector<Case> cases = {
        {File({" MOVETO_W", "50", "50", " LINETO_W", "150", "50"}), {{150, 150, 200, 150}}, "clipped at the right edge"},
        {File({" MOVETO_W", "-160", "50", " LINETO_W", "150", "50"}), {}, "ends and midpoint outside: dropped though it crosses"},
        {File({" MOVETO_W", "50", "-50", " LINETO_W", "50", "150"}), {{150, 200, 150, 100}}, "vertical, midpoint inside"},
        {File({" MOVETO", "50", "50", " LINETO", "150", "50"}), {}, "horizontal segment above the window: dropped"},
        {File({" LINETO", "150", "150"}), {}, "no current point: nothing drawn"},
        {File({" COULEUR", "255", " MOVETO", "120", "120", " LINETO", "130", "130"}), {{120, 120, 130, 130}}, "red line"},
    };
    for (const Case& c : cases) {
        DrawingReadResult r;
        std::vector<DrawingItem> items = Items(window + c.commands, &r);
        ASSERT_TRUE(r.ok) << c.why << ": " << r.message;
        std::vector<std::array<int, 4>> lines;
        for (const DrawingItem& i : items) {
            if (i.kind == DrawingItemKind::Line) lines.push_back({i.x, i.y, i.x2, i.y2});
        }
        EXPECT_EQ(lines, c.lines) << c.why;
    }
    // The two colour keywords use opposite byte orders: 255 is red after COULEUR and blue after
    // COULEUR_TEXTE. Items hold the Windows order, with red in the low byte, so the text's value
    // becomes 255 * 65536. The window ends at x = 200, which leaves 10 pixels for the text at 190
    // and 9 for the one at 191.
    std::vector<DrawingItem> items = Items(window + File({" COULEUR", "255", " MOVETO", "120", "120", " LINETO", "130", "130",
                                                         " COULEUR_TEXTE", "255", " MOVETO", "190", "150", " TEXTE", " a",
                                                         " MOVETO", "191", "150", " TEXTE", " b"}));
    ASSERT_EQ(items.size(), 2u) << "a text 9 pixels from the right edge is dropped, 10 is kept";
    EXPECT_EQ(items[0].colour, 255) << "COULEUR is the Windows value: red";
    EXPECT_EQ(items[1].text, "a");
    EXPECT_EQ(items[1].colour, 255 * 65536) << "COULEUR_TEXTE 255 is 0x0000FF: blue";
}

TEST(DrawingCommandReader, CoordinatesAtTheIntLimitsClipWithoutOverflow)
{
    const std::string min = "-2147483648", max = "2147483647";
    const std::string window = File({" COORDONNEES", "1", "0", "0", "100", "100", " FENETRE", "0", "0", "100", "100",
                                     " SETFONT", "Arial", "0", "20", "1", "1"});
    // Worked by hand with the clipping rule: the horizontal line keeps y = 50 from x = 0 to 100; the
    // diagonal of slope (2^32 - 1) / (2^32 - 1) = 1 meets the window's left edge at y = -2^31 + 2^31 = 0
    // and its right edge at y = (2^31 - 1) - (2^31 - 1 - 100) = 100.
    struct Case { std::string commands; std::vector<std::array<int, 4>> lines; const char* why; };
    // MOVETO and LINETO take device units, so the transform plays no part and only the clipping is
    // tried. The difference of the two limits is 2^32 - 1, too large for an int, so widths and
    // slopes need a wider type. Their sum is -1, and half of it truncates to 0, on the window's
    // edge, so the midpoint can count as inside.
    const std::vector<Case> cases = {
        {File({" MOVETO", min, "50", " LINETO", max, "50"}), {{0, 50, 100, 50}}, "horizontal across the int range"},
        {File({" MOVETO", min, min, " LINETO", max, max}), {{0, 0, 100, 100}}, "diagonal across the int range"},
        {File({" MOVETO", max, "50", " LINETO", min, "50"}), {{0, 50, 100, 50}}, "drawn from right to left"},
        {File({" MOVETO", "50", min, " LINETO", "50", max}), {{50, 0, 50, 100}}, "vertical across the int range"},
    };
    for (const Case& c : cases) {
        DrawingReadResult r;
        std::vector<DrawingItem> items = Items(window + c.commands, &r);
        ASSERT_TRUE(r.ok) << c.why << ": " << r.message;
        std::vector<std::array<int, 4>> lines;
        for (const DrawingItem& i : items)
            if (i.kind == DrawingItemKind::Line) lines.push_back({i.x, i.y, i.x2, i.y2});
        EXPECT_EQ(lines, c.lines) << c.why;
    }
    // A device window spanning the whole int range, and a text at its right end: no overflow,
    // and the text, less than 10 pixels from the edge, is dropped.
    std::vector<DrawingItem> items =
        Items(File({" COORDONNEES", "0", "0", "0", "1", "1", " FENETRE", min, min, max, max, " SETFONT", "Arial", "0",
                    "20", "1", "1", " MOVETO_W", "0.5", "0.5", " LINETO_W", "0.75", "0.5", " MOVETO", max, "0",
                    " TEXTE", " a"}));
    // x = 0.5 * (2^32 - 1) - 2^31 = -0.5, truncated to 0; x = 0.75 * (2^32 - 1) - 2^31 = 1073741823.25.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].x, 0);
    EXPECT_EQ(items[0].x2, 1000000000) << "far points are kept at 1e9, far outside any page";
}

TEST(DrawingCommandReader, FontsAnglesAndTheSharedTransform)
{
    DrawingStore store;
    // The first SETFONT repeats the one in kSetUp, where the name has a leading blank, and must
    // still match it. ROTATION_TEXTE then adds an entry that differs only in its angle instead of
    // changing entry 0, which items read earlier may refer to.
    const std::string data = kSetUp + File({" SETFONT", "Arial", "0", "20", "1", "1", " ROTATION_TEXTE", "900", " SETFONT",
                                            "Arial", "7", "12", "0", "0", " CLEARSCREEN"});
    ASSERT_TRUE(ReadDrawingCommands(data, 0, store).ok);
    ASSERT_EQ(store.fonts.size(), 3u);
    EXPECT_EQ(store.fonts[0], (DrawingFont{"Arial", 0, 20, true, 0})) << "the repeated SETFONT reuses its entry";
    EXPECT_EQ(store.fonts[1], (DrawingFont{"Arial", 0, 20, true, 900}));
    EXPECT_EQ(store.fonts[2], (DrawingFont{"Arial", 7, 12, false, 900})) << "a later SETFONT carries the angle";
    EXPECT_EQ(store.files[0].pageCount, 1);
    // The results file maps through the transform the data file left.
    const std::string results = File({" SETFONT", "Arial", "0", "20", "1", "1", " MOVETO_W", "400", "566", " TEXTE", "x"});
    ASSERT_TRUE(ReadDrawingCommands(results, 1, store).ok);
    ASSERT_EQ(store.files[1].pages[0].size(), 1u);
    EXPECT_EQ(store.files[1].pages[0][0].x, 400);
    EXPECT_EQ(store.files[1].pages[0][0].y, 566);
    // ROTATION_TEXTE before any SETFONT only sets the angle of the next font.
    DrawingStore fresh;
    ASSERT_TRUE(ReadDrawingCommands(File({" ROTATION_TEXTE", "450", " SETFONT", "Arial", "0", "10", "0", "1"}), 0, fresh).ok);
    EXPECT_EQ(fresh.fonts.at(0).angle, 450);
}

TEST(DrawingCommandReader, FaultsFailWithAMessageOrAreDefined)
{
    struct Case { std::string text; bool ok; std::string message; const char* why; };
    std::string sixPages;
    for (int i = 0; i < 6; ++i) sixPages += File({" CLEARSCREEN"});
    std::string fonts;
    // Each height from 1 to 101 is different, because a repeated font would reuse its entry and
    // never reach the limit of 100.
    for (int i = 0; i <= 100; ++i) fonts += File({" SETFONT", "Arial", "0", std::to_string(i + 1), "0", "1"});
    // Messages are UTF-8 and compared whole. Some literals are split after \xA9 because a hex
    // escape takes in every hex digit that follows: the 'c' of "chou" or the 'e' of "es" would
    // become part of it.
    const std::vector<Case> cases = {
        {File({" MOTIF", "1", "2", "3"}), false, "Mot-cl\xC3\xA9 inconnu : MOTIF", "unknown keyword"},
        {"", false, "Le calcul a \xC3\xA9" "chou\xC3\xA9. Consultez le fichier .res pour plus de d\xC3\xA9tails.", "empty file"},
        {File({" TEXTE", "x"}), false, "", "a text before any font"},
        {sixPages, false, "Plus de 5 pages dans le fichier", "sixth CLEARSCREEN"},
        {fonts, false, "Trop de polices : 100 au plus", "101st font"},
        {File({" COORDONNEES", "0", "1", "0", "1", "5"}), false, "COORDONNEES : fen\xC3\xAAtre de largeur ou de hauteur nulle",
         "X1 = X2"},
        {File({" FENETRE", "10", "0", "5", "5"}), false, "FENETRE : coins dans le d\xC3\xA9sordre", "x1 > x2"},
        {File({" MOVETO_W", "1", "1"}), false, "Coordonn\xC3\xA9" "es du dessin avant COORDONNEES et FENETRE", "no transform yet"},
        {File({" ROTATION_TEXTE", "900"}), true, "", "rotation before a font: only the angle"},
        {File({" LINETO", "5", "5"}), true, "", "line before any point"},
        // Numbers that are not finite, or beyond an int where an int is read, are refused.
        {File({" COORDONNEES", "0", "0", "0", "100", "100", " FENETRE", "0", "0", "100", "100", " MOVETO_W", "nan", "1"}),
         false, "Nombre incorrect apr\xC3\xA8s MOVETO_W : nan", "nan"},
        {File({" COORDONNEES", "0", "0", "0", "100", "100", " FENETRE", "0", "0", "100", "100", " LINETO_W", "1", "1e999"}),
         false, "Nombre incorrect apr\xC3\xA8s LINETO_W : 1e999", "beyond a double"},
        {File({" COORDONNEES", "0", "-inf", "0", "100", "100"}), false, "Nombre incorrect apr\xC3\xA8s COORDONNEES : -inf",
         "infinite window"},
        {File({" MOVETO", "99999999999", "5"}), false, "Nombre incorrect apr\xC3\xA8s MOVETO : 99999999999",
         "beyond an int"},
    };
    for (const Case& c : cases) {
        // A new store for each case, so that no font or transform from one case can hide the fault
        // that the next one expects.
        DrawingStore store;
        DrawingReadResult r = ReadDrawingCommands(c.text, 0, store);
        EXPECT_EQ(r.ok, c.ok) << c.why;
        EXPECT_EQ(r.message, c.message) << c.why;
    }
}

// An argument is a number only when its whole line is one: half-numbers are refused, named, where
// an int is read and where a real is, and a window given as "nan" is refused for its number, not
// for a width of zero.
TEST(DrawingCommandReader, HalfNumbersAreRefusedWithTheTextRead)
{
    // MOVETO_W is refused for want of a transform too, so one is set up first to leave the bad
    // number as the only fault.
    const std::string transform = File({" COORDONNEES", "0", "0", "0", "100", "100", " FENETRE", "0", "0", "100", "100"});
    // Many of these begin with a valid number, so a parser that stops at the first odd character
    // would accept them. strtod, for instance, reads 4 from "4,5" and 400 from "0x190".
    const char* halfNumbers[] = {"400.0x", "4e2x", "0x190", "4,5", "4 0", "4.5d0", "1e", "1e+", "+-1", "1..2", ""};
    for (const char* half : halfNumbers) {
        for (const char* keyword : {"MOVETO", "MOVETO_W", "COORDONNEES"}) {
            const std::string command = std::string(" ") + keyword;
            // COORDONNEES gets the half-number as its third value, the first y, with good values
            // around it. The other two keywords get it as their x.
            const std::string text = std::string(keyword) == "COORDONNEES"
                                         ? File({command, "0", "0", half, "100", "100"})
                                         : transform + File({command, half, "5"});
            DrawingStore store;
            const DrawingReadResult r = ReadDrawingCommands(text, 0, store);
            EXPECT_FALSE(r.ok) << keyword << " " << half;
            EXPECT_EQ(r.message, std::string("Nombre incorrect apr\xC3\xA8s ") + keyword + " : " + half) << half;
        }
    }
    DrawingStore store;
    const DrawingReadResult r = ReadDrawingCommands(File({" COORDONNEES", "0", "nan", "0", "100", "100"}), 0, store);
    EXPECT_EQ(r.message, "Nombre incorrect apr\xC3\xA8s COORDONNEES : nan");
    // Whole numbers in the engine's forms still read: an exponent, blanks around the line.
    const DrawingReadResult good =
        ReadDrawingCommands(File({" COORDONNEES", "0", "0", "0", "4e2", " 1.0E+02 ", " FENETRE", "0", "0", " 400", "100"}), 0, store);
    EXPECT_TRUE(good.ok) << good.message;
}

TEST(DrawingCommandReader, ReadsWhatTheWritersWrite)
{
    engines::io::TextBuffer f1, f2;
    DrawingCommands cmd(f1, f2);
    // The first CLEARSCREEN starts the page at index 0, the same one that takes the items of a
    // file without any CLEARSCREEN.
    cmd.write_cmd_clearscreen(1);
    cmd.write_cmd_coordonnees(0, 0.0, 0.0, 800.0, 1132.0, 1);
    cmd.write_cmd_fenetre(0, 0, 800, 1132, 1);
    // Has to come before write_cmd_texte, since the reader refuses a text that has no font.
    cmd.write_cmd_setfont("Arial", 12, 0, 1, 1, 1);
    cmd.write_cmd_style_trait(65280, 1);
    cmd.write_cmd_rectangle_w(10.0, 10.0, 100.0, 50.0, 1);
    cmd.write_cmd_ellipse_w(1.5, 2.5, 3.5, 4.5, 1);
    cmd.write_cmd_moveto(20, 30, 1);
    // \xE9 is a single byte, not UTF-8, and must come back unchanged. The writer's leading blank
    // and the ten trailing blanks are gone after reading.
    cmd.write_cmd_texte("Rigidit\xE9" + std::string(10, ' '), 1);
    cmd.write_cmd_image("logo.bmp", 5, 6, 1);
    DrawingStore store;
    DrawingReadResult r = ReadDrawingCommands(f1.Text(), 0, store);
    ASSERT_TRUE(r.ok) << r.message;
    const auto& items = store.files[0].pages[0];
    // Items keep the order of the commands: the rectangle's sides at 0 to 3, the ellipse at 4, the
    // text at 5 and the image at 6. Commands that only set state, such as the style or the current
    // point, add none.
    ASSERT_EQ(items.size(), 7u) << "four sides, an ellipse, a text, an image";
    EXPECT_EQ(items[0].style, 65280);
    EXPECT_EQ((std::array<int, 4>{items[0].x, items[0].y, items[0].x2, items[0].y2}), (std::array<int, 4>{10, 10, 100, 10}))
        << "top side first";
    EXPECT_EQ((std::array<int, 4>{items[4].x, items[4].y, items[4].x2, items[4].y2}), (std::array<int, 4>{1, 2, 3, 4}))
        << "corners truncated toward zero";
    EXPECT_EQ(items[5].text, "Rigidit\xE9");
    EXPECT_EQ(items[6].text, "logo.bmp");
    EXPECT_EQ(items[6].x, 5);
}
