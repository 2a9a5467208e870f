/*
 * Draws a pile group in fixed-function OpenGL: the concrete cap and piles, the axes and the arrows
 * of one load case. RenderView3D clears the frame, places the light and the eye, then hands over
 * to DrawScene3D, which builds the picture from the cylinder, box and arc primitives. These push
 * the matrix, place themselves with MoveAndTurn and pop it again, so one shape's position never
 * leaks into the next. In an unturned view z points down the screen, so piles hang towards +z. The
 * projection comes from SetProjectionGL, which has to run before a frame.
 */
#include "tarvane/dialogs/foundation/Vue3DGl.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "tarvane/dialogs/foundation/Vue3DScene.h"
#include "tarvane/document/View3DState.h"
#include "tarvane/model/GroupePieux.h"

namespace {

constexpr GlColour kAxisX{1.0f, 0.3f, 0.3f, 1.0f};
constexpr GlColour kAxisY{0.3f, 1.0f, 0.3f, 1.0f};
constexpr GlColour kAxisZ{0.3f, 0.3f, 1.0f, 1.0f};
constexpr GlColour kConcrete{0.35f, 0.4f, 0.45f, 1.0f};
constexpr GlColour kLoadX{0.5f, 0.4f, 0.1f, 0.5f};
constexpr GlColour kLoadY{0.1f, 0.5f, 0.4f, 0.5f};
constexpr GlColour kLoadZ{0.4f, 0.1f, 0.5f, 0.5f};

// The emission term shows the colour whatever way a face is turned to the light, which matters for
// lines, as they are given no normal. With lighting on, the alpha used for blending is the diffuse
// one, so the 0.5 of the load colours takes effect here.
void SetMaterial(GLenum faces, GlColour c)
{
    const GLfloat colour[4] = {c.r, c.g, c.b, c.a};
    glMaterialfv(faces, GL_EMISSION, colour);
    glMaterialfv(faces, GL_AMBIENT, colour);
    glMaterialfv(faces, GL_DIFFUSE, colour);
    glMaterialfv(faces, GL_SPECULAR, colour);
    glMaterialf(faces, GL_SHININESS, 20.0f);
}

// OpenGL applies the last call to the vertices first: a shape is turned about y, then about z,
// then moved. Swapping the two rotations would send an inclined pile in another direction.
void MoveAndTurn(double x, double y, double z, double turnY, double turnZ)
{
    glTranslated(x, y, z);
    glRotated(turnZ, 0, 0, 1);
    glRotated(turnY, 0, 1, 0);
}

void Cone(double x, double y, double z, double turnY, double turnZ, double radius, double height, GlColour c)
{
    DrawCylinderGL(false, x, y, z, turnY, turnZ, radius, 0.0, height, c);
}

} // namespace

void DrawCylinderGL(bool wireframe, double x, double y, double z, double turnY, double turnZ, double baseRadius,
                    double topRadius, double height, GlColour colour)
{
    glPushMatrix();
    MoveAndTurn(x, y, z, turnY, turnZ);
    // A quadric is drawn towards +z only (a cap rises to -its height, upwards on screen): the same
    // solid is drawn from its other end, its radii swapped, so that its side wall is there.
    if (height < 0) {
        glTranslated(0, 0, height);
        std::swap(baseRadius, topRadius);
        height = -height;
    }
    SetMaterial(GL_FRONT_AND_BACK, colour);
    GLUquadric* q = gluNewQuadric();
    // Without a quadric the shape is skipped, but the matrix must still be popped below.
    if (q != nullptr) {
        gluQuadricOrientation(q, GLU_OUTSIDE);
        gluQuadricNormals(q, GLU_SMOOTH);
        gluQuadricDrawStyle(q, wireframe ? GLU_LINE : GLU_FILL);
        gluCylinder(q, baseRadius, topRadius, height, wireframe ? 10 : 100, 3);
        // A disk faces +z by default; the base looks the other way, so its normal is flipped, then
        // set back for the top.
        gluQuadricOrientation(q, GLU_INSIDE);
        gluDisk(q, 0.0, baseRadius, wireframe ? 10 : 100, 1);
        glTranslated(0, 0, height);
        gluQuadricOrientation(q, GLU_OUTSIDE);
        gluDisk(q, 0.0, topRadius, wireframe ? 10 : 100, 1);
        gluDeleteQuadric(q);
    }
    glPopMatrix();
}

