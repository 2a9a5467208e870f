#include "engines/qesh/DrawingCommands.h"

#include <string>

#include "engines/io/FormattedOutput.h"
#include "engines/io/ListDirected.h"

namespace qesh {

using engines::io::WriteList;

void DrawingCommands::write_cmd_clearscreen(int n) { WriteList(Unit(n), {"CLEARSCREEN"}); }

void DrawingCommands::write_cmd_moveto(int x, int y, int n)
{
    auto& u = Unit(n);
    WriteList(u, {"MOVETO"});
    WriteList(u, {x});
    WriteList(u, {y});
}

void DrawingCommands::write_cmd_moveto_w(double x, double y, int n)
{
    auto& u = Unit(n);
    WriteList(u, {"MOVETO_W"});
    WriteList(u, {x});
    WriteList(u, {y});
}

void DrawingCommands::write_cmd_lineto(int x, int y, int n)
{
    auto& u = Unit(n);
    WriteList(u, {"LINETO"});
    WriteList(u, {x});
    WriteList(u, {y});
}

void DrawingCommands::write_cmd_lineto_w(double x, double y, int n)
{
    auto& u = Unit(n);
    WriteList(u, {"LINETO_W"});
    WriteList(u, {x});
    WriteList(u, {y});
}

void DrawingCommands::write_cmd_rectangle(int x1, int y1, int x2, int y2, int n)
{
    auto& u = Unit(n);
    WriteList(u, {"RECTANGLE"});
    for (int v : {x1, y1, x2, y2}) WriteList(u, {v});
}

void DrawingCommands::write_cmd_rectangle_w(double x1, double y1, double x2, double y2, int n)
{
    auto& u = Unit(n);
    WriteList(u, {"RECTANGLE_W"});
    for (double v : {x1, y1, x2, y2}) WriteList(u, {v});
}

void DrawingCommands::write_cmd_ellipse_w(double x1, double y1, double x2, double y2, int n)
{
    auto& u = Unit(n);
    WriteList(u, {"ELLIPSE_W"});
    for (double v : {x1, y1, x2, y2}) WriteList(u, {v});
}

void DrawingCommands::write_cmd_texte(std::string_view text, int n)
{
    auto& u = Unit(n);
    WriteList(u, {"TEXTE"});
    WriteList(u, {text});
}

void DrawingCommands::write_cmd_textelong(std::string_view text250, int n)
{
    auto& u = Unit(n);
    WriteList(u, {"TEXTELONG"});
    // Format (A249): the first 249 characters of the 250-character text, no leading blank.
    std::string text(text250.substr(0, 250));
    text.resize(250, ' ');
    u.Put(std::string_view(text).substr(0, 249));
}

void DrawingCommands::write_cmd_setfont(std::string_view face, int height, int width, int bold, int defaultWidth, int n)
{
    auto& u = Unit(n);
    WriteList(u, {"SETFONT"});
    WriteList(u, {face});
    WriteList(u, {width});
    WriteList(u, {height});
    WriteList(u, {bold});
    WriteList(u, {defaultWidth});
}

void DrawingCommands::write_cmd_coordonnees(int flip, double x1, double y1, double x2, double y2, int n)
{
    auto& u = Unit(n);
    WriteList(u, {"COORDONNEES"});
    WriteList(u, {flip});
    for (double v : {x1, y1, x2, y2}) WriteList(u, {v});
}

void DrawingCommands::write_cmd_fenetre(int x1, int y1, int x2, int y2, int n)
{
    auto& u = Unit(n);
    WriteList(u, {"FENETRE"});
    for (int v : {x1, y1, x2, y2}) WriteList(u, {v});
}

void DrawingCommands::write_cmd_image(std::string_view file, int x, int y, int n)
{
    auto& u = Unit(n);
    WriteList(u, {"IMAGE"});
    WriteList(u, {file});
    WriteList(u, {x});
    WriteList(u, {y});
}

void DrawingCommands::write_cmd_couleur(int colour, int n)
{
    auto& u = Unit(n);
    WriteList(u, {"COULEUR"});
    WriteList(u, {colour});
}

void DrawingCommands::write_cmd_couleur_texte(int colour, int n)
{
    auto& u = Unit(n);
    WriteList(u, {"COULEUR_TEXTE"});
    WriteList(u, {colour});
}

void DrawingCommands::write_cmd_rotation_texte(int angle, int n)
{
    auto& u = Unit(n);
    WriteList(u, {"ROTATION_TEXTE"});
    WriteList(u, {angle});
}

void DrawingCommands::write_cmd_style_trait(int style, int n)
{
    auto& u = Unit(n);
    WriteList(u, {"STYLE_TRAIT"});
    WriteList(u, {style});
}

void DrawingCommands::write_cmd_motif(double x, double y, int pattern, int n)
{
    auto& u = Unit(n);
    WriteList(u, {"MOTIF"});
    WriteList(u, {x});
    WriteList(u, {y});
    WriteList(u, {pattern});
}

void DrawingCommands::write_cmd_motif_w(double x, double y, int pattern, int n)
{
    auto& u = Unit(n);
    WriteList(u, {"MOTIF_W"});
    WriteList(u, {x});
    WriteList(u, {y});
    WriteList(u, {pattern});
}

}  // namespace qesh
