#include "tarvane/dialogs/foundation/DialVue3DGroupe.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>

#include "platform/core/NumberText.h"
#include "tarvane/dialogs/foundation/Vue3DGl.h"
#include "tarvane/dialogs/foundation/Vue3DScene.h"
#include "tarvane/document/View3DState.h"
#include "tarvane/model/GroupePieux.h"
#include "tarvane/model/TextTable.h"

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

View3DPicture::View3DPicture(const CGroupePieux& group, QWidget* parent) : QOpenGLWidget(parent), m_group(group)
{
    setMinimumSize(400, 300);
}

void View3DPicture::initializeGL()
{
    InitialiseView3DGL();
}

void View3DPicture::resizeGL(int width, int height)
{
    const qreal ratio = devicePixelRatioF();
    SetProjectionGL(static_cast<int>(width * ratio), static_cast<int>(height * ratio), g_view3DFov, g_view3DOrtho,
                    g_view3DDistance);
}

void View3DPicture::UpdateProjection()
{
    makeCurrent();
    resizeGL(width(), height());
    doneCurrent();
    update();
}

void View3DPicture::paintGL()
{
    RenderView3D(m_group, m_loadCase);
}

void View3DPicture::mousePressEvent(QMouseEvent* event)
{
    m_dragging = true;
    m_start = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_atStart[0] = g_view3DRotZ;
        m_atStart[1] = g_view3DRotX;
    } else if (event->button() == Qt::RightButton) {
        m_atStart[0] = g_view3DPanX;
        m_atStart[1] = g_view3DPanZ;
    }
}

void View3DPicture::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

void View3DPicture::mouseMoveEvent(QMouseEvent* event)
{
    if (!rect().contains(event->position().toPoint())) {
        m_dragging = false;
        return;
    }
    if (!m_dragging)
        return;
    const QPoint d = event->position().toPoint() - m_start;
    if (event->buttons() & Qt::LeftButton)
        TurnView(m_atStart[0], m_atStart[1], d.x(), d.y(), g_view3DRotZ, g_view3DRotX);
    if (event->buttons() & Qt::RightButton)
        ShiftView(m_atStart[0], m_atStart[1], d.x(), d.y(), g_view3DPanX, g_view3DPanZ);
    update();
}

void View3DPicture::wheelEvent(QWheelEvent* event)
{
    g_view3DFov = WheelFieldOfView(g_view3DFov, event->angleDelta().y());
    UpdateProjection();
}

CDialVue3DGroupe::CDialVue3DGroupe(const CGroupePieux& group, int standard, QWidget* parent)
    : QDialog(parent), m_group(group)
{
    // A view opened afresh (the project's start state: no turn, shift or zoom yet) frames the group:
    // the start field of view alone showed a group of short piles a few dozen pixels tall. A view
    // the user has set is kept as it was.
    if (g_view3DFov == 40.0 && g_view3DDistance == 70.0 && g_view3DRotZ == 0.0 && g_view3DRotX == 0.0 &&
        g_view3DPanX == 0.0 && g_view3DPanZ == 0.0)
        g_view3DFov = FittedFieldOfView(group, g_view3DDistance);
    setWindowTitle(Q(GetText(2650)));
    auto* grid = new QGridLayout(this);
    m_picture = new View3DPicture(group, this);
    grid->addWidget(m_picture, 0, 0, 1, 4);
    grid->setRowStretch(0, 1); // a larger window gives the picture the room, not the gaps between lines
    m_ortho = new QRadioButton(Q(GetText(2652)), this);
    m_perspective = new QRadioButton(Q(GetText(2653)), this);
    (g_view3DOrtho ? m_ortho : m_perspective)->setChecked(true);
    grid->addWidget(m_ortho, 1, 0);
    grid->addWidget(m_perspective, 1, 1);
    for (int i = 0; i < 3; ++i)
        grid->addWidget(new QLabel(Q(GetText(TextIdRange(2654, 3) + i)), this), 2 + i, 0, 1, 2);
    m_caseLabel = new QLabel(Q(GetText(2657)), this);
    grid->addWidget(m_caseLabel, 1, 2);
    m_combo = new QComboBox(this);
    for (const std::string& entry : LoadCaseEntries(group, standard))
        m_combo->addItem(Q(entry));
    grid->addWidget(m_combo, 1, 3);
    static const QColor colours[3] = {QColor(128, 102, 25), QColor(25, 127, 102), QColor(102, 25, 128)};
    for (int i = 0; i < 6; ++i) {
        m_loads[i] = new QLabel(this);
        QPalette palette = m_loads[i]->palette();
        palette.setColor(QPalette::WindowText, colours[i / 2]);
        m_loads[i]->setPalette(palette);
        m_loads[i]->hide();
        grid->addWidget(m_loads[i], 2 + i / 2, 2 + i % 2);
    }
    auto* ok = new QPushButton(Q(GetText(100)), this);
    auto* print = new QPushButton(Q(GetText(2670)), this);
    print->setEnabled(false); // what the 3D view should print is not settled
    grid->addWidget(print, 5, 2);
    grid->addWidget(ok, 5, 3);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ortho, &QRadioButton::clicked, this, [this] { OnProjection(true); });
    connect(m_perspective, &QRadioButton::clicked, this, [this] { OnProjection(false); });
    connect(m_combo, &QComboBox::currentIndexChanged, this, &CDialVue3DGroupe::OnSelchangeLoadCase);
}

void CDialVue3DGroupe::OnProjection(bool orthographic)
{
    g_view3DOrtho = orthographic;
    m_picture->UpdateProjection();
}

void CDialVue3DGroupe::OnSelchangeLoadCase(int index)
{
    const int loadCase = index - 1;
    m_picture->SetLoadCase(loadCase);
    m_picture->update();
    const bool shown = loadCase >= 0 && loadCase < m_group.GetLoadCaseCount();
    for (QLabel* label : m_loads)
        label->setVisible(shown);
    // The label names what the picture shows: no load case, or the one chosen beside it.
    m_caseLabel->setText(Q(GetText(shown ? TextId(49505) : TextId(2657))));
    if (shown) {
        const CTorseur& t = m_group.vTorseurs[loadCase];
        const double values[6] = {t.dFx, t.dMx, t.dFy, t.dMy, t.dFz, t.dMz};
        const int ids[6] = {TextId(2664), TextId(2665), TextId(2666), TextId(2667), TextId(2668), TextId(2669)};
        // A load reads as the pages print it, with its digits ("1234.5 kN", "3000 kN"): never in an
        // exponent form, nor rounded to fewer digits than were typed and then read as exact.
        for (int i = 0; i < 6; ++i)
            m_loads[i]->setText(Q(platform::WithoutExponents(platform::WithoutNegativeZeros(FormatText(ids[i], values[i])))));
    }
    m_picture->setFocus();
}
