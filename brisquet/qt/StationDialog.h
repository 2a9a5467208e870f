#pragma once
// Dialog 133 "Caractéristiques des stations": the beam of the step drawn as stations, a kind of
// entry chosen in the list, a range picked with the mouse and given its values (dialog 138) or
// its curve (dialog 136). OK checks that no two entries of one kind overlap (dialog 139) and only
// then hands the edited copy back.
#include <QWidget>

#include "brisquet/qt/Dialogs.h"

class QComboBox;
class QScrollBar;

namespace brisquet {

class BeamWidget : public QWidget {
    Q_OBJECT
public:
    BeamWidget(StationEditor& editor, QWidget* parent = nullptr);

signals:
    void RangePicked(int from, int to);
    void Scrolled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    StationEditor& editor_;
};

class StationDialog : public BrisquetDialog {
    Q_OBJECT
public:
    StationDialog(WorkingCopy& copy, int step, QWidget* parent = nullptr);

    StationEditor& Editor() { return editor_; }
    BeamWidget* Beam() const { return beam_; }

private:
    void EditRange(int from, int to);
    void Accept();
    void SyncScrollBar();

    WorkingCopy& copy_;
    StationEditor editor_;
    BeamWidget* beam_ = nullptr;
    QScrollBar* scroll_ = nullptr;
};

}  // namespace brisquet