// The box is centred on (x, y) and runs along z from 0 to height, which may be negative. Note that
// sizeY comes before sizeX.
void DrawBoxGL(bool wireframe, double x, double y, double z, double turnY, double turnZ, double sizeY, double sizeX,
               double height, GlColour colour)
{
    glPushMatrix();
    MoveAndTurn(x, y, z, turnY, turnZ);
    SetMaterial(GL_FRONT_AND_BACK, colour);
    const double a = sizeX / 2, b = sizeY / 2, h = height;
    struct Face {
        double n[3];
        double v[4][3];
    };
    const Face faces[6] = {
        {{0, 0, -1}, {{-a, -b, 0}, {a, -b, 0}, {a, b, 0}, {-a, b, 0}}},
        {{0, 0, 1}, {{-a, -b, h}, {-a, b, h}, {a, b, h}, {a, -b, h}}},
        {{-1, 0, 0}, {{-a, -b, 0}, {-a, b, 0}, {-a, b, h}, {-a, -b, h}}},
        {{1, 0, 0}, {{a, -b, 0}, {a, -b, h}, {a, b, h}, {a, b, 0}}},
        {{0, -1, 0}, {{-a, -b, 0}, {-a, -b, h}, {a, -b, h}, {a, -b, 0}}},
        {{0, 1, 0}, {{-a, b, 0}, {a, b, 0}, {a, b, h}, {-a, b, h}}},
    };
    for (const Face& f : faces) {
        glBegin(wireframe ? GL_LINE_LOOP : GL_QUADS);
        glNormal3dv(f.n);
        for (const auto& v : f.v)
            glVertex3dv(v);
        glEnd();
    }
    glPopMatrix();
}

void DrawArcGL(double x, double y, double z, double turnY, double turnZ, double radius, float lineWidth, int segments,
               double startAngle, double endAngle, GlColour colour)
{
    glPushMatrix();
    MoveAndTurn(x, y, z, turnY, turnZ);
    SetMaterial(GL_FRONT, colour);
    glLineWidth(lineWidth);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= segments; ++i) {
        // Dividing by at least 1 lets 0 segments give a single point at the start angle. From -90
        // to 180 in 50 segments, each step is 5.4 degrees.
        const double a = (startAngle + (endAngle - startAngle) * i / std::max(segments, 1)) * 3.141592653589793 / 180.0;
        glVertex3d(radius * std::cos(a), -radius * std::sin(a), 0.0);
    }
    glEnd();
    // Back to 1, not to the caller's width: whatever is drawn as lines after an arc has to set its
    // own.
    glLineWidth(1.0f);
    glPopMatrix();
}

void DrawAxesGL(double length)
{
    glPushMatrix();
    glLineWidth(2.0f);
    const GlColour colours[3] = {kAxisX, kAxisY, kAxisZ};
    for (int i = 0; i < 3; ++i) {
        SetMaterial(GL_FRONT_AND_BACK, colours[i]);
        glBegin(GL_LINES);
        glVertex3d(0, 0, 0);
        glVertex3d(i == 0 ? length : 0, i == 1 ? length : 0, i == 2 ? length : 0);
        glEnd();
    }
    glLineWidth(1.0f);
    // The cones start where the lines stop, so they add to the length: for 10, each is 0.4 high
    // with a base radius of 0.2.
    Cone(length, 0, 0, 90, 0, length / 50, length / 25, kAxisX);
    Cone(0, length, 0, -90, 90, length / 50, length / 25, kAxisY);
    Cone(0, 0, length, 0, 0, length / 50, length / 25, kAxisZ);
    glPopMatrix();
}

