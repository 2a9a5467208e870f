#pragma once
// The reference chart windows: CDialClassification, CDialAlphaInfo, CDialCoeffReduc, CDialCorrelEmQc
// and CDialDefinitionAngle. Each shows one chart of ReferenceCharts.h in a frame of fixed size and
// closes with its one button or Escape; none edits anything.

#include <functional>
#include <string>

#include <QDialog>

namespace platform {
class DeviceContext;
}

class CReferenceChartDialog : public QDialog {
    Q_OBJECT
public:
    // `paint` draws the chart into a frame of `frameWidth` x `frameHeight` pixels.
    CReferenceChartDialog(int titleId, int buttonId, int frameWidth, int frameHeight,
                          std::function<void(platform::DeviceContext&, int, int)> paint, QWidget* parent = nullptr);
    QWidget* Frame() const { return frame_; }

private:
    QWidget* frame_ = nullptr;
};

class CDialClassification : public CReferenceChartDialog {
    Q_OBJECT
public:
    explicit CDialClassification(QWidget* parent = nullptr);
};

class CDialAlphaInfo : public CReferenceChartDialog {
    Q_OBJECT
public:
    explicit CDialAlphaInfo(QWidget* parent = nullptr);
};

class CDialCoeffReduc : public CReferenceChartDialog {
    Q_OBJECT
public:
    explicit CDialCoeffReduc(QWidget* parent = nullptr);
};

class CDialCorrelEmQc : public CReferenceChartDialog {
    Q_OBJECT
public:
    explicit CDialCorrelEmQc(QWidget* parent = nullptr);
};

class CDialDefinitionAngle : public CReferenceChartDialog {
    Q_OBJECT
public:
    explicit CDialDefinitionAngle(QWidget* parent = nullptr);
};

// Runs the chart of that class name modally; false for a name that is not a chart.
bool RunReferenceChart(const std::string& name, QWidget* parent);
// The chart that an input dialog's button of that control id opens ("Voir la classification" 1094,
// the alpha table 1460, the Em/qc table 1218, the reduction coefficients 1093, the pile angles 1417);
// false for another control.
bool RunReferenceChartForButton(int control, QWidget* parent);
