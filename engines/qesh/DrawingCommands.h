#pragma once
// Writers of the drawing-command language, one per keyword. Each appends one complete command
// to the figure named by its last argument n (1: data figure, 2: results figure, the units
// 96 and 97 of the classic engine): the keyword as a list-directed record (a blank, then the
// keyword), then one list-directed record per argument in the order of the command, except
// TEXTELONG whose text is one formatted record of its first 249 characters (no leading blank),
// and SETFONT, whose writer takes the height before the width and writes the width first.
#include <cstdint>
#include <string_view>

#include "engines/io/RecordSink.h"

namespace qesh {

class DrawingCommands {
public:
    // The figures are texts kept in memory: their records go straight into the buffers (the
    // figures put some ten thousand records a run).
    DrawingCommands(engines::io::TextBuffer& figure1, engines::io::TextBuffer& figure2)
        : figure1_(figure1), figure2_(figure2), run_(0), known_(ThreadFields(run_))
    {
    }

    void write_cmd_clearscreen(int n);
    void write_cmd_moveto(int x, int y, int n);
    void write_cmd_moveto_w(double x, double y, int n);
    void write_cmd_lineto(int x, int y, int n);
    void write_cmd_lineto_w(double x, double y, int n);
    void write_cmd_rectangle(int x1, int y1, int x2, int y2, int n);
    void write_cmd_rectangle_w(double x1, double y1, double x2, double y2, int n);
    void write_cmd_ellipse_w(double x1, double y1, double x2, double y2, int n);
    void write_cmd_texte(std::string_view text, int n);
    void write_cmd_textelong(std::string_view text250, int n);
    void write_cmd_setfont(std::string_view face, int height, int width, int bold, int defaultWidth, int n);
    void write_cmd_coordonnees(int flip, double x1, double y1, double x2, double y2, int n);
    void write_cmd_fenetre(int x1, int y1, int x2, int y2, int n);
    void write_cmd_image(std::string_view file, int x, int y, int n);
    void write_cmd_couleur(int colour, int n);
    void write_cmd_couleur_texte(int colour, int n);
    void write_cmd_rotation_texte(int angle, int n);
    void write_cmd_style_trait(int style, int n);
    void write_cmd_motif(double x, double y, int pattern, int n);
    void write_cmd_motif_w(double x, double y, int pattern, int n);

private:
    struct KnownField;
    // The thread's slots, and in `run` the mark of a new writer's fields.
    static KnownField* ThreadFields(std::uint32_t& run);
    engines::io::TextBuffer& Unit(int n) { return n == 2 ? figure2_ : figure1_; }
    // The record of a real, from the fields written last when it is one of them.
    void Real(engines::io::TextBuffer& u, double v);
    // The same for a real not among them: laid out, kept when finite.
    [[gnu::noinline]] void NewReal(engines::io::TextBuffer& u, double v);
    engines::io::TextBuffer& figure1_;
    engines::io::TextBuffer& figure2_;
    // The fields of the reals this writer wrote, by the bits of the value (the figures write the
    // same abscissae, axis ends and ticks panel after panel, the abscissae of a pile's two hundred
    // stations once for each curve and panel, with the curve's own values between two uses of
    // one). The slots are the thread's, kept from writer to writer so that a run allocates none;
    // a slot counts only when filled by this writer (`run_`), so that each run formats its own.
    struct KnownField {
        std::uint64_t bits = 0;
        std::uint32_t run = 0;
        char text[25] = {};
    };
    std::uint32_t run_;
    KnownField* known_;
};

}  // namespace qesh