void SetProjectionGL(int width, int height, double fieldOfView, bool orthographic, double distance)
{
    const View3DProjection p = ComputeProjection(width, height, fieldOfView, orthographic, distance);
    glViewport(0, 0, std::max(width, 1), std::max(height, 1));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (p.orthographic)
        glOrtho(-p.halfWidth, p.halfWidth, -p.halfHeight, p.halfHeight, p.nearPlane, p.farPlane);
    else
        gluPerspective(p.fieldOfView, p.aspect, p.nearPlane, p.farPlane);
    // The drawing functions multiply whichever matrix is current, so the model-view one must be
    // selected again on leaving.
    glMatrixMode(GL_MODELVIEW);
}

void InitialiseView3DGL()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_DONT_CARE);
    glLineWidth(1.0f);
    glEnable(GL_NORMALIZE);
    glEnable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glShadeModel(GL_SMOOTH);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void DrawScene3D(const CGroupePieux& group, bool showLoads, int loadCase)
{
    glPushMatrix();
    // Needed at every frame, since the depth test is switched off further down before the loads
    // are drawn.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LINE_SMOOTH);
    glDepthFunc(GL_LESS);

    const bool rectangular = !group.CapIsCircular();
    const double a = group.dBSemelle / 2;
    // The half-sizes along x (a) and y (b); they also place the moment arcs outside the cap.
    const double b = rectangular ? group.dLSemelle / 2 : a;
    if (rectangular)
        DrawBoxGL(false, 0, 0, 0, 0, 0, group.dLSemelle, group.dBSemelle, -group.dHauteurSemelle, kConcrete);
    else
        DrawCylinderGL(false, 0, 0, 0, 0, 0, a, a, -group.dHauteurSemelle, kConcrete);

    // The smallest of the three counts, so that a pile lacking its section or its position is not
    // read past the end of a vector.
    const int piles = std::min({group.nNbPieux, static_cast<int>(group.vPieux.size()), static_cast<int>(group.vPositions.size())});
    for (int i = 0; i < piles; ++i) {
        const CFondationProf& pile = group.vPieux[i];
        const double turnZ = i < static_cast<int>(group.vAngle2.size()) ? group.vAngle2[i] : 0.0;
        // The angle is measured from the horizontal: 90, also the fallback, gives a turn of 0 and
        // a vertical pile, while 80 tilts it by 10 degrees.
        const double theta = i < static_cast<int>(group.vAngleHorizontal.size()) ? group.vAngleHorizontal[i] : 90.0;
        // A single width, taken at the base depth less the length, serves for the whole shaft:
        // base 15 and length 12 read it at depth 3.
        const double width = pile.GetWidthAtDepth(pile.dProfBase - pile.dLongueur);
        const double x = group.vPositions[i].dX, y = group.vPositions[i].dY;
        // Kind 0 is round, with the width as diameter; kinds 1 and 2 are boxes, dL along x and the
        // width along y. Other kinds draw nothing.
        if (pile.nTypeSection == 0)
            DrawCylinderGL(false, x, y, 0, 90 - theta, turnZ, width / 2, width / 2, pile.dLongueur, kConcrete);
        else if (pile.nTypeSection == 1 || pile.nTypeSection == 2)
            DrawBoxGL(false, x, y, 0, 90 - theta, turnZ, width, pile.dL, pile.dLongueur, kConcrete);
    }

    const double axis = SceneAxisLength(group);
    DrawAxesGL(axis);
    // From here on the loads are painted over the concrete, blended by their alpha, even where
    // they lie behind or inside it.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // A negative case, or one past the last, leaves the scene without loads.
    if (showLoads && loadCase >= 0 && loadCase < group.GetLoadCaseCount()) {
        const CTorseur& t = group.vTorseurs[loadCase];
        const LoadArrowScale scale = ComputeLoadArrowScale(t, axis);
        const double s = scale.headSize;
        const double k = scale.forcePerMetre;
        glLineWidth(1.5f);
        auto force = [&](double f, int axisIndex, GlColour c) {
            // The scale is 0 when the axis length is 0; dividing by it would give endless arrows.
            if (f == 0 || !(k > 0))
                return;
            // The arrow lies on the negative side of its axis. With an axis of 10, the largest
            // force spans 15 and the head is 0.5: a positive Fz has its line from 0 to -15.5 and
            // its cone from -0.5 to 0; a negative one has its line to -15 and its cone from there
            // to -15.5.
            const double length = f > 0 ? std::fabs(f) / k + s : std::fabs(f) / k;
            double end[3] = {0, 0, 0};
            end[axisIndex] = -length;
            SetMaterial(GL_FRONT_AND_BACK, c);
            glBegin(GL_LINES);
            glVertex3d(0, 0, 0);
            glVertex3dv(end);
            glEnd();
            double at[3] = {0, 0, 0};
            at[axisIndex] = f > 0 ? -s : -std::fabs(f) / k;
            // Cones along +axis toward the origin for a positive force, along -axis for a negative one.
            const double turnY = axisIndex == 2 ? (f > 0 ? 0 : 180) : (f > 0 ? 90 : -90);
            const double turnZ = axisIndex == 1 ? (f > 0 ? 90 : -90) : 0;
            Cone(at[0], at[1], at[2], turnY, turnZ, s / 3, s, c);
        };
        force(t.dFx, 0, kLoadX);
        force(t.dFy, 1, kLoadY);
        force(t.dFz, 2, kLoadZ);
        // This comes out as the axis length itself, so the arc radius is a tenth of it. A moment's
        // size is not drawn, only its sign.
        const double w2 = 1.5 * axis * 2 / 3;
        const double r = w2 / 10;
        auto moment = [&](double m, double x, double y, double z, double turnY, double turnZ, GlColour c) {
            if (m == 0)
                return;
            // The angles -90 and 180 put the ends at (0, r) and (-r, 0), the very points where the
            // cones below are placed; change them together.
            DrawArcGL(x, y, z, turnY, turnZ, r, 1.5f, 50, -90, 180, c);
            glPushMatrix();
            // The arc has already restored the matrix, so its frame is set up again for the cone.
            MoveAndTurn(x, y, z, turnY, turnZ);
            // The cone at the end of the arc for a positive moment, at its start for a negative one.
            if (m > 0)
                Cone(-r, 0, 0, -90, 90, s / 3, s, c);
            else
                Cone(0, r, 0, 90, 0, s / 3, s, c);
            glPopMatrix();
        };
        // The turns bring the arc's own z onto x, y and z in turn. With an axis of 10 and a cap 4
        // wide, the Mx arc stands at x = 4, a fifth of the axis length beyond the edge.
        moment(t.dMx, w2 / 5 + a, 0, 0, 90, 0, kLoadX);
        moment(t.dMy, 0, w2 / 5 + b, 0, 90, 90, kLoadY);
        moment(t.dMz, 0, 0, -1.5 * group.dHauteurSemelle, 0, 0, kLoadZ);
        glLineWidth(1.0f);
    }
    glDisable(GL_BLEND);
    glPopMatrix();
}

void RenderView3D(const CGroupePieux& group, int loadCase)
{
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat position[4] = {static_cast<GLfloat>(g_view3DDistance + 2), 1, 0, 1};
    const GLfloat black[4] = {0, 0, 0, 1};
    const GLfloat white[4] = {1, 1, 1, 1};
    // The position goes through the current matrix, still the identity here, so the light stays
    // fixed to the eye while the group turns. After gluLookAt it would be fixed to the scene
    // instead.
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, black);
    // The eye is on +y looking at the origin, with -z upwards and +x to the right.
    gluLookAt(0, g_view3DDistance, 0, 0, 0, 0, 0, 0, -1);
    glPushMatrix();
    // The shift comes before the rotations, so a drag moves the picture along the screen however
    // far the group is turned. The angles are kept in radians, and glRotated takes degrees.
    glTranslated(g_view3DPanX, 0, g_view3DPanZ);
    glRotated(g_view3DRotZ * 180.0 / 3.141592653589793, 0, 0, 1);
    glRotated(g_view3DRotX * 180.0 / 3.141592653589793, 1, 0, 0);
    DrawScene3D(group, true, loadCase);
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHTING);
    glPopMatrix();
}
