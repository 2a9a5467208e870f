#include "brisquet/qt/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "brisquet/DeckFile.h"
#include "brisquet/QeshmoreDoc.h"
#include "brisquet/qt/DialogRunner.h"
#include "brisquet/qt/MainFrame.h"
#include "brisquet/qt/MainInputDialog.h"
#include "brisquet/qt/StationDialog.h"
#include "brisquet/tests/QtSupport.h"
#include "brisquet/tests/SampleTables.h"
#include "platform/core/UserMessages.h"
#include "platform/core/tests/SuiteLanguage.h"
#include "platform/gfx/RecordingDC.h"

namespace {

using namespace brisquet;
using namespace brisquet::qttest;

// Puts test functions in place of some dialogs for one scope.
struct ScopedDialogs {
    DialogRunner saved = Dialogs();
    ~ScopedDialogs() { Dialogs() = saved; }
};

struct Messages {
    platform::RecordingUserMessages recorded;
    platform::ScopedUserMessages use{recorded};
};

TEST(Dialogs, TitleRefusesTextsLongerThanTheirLineAndChangesNothingOnCancel)
{
    Messages m;
    DeckTables t = samples::ThreeSteps();
    {
        TitleDialog dialog(t);
        Type(&dialog, 1000, QStringLiteral("Nouveau titre"));
        Click(&dialog, "cancel");
    }
    EXPECT_EQ(t.DeckTitle, "Trois phases");

    // A deck's comment of 50 characters is shown whole and refused on OK, never cut to 45.
    const std::string comment50 = "Charge laterale en tete : H = 150 kN, M = 50 kN.m.";
    ASSERT_EQ(comment50.size(), 50u);
    t.DeckComment = comment50;
    TitleDialog dialog(t);
    EXPECT_EQ(Control<QLineEdit>(&dialog, 1001)->text().toStdString(), comment50);
    Type(&dialog, 1000, QStringLiteral("Pieu P1 : phase définitive"));
    Click(&dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "still open";
    EXPECT_EQ(m.recorded.ShownTexts(),
              std::vector<std::string>{"Le commentaire a 45 caractères au plus ; celui-ci en a 50."});
    EXPECT_EQ(t.DeckComment, comment50);
    EXPECT_EQ(t.DeckTitle, "Trois phases");
    m.recorded.Clear();
    // 45 characters, one of them accented, pass; 46 in the title do not.
    Type(&dialog, 1000, QString::fromStdString(std::string(45, 'a') + "é"));
    Type(&dialog, 1001, QString::fromStdString(std::string(44, 'c') + "é"));
    Click(&dialog, "ok");
    EXPECT_EQ(m.recorded.ShownTexts(), std::vector<std::string>{"Le titre a 45 caractères au plus ; celui-ci en a 46."});
    Type(&dialog, 1000, QStringLiteral("Pieu P1 : phase définitive"));
    Screenshot(&dialog, "131-cartouche");
    Click(&dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(t.DeckTitle, "Pieu P1 : phase définitive");
    EXPECT_EQ(t.DeckComment, std::string(44, 'c') + "é");
}

TEST(Dialogs, GeometryShowsTheLengthRefusesOutOfRangeAndStoresThreeRealsWithoutModulus)
{
    Messages m;
    WorkingCopy copy = SplitTables(samples::ThreeSteps());
    copy.tables.Control(3)[HoldTable2] = 0;
    GeometryDialog dialog(copy, 3);  // step 3 has no geometry of its own
    Type(&dialog, 1000, QStringLiteral("20"));
    Type(&dialog, 1001, QStringLiteral("0,5"));
    EXPECT_EQ(Control<QLineEdit>(&dialog, 1011)->text(), QStringLiteral("10"));
    EXPECT_FALSE(Control<QCheckBox>(&dialog, 1005)->isChecked());
    Screenshot(&dialog, "132-geometrie");
    EXPECT_FALSE(Control(&dialog, 1014)->isVisible());

    Type(&dialog, 1000, QStringLiteral("2001"));
    Click(&dialog, "ok");
    EXPECT_EQ(m.recorded.ShownTexts(), std::vector<std::string>{"Tapez un nombre entier compris entre 0 et 2000."});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(copy.tables.Table2.size(), 1u);

    Type(&dialog, 1000, QStringLiteral("20"));
    Type(&dialog, 1012, QStringLiteral("1"));
    Click(&dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(copy.tables.Table2.size(), 2u);
    EXPECT_EQ(copy.tables.Table2[1], (ConstantsEntry{20, 0.5, 1, 1e-4, 0, 0, 3}));

    // A step that keeps its table 2 stores nothing.
    GeometryDialog kept(copy, 2);
    Type(&kept, 1000, QStringLiteral("50"));
    Click(&kept, "ok");
    EXPECT_EQ(kept.result(), QDialog::Accepted);
    EXPECT_EQ(copy.tables.Table2.size(), 2u);
}

// The geometry dialog closed with OK and nothing typed keeps the step's geometry as the deck gave
// it: its closure tolerance (1E-07 in the sample, once shown as 0.0001 and stored so), and its E and
// B, shown whenever the deck gives either (a negative E, which the validation reports, was dropped).
TEST(Dialogs, GeometryLeftUnchangedKeepsTheStepsToleranceAndModulus)
{
    Messages m;
    const ConstantsEntry cases[] = {
        {40, 0.5, 1, 1e-7, 3e7, 1, 1},
        {40, 0.5, 1, 1e-7, -3e7, 1, 1},
        {40, 0.5, 1, 2.5e-3, 0, 0, 1},
    };
    for (const ConstantsEntry& geometry : cases) {
        WorkingCopy copy = SplitTables(samples::ThreeSteps());
        copy.tables.Table2[0] = geometry;
        GeometryDialog dialog(copy, 1);
        EXPECT_EQ(Control<QCheckBox>(&dialog, 1005)->isChecked(), geometry.YoungModulus != 0);
        Click(&dialog, "ok");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(copy.tables.Table2[0], geometry) << geometry.ClosureTolerance << " " << geometry.YoungModulus;
    }
    EXPECT_TRUE(m.recorded.ShownTexts().empty());
}

// "Longueur de la poutre" is shown only: it looks it (the dialog's background, not a field's),
// and what is typed after a click on it (a triple click to select its figure) goes nowhere. It
// went to "Longueur des incréments", which kept the focus: 52 x 0.1 m became 52 x 5.2 m.
TEST(Dialogs, GeometryLengthShownOnlyTakesNoKeys)
{
    Messages m;
    WorkingCopy copy = SplitTables(samples::ThreeSteps());
    GeometryDialog dialog(copy, 3);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Type(&dialog, 1000, QStringLiteral("52"));
    Type(&dialog, 1001, QStringLiteral("0,1"));
    auto* increment = Control<QLineEdit>(&dialog, 1001);
    auto* length = Control<QLineEdit>(&dialog, 1011);
    increment->setFocus();
    EXPECT_EQ(length->text(), QStringLiteral("5.2"));
    QTest::mouseDClick(length, Qt::LeftButton);
    QTest::mouseClick(length, Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5.2"));
    EXPECT_EQ(increment->text(), QStringLiteral("0,1"));
    EXPECT_EQ(length->text(), QStringLiteral("5.2"));
    EXPECT_TRUE(length->isReadOnly());
    EXPECT_EQ(length->palette().color(QPalette::Base), dialog.palette().color(QPalette::Window));
    EXPECT_NE(length->palette().color(QPalette::Base), increment->palette().color(QPalette::Base));
    // Tab goes from the increments' length to the maximal deflection, past the beam's length.
    increment->setFocus();
    QTest::keyClick(increment, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Control(&dialog, 1012));
    Screenshot(&dialog, "132-longueur-affichee");
}

TEST(Dialogs, ValueDialogKeepsTheStationOfADeflection)
{
    Messages m;
    ValueEdit edit{KindDeflection, 3, 3, -0.02, 0, false};
    ValueDialog dialog(edit);
    EXPECT_TRUE(m.recorded.Shown().empty()) << "filling the fields shows nothing";
    EXPECT_EQ(Control<QLabel>(&dialog, 1030)->text(), QStringLiteral("SAISIE DES DEFORMEES"));
    dialog.show();
    QTest::keyClick(Control(&dialog, 1000), Qt::Key_5);
    EXPECT_EQ(m.recorded.ShownTexts(),
              std::vector<std::string>{"Vous ne pouvez pas modifier cette donnée pour ce type de saisie."});
    EXPECT_EQ(Control<QLineEdit>(&dialog, 1000)->text(), QStringLiteral("3"));
    Type(&dialog, 1011, QStringLiteral("-0,025"));
    Screenshot(&dialog, "138-valeur");
    Click(&dialog, "ok");
    EXPECT_EQ(edit.start, -0.025);
    EXPECT_EQ(edit.from, 3);

    ValueEdit force{KindForce, 2, 8, 5, 5, false};
    ValueDialog remove(force);
    ClickId(&remove, 1002);
    EXPECT_EQ(remove.result(), QDialog::Accepted);
    EXPECT_TRUE(force.remove);
}

// A station without a deflection (or a slope) shows a blank field: left blank, OK gives none; a value
// typed, 0 included, gives one; a deflection's field emptied takes it away. A range's values are
// numbers: a blank one is refused with the standard message and the dialog stays open.
TEST(Dialogs, ADeflectionNotGivenShowsABlankFieldThatGivesNone)
{
    Messages m;
    struct Case {
        const char* why;
        ValueEdit opened;
        const char* typed;  // nullptr: left as it opened
        bool accepted;
        bool given;
        double start;
    };
    ValueEdit none{KindDeflection, 5, 5, 0, 0, false};
    none.given = false;
    ValueEdit slopeNone = none;
    slopeNone.kind = KindSlope;
    const ValueEdit given{KindDeflection, 4, 4, -0.02, -0.02, false};
    const ValueEdit force{KindForce, 2, 8, 5, 5, false};
    const Case cases[] = {
        {"no deflection, left blank", none, nullptr, true, false, 0},
        {"no slope, left blank", slopeNone, nullptr, true, false, 0},
        {"no deflection, 0 typed", none, "0", true, true, 0},
        {"no slope, 0,001 typed", slopeNone, "0,001", true, true, 0.001},
        {"a deflection emptied", given, "", true, false, -0.02},
        {"a deflection left", given, nullptr, true, true, -0.02},
        {"a force emptied", force, " ", false, true, 5},
    };
    for (const Case& c : cases) {
        m.recorded.Clear();
        ValueEdit edit = c.opened;
        ValueDialog dialog(edit);
        dialog.show();
        EXPECT_EQ(Control<QLineEdit>(&dialog, 1011)->text().isEmpty(), !c.opened.given) << c.why;
        if (c.typed != nullptr)
            Type(&dialog, 1011, QString::fromUtf8(c.typed));
        if (std::string(c.why) == "no deflection, left blank")
            Screenshot(&dialog, "138-sans-deformee");
        Click(&dialog, "ok");
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.why;
        EXPECT_EQ(m.recorded.Shown().empty(), c.accepted) << c.why;
        EXPECT_EQ(edit.given, c.given) << c.why;
        EXPECT_EQ(edit.start, c.start) << c.why;
        if (c.typed == nullptr) {
            EXPECT_TRUE(edit == c.opened) << c.why << ": left as it opened";
        }
    }
}

// The two curves of a blended pair in one dialog: the curve picked shown first, the other a click
// away, each read as it is left; OK gives both back, and each left as it was comes back as it was;
// "Supprimer" removes the curve shown.
TEST(Dialogs, CurveDialogShowsBothCurvesOfABlendedPair)
{
    Messages m;
    CurveEdit pair;
    pair.from = pair.to = 0;
    pair.points = 4;
    pair.symmetric = true;
    pair.q = {0, -7.5, -15, -15};
    pair.w = {0, 0.004, 0.015, 0.3};
    CurvePoints other = pair;
    other.from = other.to = 24;
    other.q = {0, -45, -90, -90};
    pair.blended = other;
    pair.spanFrom = 0;
    pair.spanTo = 24;
    {
        CurveEdit edit = pair;
        CurveDialog dialog(edit);
        dialog.show();
        auto* first = dialog.findChild<QAbstractButton*>(QStringLiteral("pair1"));
        auto* second = dialog.findChild<QAbstractButton*>(QStringLiteral("pair2"));
        ASSERT_TRUE(first != nullptr && second != nullptr);
        EXPECT_EQ(first->text(), QStringLiteral("Courbe de la station 0"));
        EXPECT_EQ(second->text(), QStringLiteral("Courbe de la station 24"));
        EXPECT_TRUE(first->isChecked());
        EXPECT_TRUE(dialog.findChildren<QLabel*>().size() > 0);
        bool spanShown = false;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            spanShown = spanShown || label->text() == QStringLiteral("Courbes interpolées des stations 0 à 24 :");
        EXPECT_TRUE(spanShown);
        Screenshot(&dialog, "136-paire");
        second->click();
        EXPECT_EQ(Control<QLineEdit>(&dialog, 1012)->text(), QStringLiteral("24"));
        EXPECT_EQ(Control<QLineEdit>(&dialog, 1001)->text(), QStringLiteral("-45"));
        Screenshot(&dialog, "136-paire-seconde");
        Type(&dialog, 1003, QStringLiteral("-100"));
        first->click();
        EXPECT_EQ(Control<QLineEdit>(&dialog, 1001)->text(), QStringLiteral("-7.5"));
        Click(&dialog, "ok");
        EXPECT_EQ(static_cast<const CurvePoints&>(edit), static_cast<const CurvePoints&>(pair)) << "left as it was";
        ASSERT_TRUE(edit.blended.has_value());
        EXPECT_EQ(edit.blended->q[3], -100);
        EXPECT_EQ(edit.blended->q[1], -45);
        EXPECT_FALSE(edit.remove || edit.removeBlended);
    }
    {
        CurveEdit edit = pair;
        CurveDialog dialog(edit);
        dialog.show();
        for (int i = 0; i < 2; ++i) {
            dialog.findChild<QAbstractButton*>(QStringLiteral("pair2"))->click();
            dialog.findChild<QAbstractButton*>(QStringLiteral("pair1"))->click();
        }
        Click(&dialog, "ok");
        EXPECT_TRUE(edit == pair) << "both shown and left as they were";
    }
    {
        // The short pile's pair, on the beam: a curve at every station from 0 to 24.
        DeckTables read;
        std::string error;
        ASSERT_TRUE(ReadDeckFile(std::filesystem::path(std::getenv("TARVANE_SOURCE_DIR")) / "examples/qesh/pieu-deplacement-impose.bqt",
                                 read, &error))
            << error;
        WorkingCopy copy = SplitTables(read);
        StationDialog stations(copy, 1);
        Screenshot(&stations, "133-stations-paire");
    }
    {
        CurveEdit edit = pair;
        CurveDialog dialog(edit);
        dialog.show();
        dialog.findChild<QAbstractButton*>(QStringLiteral("pair2"))->click();
        ClickId(&dialog, 1010);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(edit.removeBlended);
        EXPECT_FALSE(edit.remove);
    }
    EXPECT_TRUE(m.recorded.Shown().empty());
}

TEST(Dialogs, CurveDialogShowsFiveRowsOfItsPointsAndScrolls)
{
    CurveEdit edit;
    edit.points = 3;
    edit.q = {0, 40, 55.5};
    edit.w = {0, 0.004, 0.05};
    CurveDialog dialog(edit);
    dialog.show();
    EXPECT_TRUE(Control(&dialog, 1002)->isVisible());
    EXPECT_FALSE(Control(&dialog, 1003)->isVisible()) << "no fourth point";
    EXPECT_FALSE(Control(&dialog, 1022)->isVisible());
    EXPECT_EQ(Control<QLineEdit>(&dialog, 1006)->text(), QStringLiteral("0.004"));
    Screenshot(&dialog, "136-courbe");

    // Twelve points: the scroll bar runs 0..7; a line down shows points 2 to 6.
    Type(&dialog, 1011, QStringLiteral("12"));
    emit Control<QLineEdit>(&dialog, 1011)->editingFinished();
    EXPECT_EQ(dialog.ScrollBar()->maximum(), 7);
    Type(&dialog, 1003, QStringLiteral("70"));  // point 4
    dialog.ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(dialog.FirstPointShown(), 1);
    EXPECT_EQ(Control<QLabel>(&dialog, 1019)->text(), QStringLiteral("Point n°2"));
    EXPECT_EQ(Control<QLineEdit>(&dialog, 1002)->text(), QStringLiteral("70"));
    dialog.ScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(dialog.FirstPointShown(), 5);
    dialog.ScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(dialog.FirstPointShown(), 7) << "from n - 8 on, to n - 5";
    Type(&dialog, 1004, QStringLiteral("99"));  // point 12
    Click(&dialog, "ok");
    EXPECT_EQ(edit.points, 12);
    EXPECT_EQ(edit.q[3], 70);
    EXPECT_EQ(edit.q[11], 99);
    EXPECT_EQ(edit.w[2], 0.05);
}

// A real that its field shows rounded (0.1 + 0.2 shows 0.3; a curve point is its base times its
// multiplier, -0.0495 x 500 shows -24.75) comes back whole from a field left as shown, so that a
// dialog closed with OK and nothing typed changes nothing; a text typed, even one that reads as the
// number shown, is read. A zero is shown 0, whatever its sign (a negative base times 0).
TEST(Dialogs, AFieldLeftAsShownGivesItsValueBackWhole)
{
    Messages m;
    const double rounded = 0.1 + 0.2, point = -0.0495 * 500;
    ASSERT_NE(rounded, 0.3);

    ValueEdit value{KindForce, 2, 8, rounded, point, false};
    {
        ValueDialog dialog(value);
        EXPECT_EQ(Control<QLineEdit>(&dialog, 1011)->text(), QStringLiteral("0.3"));
        Click(&dialog, "ok");
    }
    EXPECT_EQ(value.start, rounded);
    EXPECT_EQ(value.end, point);
    {
        ValueDialog dialog(value);
        Type(&dialog, 1011, QStringLiteral("0,3"));
        Click(&dialog, "ok");
    }
    EXPECT_EQ(value.start, 0.3) << "typed";
    EXPECT_EQ(value.end, point);

    CurveEdit curve;
    curve.points = 12;
    for (std::size_t i = 0; i < 12; ++i) {
        curve.q[i] = -0.0495 * 100.0 * static_cast<double>(i);
        curve.w[i] = 0.001 * 0.1 * static_cast<double>(i * 7);
    }
    const CurveEdit shown = curve;
    {
        CurveDialog dialog(curve);
        dialog.show();
        EXPECT_EQ(Control<QLineEdit>(&dialog, 1000)->text(), QStringLiteral("0")) << "-0 shown 0";
        for (int i = 0; i < 7; ++i)
            dialog.ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        dialog.ScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        Click(&dialog, "ok");
    }
    EXPECT_EQ(curve.q, shown.q);
    EXPECT_EQ(curve.w, shown.w);

    WorkingCopy copy = SplitTables(samples::ThreeSteps());
    copy.tables.Table2[0].IncrementLength = rounded;
    copy.tables.Table2[0].MaxDeflection = point;
    const ConstantsEntry geometry = copy.tables.Table2[0];
    {
        GeometryDialog dialog(copy, 1);
        Click(&dialog, "ok");
    }
    EXPECT_EQ(copy.tables.Table2[0], geometry);

    Overlap overlap{KindForce, 0, 1, 0, 4, 3, 8, rounded, point, point, rounded};
    const Overlap before = overlap;
    {
        OverlapDialog dialog(overlap);
        Click(&dialog, "ok");
    }
    EXPECT_EQ(overlap.start1, before.start1);
    EXPECT_EQ(overlap.end1, before.end1);
    EXPECT_EQ(overlap.start2, before.start2);
    EXPECT_EQ(overlap.end2, before.end2);
    EXPECT_TRUE(m.recorded.ShownTexts().empty());
}

// A step without a geometry of its own shows zeros: left so, OK gives it none; a value typed gives
// it one.
TEST(Dialogs, GeometryOfAStepWithoutOneLeftAtZerosStoresNone)
{
    Messages m;
    DeckTables tables = samples::ThreeSteps();
    tables.Control(3)[HoldTable2] = 0;
    WorkingCopy copy = SplitTables(tables);
    ASSERT_EQ(copy.tables.Table2.size(), 1u);
    {
        GeometryDialog dialog(copy, 3);
        Click(&dialog, "ok");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(copy.tables.Table2.size(), 1u);
    {
        GeometryDialog dialog(copy, 3);
        Type(&dialog, 1000, QStringLiteral("20"));
        Type(&dialog, 1001, QStringLiteral("0.5"));
        Click(&dialog, "ok");
    }
    ASSERT_EQ(copy.tables.Table2.size(), 2u);
    EXPECT_EQ(copy.tables.Table2[1], (ConstantsEntry{20, 0.5, 0, 0.0001, 0, 0, 3}));
}

TEST(Dialogs, OverlapDialogReturnsTheEditedStations)
{
    Overlap o{KindRigidity, 0, 1, 0, 5, 4, 9, 1, 1, 2, 2};
    OverlapDialog dialog(o);
    EXPECT_EQ(Control<QLabel>(&dialog, 1030)->text(), QStringLiteral("SAISIE DES RIGIDITES"));
    Screenshot(&dialog, "139-doublon");
    Type(&dialog, 1004, QStringLiteral("-1"));
    Type(&dialog, 1005, QStringLiteral("-1"));
    Click(&dialog, "ok");
    EXPECT_EQ(o.from2, -1);
    EXPECT_EQ(o.to2, -1);
    EXPECT_EQ(o.to1, 5);

    Overlap curves{KindCurve, 0, 1, 0, 5, 4, 9, 0, 0, 0, 0};
    OverlapDialog forCurves(curves);
    forCurves.show();
    EXPECT_FALSE(Control(&forCurves, 1002)->isVisible());
    EXPECT_FALSE(Control(&forCurves, 1006)->isVisible());
}

TEST(Dialogs, IterationsStoreTheSixIntegers)
{
    Messages m;
    WorkingCopy copy = SplitTables(samples::ThreeSteps());
    IterationsDialog dialog(copy, 2);
    // A number wider than its five columns of the deck is refused, never cut (123456 to 12345).
    Type(&dialog, 1000, QStringLiteral("123456"));
    Click(&dialog, "ok");
    EXPECT_EQ(m.recorded.ShownTexts(), std::vector<std::string>{"Tapez un nombre entier compris entre 0 et 99999."});
    Type(&dialog, 1000, QStringLiteral("50"));
    Type(&dialog, 1001, QStringLiteral("-10000"));
    Click(&dialog, "ok");
    EXPECT_EQ(m.recorded.ShownTexts().back(), "Tapez un nombre entier compris entre -9999 et 99999.");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    Type(&dialog, 1001, QStringLiteral("-1"));
    Type(&dialog, 1014, QStringLiteral("500"));
    Screenshot(&dialog, "137-iterations");
    Click(&dialog, "ok");
    EXPECT_EQ(copy.tables.Control(2)[MaxIterations], 50);
    EXPECT_EQ(copy.tables.Control(2)[MonitorStations + 4], 500) << "brought into range by the validation";
    EXPECT_EQ(copy.tables.Control(2)[MonitorStations], -1);
}

// Drags over the beam from one point to another (area coordinates).
void Drag(QWidget* beam, QPoint from, QPoint to)
{
    QTest::mousePress(beam, Qt::LeftButton, {}, from);
    QTest::mouseMove(beam, to);
    QTest::mouseRelease(beam, Qt::LeftButton, {}, to);
}

TEST(Dialogs, StationDialogStoresARangePickedWithTheMouseAndChecksOverlaps)
{
    ScopedDialogs scoped;
    Messages m;
    WorkingCopy copy = SplitTables(samples::ThreeSteps());  // step 1: 20 increments of 0.5
    std::vector<ValueEdit> shown;
    Dialogs().value = [&](ValueEdit& edit, QWidget*) {
        shown.push_back(edit);
        edit.start = 4;
        edit.end = 8;
        return true;
    };
    int overlaps = 0;
    Dialogs().overlap = [&](Overlap&, QWidget*) {
        ++overlaps;
        return false;  // "Annuler": the station dialog stays open
    };
    StationDialog dialog(copy, 1);
    dialog.show();
    Control<QComboBox>(&dialog, 1016)->setCurrentIndex(KindRigidity);
    // 38.8 pixels a station: station 2 at 97.6, station 5 at 214.
    Drag(dialog.Beam(), {100, 107}, {220, 107});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].from, 2);
    EXPECT_EQ(shown[0].to, 5);
    EXPECT_EQ(dialog.Editor().Copy().Ranges[ValueF].back(), (RangeEntry{2, 4, 1, 5, 8}));
    // Released below the beam: no dialog.
    Drag(dialog.Beam(), {100, 107}, {220, 150});
    EXPECT_EQ(shown.size(), 1u);

    // A range over the spring of 0..20: the overlap dialog is shown, its cancel keeps the dialog open.
    Control<QComboBox>(&dialog, 1016)->setCurrentIndex(KindSpring);
    shown.clear();
    Dialogs().value = [&](ValueEdit& edit, QWidget*) {
        shown.push_back(edit);
        edit.from = 7;
        edit.to = 9;
        edit.start = edit.end = 300;
        return true;
    };
    Drag(dialog.Beam(), {30, 107}, {30, 107});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].from, 0) << "the spring of the whole beam is shown";
    EXPECT_EQ(shown[0].to, 20);
    EXPECT_EQ(shown[0].start, 12000);
    Control<QComboBox>(&dialog, 1016)->setCurrentIndex(KindRigidity);
    dialog.Editor().MouseDown(100, 107);
    dialog.Editor().MouseMove(220, 107);
    Screenshot(&dialog, "133-stations");
    dialog.Editor().ClearSelection();
    Click(&dialog, "ok");
    EXPECT_EQ(overlaps, 0) << "the spring was split around 7..9";
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(copy.Ranges[ValueS].size(), 3u);
}

TEST(Dialogs, StationDialogDrawsEveryKindOfEntry)
{
    WorkingCopy copy = SplitTables(samples::ThreeSteps());  // step 1: 20 increments, E and B given
    copy.tables.Table3.push_back({1, 1, -0.02, 0, 1});
    copy.tables.Table3.push_back({2, 2, 0, 0.001, 1});
    copy.tables.Table3.push_back({3, 3, 0.01, -0.002, 1});
    for (int kind = ValueF; kind <= ValueP; ++kind)
        copy.Ranges[static_cast<std::size_t>(kind)].push_back({5, 10.0 * (kind + 1), 1, 8, 20.0 * (kind + 1)});
    SupportCurveEntry curve;
    curve.FromStation = 10;
    curve.ToStation = 12;
    curve.Step = 1;
    copy.tables.Table5.push_back(curve);
    StationDialog dialog(copy, 1);
    Screenshot(&dialog, "133-stations-every-kind");
    // Labels at each station: the spring in modulus mode ("k="), varying from 30 to 60 over 5..8.
    platform::RecordingDC dc;
    dialog.Editor().Paint(dc);
    for (const char* label : {"k=30.00", "k=40.00", "k=50.00", "k=60.00", "Q=20.00", "P=120.00", "C"})
        EXPECT_TRUE(dc.findText(label).has_value()) << label;
}

TEST(Dialogs, MainInputKeepsDescriptionsAndCancelLeavesTheDocument)
{
    ScopedDialogs scoped;
    Messages m;
    DeckTables t = samples::ThreeSteps();
    const DeckTables before = t;
    // The station dialog used, then Cancel: the document is untouched.
    Dialogs().stations = [](WorkingCopy& copy, int step, QWidget*) {
        copy.tables.Table3.push_back({1, 1, 0.5, 0, static_cast<double>(step)});
        return true;
    };
    {
        MainInputDialog dialog(t);
        ClickId(&dialog, 1008);
        Click(&dialog, "cancel");
    }
    EXPECT_TRUE(t == before);

    MainInputDialog dialog(t);
    EXPECT_EQ(Control<QLineEdit>(&dialog, 1001)->text(), QStringLiteral("Phase 1"));
    ClickId(&dialog, 1003);
    EXPECT_EQ(Control<QLineEdit>(&dialog, 1000)->text(), QStringLiteral("2"));
    EXPECT_TRUE(Control<QCheckBox>(&dialog, 1005)->isChecked());
    ClickId(&dialog, 1003);
    Type(&dialog, 1001, QStringLiteral("Phase 3 décrite"));
    ClickId(&dialog, 1004);  // a fourth step: the description typed for step 3 is kept
    EXPECT_EQ(Control<QLineEdit>(&dialog, 1000)->text(), QStringLiteral("4"));
    Type(&dialog, 1001, QStringLiteral("Phase 4"));
    // Keeping deflections, characteristics and curves leaves nothing for the station dialog.
    for (int id : {1007, 1009, 1011})
        ClickId(&dialog, id);
    EXPECT_TRUE(Control(&dialog, 1008)->isHidden());
    Screenshot(&dialog, "130-saisie-principale");
    Click(&dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(t.StepCount, 4);
    EXPECT_EQ(t.StepDescription[2], "Phase 3 décrite");
    EXPECT_EQ(t.StepDescription[3], "Phase 4");
    EXPECT_EQ(t.Control(4)[HoldTable3], 1);
    EXPECT_EQ(t.Control(4)[HoldTable2], 0);
    EXPECT_EQ(t.Table3.size(), 2u);
}

// A description longer than its 36-character card field, typed or brought by a deck, is shown
// whole; leaving the step or OK refuses it with the limit, and it is never cut.
TEST(Dialogs, MainInputRefusesADescriptionTooLongForItsCard)
{
    ScopedDialogs scoped;
    Messages m;
    DeckTables t = samples::ThreeSteps();
    const std::string long45 = "Tete libre, courbes de reaction non lineaires";
    t.Description(2) = long45;
    const DeckTables before = t;
    MainInputDialog dialog(t);
    ClickId(&dialog, 1003);
    EXPECT_EQ(Control<QLineEdit>(&dialog, 1001)->text().toStdString(), long45);
    Screenshot(&dialog, "130-description-too-long");
    const std::string refused = "La description d'une étape a 36 caractères au plus ; celle-ci en a 45.";
    for (const char* button : {"c1003", "c1002", "c1004", "c1010", "ok"}) {
        Click(&dialog, button);
        EXPECT_EQ(m.recorded.ShownTexts(), std::vector<std::string>{refused}) << button;
        EXPECT_EQ(Control<QLineEdit>(&dialog, 1000)->text(), QStringLiteral("2")) << button;
        m.recorded.Clear();
    }
    Type(&dialog, 1000, QStringLiteral("3"));
    emit Control<QLineEdit>(&dialog, 1000)->editingFinished();
    EXPECT_EQ(m.recorded.ShownTexts(), std::vector<std::string>{refused});
    EXPECT_EQ(Control<QLineEdit>(&dialog, 1000)->text(), QStringLiteral("2"));
    EXPECT_TRUE(t == before) << "nothing committed";

    Type(&dialog, 1001, QString::fromStdString(std::string(35, 'd') + "é"));
    Click(&dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(t.Description(2), std::string(35, 'd') + "é");
}

}  // namespace

namespace {

// Every dialog of Brisquet, with the about box, shows its title whole: the window frame writes the
// title and the program's name after it (" — Brisquet") in a bold face beside its icon and buttons,
// and cuts in the middle what the window is too narrow for ("Saisie des car…outre — Brisquet").
// The dialogs' labels and buttons are the language file's: the French one, as Brisquet runs, and
// another one put in its place.
TEST(Dialogs, LabelsAndButtonsSpeakTheLanguageFile)
{
    struct Case {
        const char* file;
        QStringList title, geometry, valueButtons, mainInput, values, stations;
    };
    const Case cases[] = {
        {"FR.lng", {"Titre", "Commentaire", "OK", "Annuler"}, {"Géométrie", "Module d'Young", "Longueur de la poutre", "Caractéristiques géotechniques", "Utiliser les rigidités de flexion"}, {"Supprimer"},
         {"Etape n°", "Géométrie de la poutre", "Conserver les déformées et tangentes", "Itérations"},
         {"SAISIE DES RIGIDITES", "Station initiale", "valeur", "Station finale"},
         {"Etape de calcul n° 1", "Choisissez le type de données à saisir"}},
        {"EN.lng", {"Title", "Comment", "OK", "Cancel"}, {"Geometry", "Young's modulus", "Beam length", "Geotechnical properties", "Use the flexural rigidities"}, {"Delete"},
         {"Step no.", "Beam geometry", "Keep the deflections and slopes", "Iterations"},
         {"RIGIDITY INPUT", "First station", "value", "Last station"},
         {"Calculation step no. 1", "Choose the kind of data to enter"}},
    };
    for (const Case& c : cases) {
        platform::testing::SuiteLanguage language{c.file};
        ASSERT_TRUE(language.Read()) << c.file;
        Messages messages;
        DeckTables tables = samples::ThreeSteps();
        WorkingCopy copy = SplitTables(samples::ThreeSteps());
        ValueEdit value{KindRigidity, 3, 5, 2.5e5, 2.5e5, false};
        TitleDialog title(tables);
        GeometryDialog geometry(copy, 1);
        ValueDialog values(value);
        QStringList titleTexts;
        for (const QLabel* l : title.findChildren<QLabel*>()) titleTexts << l->text();
        for (const QPushButton* b : title.findChildren<QPushButton*>()) titleTexts << b->text();
        EXPECT_EQ(titleTexts, c.title) << c.file;
        QStringList shown;
        for (const QGroupBox* g : geometry.findChildren<QGroupBox*>()) shown << g->title();
        for (const QLabel* l : geometry.findChildren<QLabel*>()) shown << l->text();
        for (const QAbstractButton* b : geometry.findChildren<QAbstractButton*>()) shown << b->text();
        for (const QString& t : c.geometry) EXPECT_TRUE(shown.contains(t)) << c.file << ": " << t.toStdString();
        QStringList buttons;
        for (const QPushButton* b : values.findChildren<QPushButton*>()) buttons << b->text();
        for (const QString& t : c.valueButtons) EXPECT_TRUE(buttons.contains(t)) << c.file << ": " << t.toStdString();
        QStringList valueLabels, stationLabels;
        for (const QLabel* l : values.findChildren<QLabel*>()) valueLabels << l->text();
        for (const QString& t : c.values) EXPECT_TRUE(valueLabels.contains(t)) << c.file << ": " << t.toStdString();
        StationDialog stations(copy, 1);
        for (const QLabel* l : stations.findChildren<QLabel*>()) stationLabels << l->text();
        for (const QString& t : c.stations) EXPECT_TRUE(stationLabels.contains(t)) << c.file << ": " << t.toStdString();
        MainInputDialog mainInput(tables);
        QStringList mainTexts;
        for (const QGroupBox* g : mainInput.findChildren<QGroupBox*>()) mainTexts << g->title();
        for (const QLabel* l : mainInput.findChildren<QLabel*>()) mainTexts << l->text();
        for (const QAbstractButton* b : mainInput.findChildren<QAbstractButton*>()) mainTexts << b->text();
        for (const QString& t : c.mainInput) EXPECT_TRUE(mainTexts.contains(t)) << c.file << ": " << t.toStdString();
    }
}

TEST(Dialogs, EveryDialogIsWideEnoughForItsTitle)
{
    const QString name = QApplication::applicationDisplayName();
    QApplication::setApplicationDisplayName(QStringLiteral("Brisquet"));
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The title as the frame shows it, and some 100 pixels of the frame's icon and of its buttons
    // (close, and help or maximise).
    auto check = [&](QWidget* dialog) {
        const QString shown = dialog->windowTitle() + QString::fromUtf8(" \u2014 Brisquet");
        EXPECT_GE(dialog->width(), QFontMetrics(bold).horizontalAdvance(shown) + 100)
            << dialog->windowTitle().toStdString() << ": " << dialog->width() << " pixels";
    };
    {
        Messages messages;
        DeckTables tables = samples::ThreeSteps();
        WorkingCopy copy = SplitTables(samples::ThreeSteps());
        ValueEdit value{KindRigidity, 3, 5, 2.5e5, 2.5e5, false};
        CurveEdit curve;
        curve.points = 2;
        Overlap overlap{KindRigidity, 0, 1, 0, 5, 4, 9, 1, 1, 2, 2};
        TitleDialog title(tables);
        GeometryDialog geometry(copy, 1);
        IterationsDialog iterations(copy, 1);
        ValueDialog values(value);
        CurveDialog curves(curve);
        OverlapDialog overlaps(overlap);
        MainInputDialog input(tables);
        StationDialog stations(copy, 1);
        QStringList titles;
        for (QDialog* d : std::initializer_list<QDialog*>{&title, &geometry, &iterations, &values, &curves, &overlaps,
                                                         &input, &stations}) {
            d->show();
            QApplication::processEvents();
            check(d);
            d->hide();
            titles << d->windowTitle();
        }
        // The titles of the language file, as Brisquet has them.
        EXPECT_EQ(titles, (QStringList{"Cartouche", "Géométrie de la poutre", "Solutions itératives",
                                       "Saisie des caractéristiques mécaniques de la poutre", "Courbes non linéaires",
                                       "Doublon", "Fenêtre de saisie principale", "Caractéristiques des stations"}));
    }
    {
        QeshmoreDoc doc;
        doc.OnNewDocument();
        MainFrame frame(doc);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            if (QWidget* about = QApplication::activeModalWidget()) {
                seen = true;
                check(about);
                static_cast<QDialog*>(about)->accept();
            }
        });
        frame.Action("about")->trigger();
        EXPECT_TRUE(seen) << "the about box opened";
    }
    QApplication::setApplicationDisplayName(name);
}

}  // namespace
