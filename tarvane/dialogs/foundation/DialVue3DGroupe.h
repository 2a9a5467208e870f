#pragma once

#include <QDialog>
#include <QOpenGLWidget>
#include <QPoint>

class CGroupePieux;
class QComboBox;
class QLabel;
class QRadioButton;

// The picture area of the 3D view: renders the group with the project's view state and turns, shifts and
// zooms it with the mouse (left drag, right drag, wheel).
class View3DPicture : public QOpenGLWidget
{
    Q_OBJECT
public:
    View3DPicture(const CGroupePieux& group, QWidget* parent = nullptr);
    void SetLoadCase(int loadCase) { m_loadCase = loadCase; }
    void UpdateProjection();

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    const CGroupePieux& m_group;
    int m_loadCase = -1;
    bool m_dragging = false;
    QPoint m_start;
    double m_atStart[2] = {0, 0}; // the two angles (left drag) or the two shifts (right drag)
};

// The modal 3D view of the project's pile group (dialog "Vue 3D"): the picture, the projection choice,
// the mouse help, the load case shown and its six components.
class CDialVue3DGroupe : public QDialog
{
    Q_OBJECT
public:
    explicit CDialVue3DGroupe(const CGroupePieux& group, int standard, QWidget* parent = nullptr);
    View3DPicture* Picture() const { return m_picture; }
    QComboBox* LoadCaseCombo() const { return m_combo; }
    // The label of the load-case choice and the six load texts (Fx, Mx, Fy, My, Fz, Mz).
    QLabel* LoadCaseLabel() const { return m_caseLabel; }
    QLabel* LoadText(int i) const { return m_loads[i]; }

private:
    void OnProjection(bool orthographic);
    void OnSelchangeLoadCase(int index);

    const CGroupePieux& m_group;
    View3DPicture* m_picture = nullptr;
    QRadioButton* m_ortho = nullptr;
    QRadioButton* m_perspective = nullptr;
    QComboBox* m_combo = nullptr;
    QLabel* m_caseLabel = nullptr;
    QLabel* m_loads[6] = {};
};
