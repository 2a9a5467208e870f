// The data dialogs of the three modes driven as a user would (fields typed, buttons pressed,
// nested dialogs answered), what they store on OK, what Cancel leaves (the saved .car and deck
// written again byte for byte), the limits they refuse; then each mode entered, run and shown
// from the window, its sheet checked on the recording device against the result records.
// Pictures of the dialogs and sheets go to $CORVEX_SCREENSHOTS (else a temporary folder).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QGroupBox>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <array>
#include <set>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "corvex/CarDocument.h"
#include "corvex/CommonDialogs.h"
#include "corvex/CorvexView.h"
#include "corvex/Figures.h"
#include "corvex/FiveRowWidget.h"
#include "corvex/MainFrame.h"
#include "corvex/ProblemDialogs.h"
#include "corvex/UnitSystems.h"
#include "corvex/tests/CorvexTestSupport.h"
#include "platform/core/LanguageFile.h"
#include "platform/core/NumberText.h"
#include "platform/core/Paths.h"
#include "platform/core/ReadFile.h"
#include "platform/core/RegularFile.h"
#include "platform/core/UserMessages.h"
#include "platform/gfx/RecordingDC.h"
#include "platform/qt/QtPainterDC.h"
#include "platform/qt/tests/ScreenCheck.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;

using test::ProgramPath;
using test::ScreenshotFolder;


void Save(QWidget& widget, const char* name)
{
    widget.show();
    QApplication::processEvents();
    widget.grab().save(QString::fromStdString((ScreenshotFolder() / name).string()));
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Type(QLineEdit* field, const QString& text)
{
    field->clear();
    QTest::keyClicks(field, text);
}

// Runs `act` on the next modal dialog of type D once the event loop shows it.
template <class D, class F>
void WhenShown(F act)
{
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        act(*d);
    });
}

class CorvexDialogs : public ::testing::Test {
protected:
    // The problem saved as a .car with its deck, and the bytes of both.
    void SaveBaseline(CorvexProblem& p)
    {
        car = scratch / "essai.car";
        ASSERT_TRUE(SaveDocument(p, car));
        carBytes = ReadBytes(car);
        deckBytes = ReadBytes(scratch / "essai.dat");
        ASSERT_FALSE(deckBytes.empty());
    }
    // Saving the problem again gives the same files.
    void ExpectSameFiles(CorvexProblem& p)
    {
        ASSERT_TRUE(SaveDocument(p, car));
        EXPECT_EQ(ReadBytes(car), carBytes);
        EXPECT_EQ(ReadBytes(scratch / "essai.dat"), deckBytes);
    }

    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
    test::ScratchFolder scratch;
    fs::path car;
    std::string carBytes, deckBytes;
};

CorvexProblem SiBendingPile()
{
    CorvexProblem p = test::SampleCorvex();
    p.UnitSystem = 1;
    p.BendingPileData = {0.5f, 3.0e7f, 10.f, 0.f, 0.f, 10.f, 1.f, 0.003068f, 0.003068f, 0.f};
    return p;
}

TEST_F(CorvexDialogs, LateralReactionTableEditing)
{
    CorvexProblem p = SiBendingPile();
    p.DepthTable.Clear();
    CDialReactionLaterale d(p);
    // A single depth with only Kh typed: 3 m is 300 cm for the engine; "from" then shows the
    // entry's end and "to" goes back to 0.
    Type(d.From(), "3");
    d.To()->clear();
    Type(d.Kh(), "5000");
    EXPECT_TRUE(d.GivenKh()->isChecked());
    EXPECT_FALSE(d.GivenY()->isChecked());
    d.OnUpdate();
    ASSERT_EQ(p.DepthTable.Count(), 1);
    EXPECT_DOUBLE_EQ(p.DepthTable.Row(0).DepthFrom, 300.0);
    EXPECT_DOUBLE_EQ(p.DepthTable.Row(0).DepthTo, 300.0);
    EXPECT_NEAR(p.DepthTable.Row(0).ReactionModulus, 5000 * ToEngine(1, Quantity::ReactionModulus), 1e-12);
    EXPECT_EQ(d.From()->text(), "3");
    EXPECT_EQ(d.To()->text(), "0");
    EXPECT_FALSE(d.GivenKh()->isChecked());
    // Intervals chain: 5 to 9 after 3 to 5.
    Type(d.To(), "5");
    Type(d.Pu(), "800");
    d.OnUpdate();
    EXPECT_EQ(d.From()->text(), "5");
    Type(d.To(), "9");
    Type(d.Y(), "0.01");
    d.OnUpdate();
    ASSERT_EQ(d.List()->rowCount(), 3);
    EXPECT_EQ(d.List()->item(0, 0)->text(), "3");
    EXPECT_EQ(d.List()->item(1, 0)->text(), "3 - 5");
    EXPECT_EQ(d.List()->item(2, 0)->text(), "5 - 9");
    EXPECT_EQ(d.List()->item(2, 0)->background().color(), QColor(190, 220, 250));
    EXPECT_EQ(d.List()->item(1, 3)->text(), "800");
    // Nothing ticked: "Mise à Jour" does nothing.
    Type(d.To(), "12");
    d.GivenY()->setChecked(false);
    d.OnUpdate();
    EXPECT_EQ(p.DepthTable.Count(), 3);

    // Rows 0 and 2 selected: No keeps them, Yes removes exactly those.
    d.List()->clearSelection();
    d.List()->selectionModel()->select(d.List()->model()->index(0, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    d.List()->selectionModel()->select(d.List()->model()->index(2, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    messages.QueueAnswer(platform::MessageAnswer::No);
    d.OnDeleteSelection();
    EXPECT_EQ(p.DepthTable.Count(), 3);
    messages.QueueAnswer(platform::MessageAnswer::Yes);
    d.OnDeleteSelection();
    ASSERT_EQ(p.DepthTable.Count(), 1);
    EXPECT_DOUBLE_EQ(p.DepthTable.Row(0).DepthFrom, 300.0);
    EXPECT_DOUBLE_EQ(p.DepthTable.Row(0).DepthTo, 500.0);
    Save(d, "corvex-dialog-reaction.png");
    // Cancel gives back the table as it was when the dialog opened.
    d.reject();
    EXPECT_EQ(p.DepthTable.Count(), 0);
}

TEST_F(CorvexDialogs, BendingPileOkStoresCancelLeavesFiles)
{
    CorvexProblem p = SiBendingPile();
    SaveBaseline(p);
    {
        // Reaction dialog confirmed, then the problem dialog cancelled: nothing stays.
        CDialProblemeCorvex d(p);
        EXPECT_EQ(d.Unit(0)->text(), "m");
        Type(d.Field(0), "0.8");
        CDialReactionLaterale r(d.Working());
        Type(r.From(), "0");
        Type(r.To(), "10");
        Type(r.Kh(), "99");
        r.OnUpdate();
        r.accept();
        EXPECT_NEAR(d.Working().DepthTable.Row(0).ReactionModulus, 99 * ToEngine(1, Quantity::ReactionModulus), 1e-9);
        Save(d, "corvex-dialog-bending.png");
        d.reject();
        ExpectSameFiles(p);
    }
    {
        // 250 increments pass, 252.5 do not (nothing stored).
        CDialProblemeCorvex d(p);
        Type(d.Field(5), "250");
        Type(d.Field(6), "0.99");
        d.accept();
        EXPECT_NE(d.result(), QDialog::Accepted);
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].text, "Attention, le nombre d'incréments est supérieur à la limite (250).");
        EXPECT_EQ(messages.Shown()[0].icon, platform::MessageIcon::Warning);
        EXPECT_FLOAT_EQ(p.BendingPileData.PileLength, 10.f);
        Type(d.Field(6), "1");
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(p.Stations.StationCount, 251);
    }
    {
        // Values of more than six digits are shown whole: OK without a change keeps them.
        p.BendingPileData.PileModulus = 31234567.f;
        p.BendingPileData.InitialInertia = 0.00306796f;
        CDialProblemeCorvex d(p);
        EXPECT_EQ(d.Field(1)->text(), "31234568");
        d.accept();
        ASSERT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(p.BendingPileData.PileModulus, 31234567.f);
        EXPECT_EQ(p.BendingPileData.InitialInertia, 0.00306796f);
    }
    {
        // Written with their digits, as the sheet writes them ("2010620 cm4", not 2.01062e+06): the
        // same digits with the point moved, which OK reads back as the same value.
        const struct { float value; const char* shown; } cases[] = {
            {2010620.f, "2010620"}, {2.5e-5f, "0.000025"}, {1.5e7f, "15000000"}, {0.00306796f, "0.00306796"}};
        for (const auto& c : cases) {
            p.BendingPileData.InitialInertia = p.BendingPileData.FinalInertia = c.value;
            CDialProblemeCorvex d(p);
            EXPECT_EQ(d.Field(7)->text().toStdString(), c.shown);
            EXPECT_EQ(d.Field(8)->text().toStdString(), c.shown);
            d.accept();
            ASSERT_EQ(d.result(), QDialog::Accepted) << c.shown;
            EXPECT_EQ(p.BendingPileData.InitialInertia, c.value) << c.shown;
            EXPECT_EQ(p.BendingPileData.FinalInertia, c.value) << c.shown;
        }
        p.BendingPileData.InitialInertia = p.BendingPileData.FinalInertia = 0.00306796f;
    }
    {
        // OK: values stored, stations sampled from the table in both units.
        CDialProblemeCorvex d(p);
        Type(d.Field(5), "12");
        Type(d.Field(6), "0.5");
        Type(d.Field(2), "25");
        d.accept();
        ASSERT_EQ(d.result(), QDialog::Accepted);
        EXPECT_FLOAT_EQ(p.BendingPileData.HorizontalLoad, 25.f);
        EXPECT_NEAR(p.BendingPileEngineData.PileLength, 1200.0, 1e-3);
        ASSERT_EQ(p.Stations.StationCount, 25);
        // The sample's table: Kh 2 kg/cm3 down to 10 m, Y 1 cm over the top 3 m.
        EXPECT_FLOAT_EQ(p.Stations.Engine.Depth[4], 200.f);
        EXPECT_FLOAT_EQ(p.Stations.Engine.Kh[4], 2.f);
        EXPECT_NEAR(p.Stations.User.Kh[4], 2.0 * ToUser(1, Quantity::ReactionModulus), 1e-3);
        EXPECT_NEAR(p.Stations.User.Y[4], 0.01, 1e-6);
        EXPECT_TRUE(p.ResultsValid);
        EXPECT_FALSE(p.EngineResultsLoaded);
    }
}

TEST_F(CorvexDialogs, ImportFromTheProblemDialog)
{
    CorvexProblem p = SiBendingPile();
    const std::string v12 =
        "Tarvane V1.2\n#MODULE\n1\n#PIEU\n0 0 0 0 0.5 12 1 0 0 0\na\nb\n#VALPRESSIOPROF\n5 1.2 0 0\n";
    const fs::path file = scratch / "ancien.tvx";
    scratch.write("ancien.tvx", v12);
    scratch.write("courant.tvx", "Tarvane V1.4.8\n");
    CDialProblemeCorvex d(p);
    d.askRheology = [] {
        RheologicalChoice c;
        c.Alpha0 = 0.5;
        return c;
    };
    d.chooseFile = [&] { return QString::fromStdString((scratch / "courant.tvx").string()); };
    messages.QueueAnswer(platform::MessageAnswer::Yes);  // the table has rows: overwrite?
    d.Import();
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[1].text,
              "Format ou version du fichier non pris en charge : Corvex importe les projets de Tarvane enregistrés par "
              "les versions V0.0 à V1.13, dont la première ligne est « Tarvane V0.0 » à « Tarvane V1.13 » ; celle de ce "
              "fichier est « Tarvane V1.4.8 ».");
    EXPECT_EQ(d.Working().DepthTable.Count(), p.DepthTable.Count());

    d.chooseFile = [&] { return QString::fromStdString(file.string()); };
    messages.QueueAnswer(platform::MessageAnswer::Yes);
    d.Import();
    EXPECT_EQ(d.Field(0)->text(), "0.5");
    EXPECT_EQ(d.Field(5)->text(), "12");
    ASSERT_EQ(d.Working().DepthTable.Count(), 1);
    // EM = 10 x 1.2 = 12, alpha 0.5, B = 0.5 m: Kh = 107844.59 kPa/m, 10.784459 kg/cm3.
    EXPECT_NEAR(d.Working().DepthTable.Row(0).ReactionModulus, 10.7844593, 1e-6);
    EXPECT_EQ(ReadBytes(file), v12);
    // Cancel: the document keeps its table.
    d.reject();
    EXPECT_EQ(p.DepthTable.Count(), 2);

    // The title block of an import stays even when the dialog is then cancelled; the pile
    // values and the table do not.
    scratch.write("cartouche.tvx", "Tarvane V1.2\n#CARTOUCHE\nPont sur la Loire\nCul\xE9" "e C0\nSondage SP2\nx\n"
                                   "REF-12\nx\nFig 3\nx\n#MODULE\n1\n#PIEU\n0 0 0 0 0.8 15 1 0 0 0\na\nb\n"
                                   "#VALPRESSIOPROF\n5 1.2 0 0\n");
    CDialProblemeCorvex cancelled(p);
    cancelled.askRheology = [] { return RheologicalChoice{}; };
    cancelled.chooseFile = [&] { return QString::fromStdString((scratch / "cartouche.tvx").string()); };
    messages.QueueAnswer(platform::MessageAnswer::Yes);
    cancelled.Import();
    cancelled.reject();
    EXPECT_EQ(p.Title.Title, "Pont sur la Loire");
    EXPECT_EQ(p.Title.Comment1, "Culée C0");
    EXPECT_EQ(p.Title.Reference, "REF-12");
    EXPECT_EQ(p.Title.FigureNumber, "Fig 3");
    EXPECT_FLOAT_EQ(p.BendingPileData.Diameter, 0.5f);
    EXPECT_EQ(p.DepthTable.Count(), 2);

    CDialCoeffRheologique r;
    EXPECT_FALSE(r.StepDepth(0)->isEnabled());
    EXPECT_FALSE(r.Step(1)->isEnabled());
    r.Step(0)->click();
    EXPECT_TRUE(r.StepDepth(0)->isEnabled());
    EXPECT_TRUE(r.Step(1)->isEnabled());
    r.Step(1)->click();
    r.Step(0)->click();  // unticking the first step unticks and disables the next
    EXPECT_FALSE(r.Step(1)->isChecked());
    EXPECT_FALSE(r.Step(1)->isEnabled());
    Save(r, "corvex-dialog-rheologique.png");
}

TEST_F(CorvexDialogs, SinglePileDialogsLimitsOkAndCancel)
{
    CorvexProblem p = test::SampleNembra();
    SaveBaseline(p);
    {
        CDialProblemeNembra d(p);
        EXPECT_FALSE(d.Field(5)->isVisibleTo(&d));  // no discontinuity: its fields hidden
        d.Discontinuity()->click();
        EXPECT_TRUE(d.Field(5)->isVisibleTo(&d));
        // Counts beyond the arrays or the engine are refused at entry.
        for (auto [field, text] : {std::pair{3, "51"}, {7, "21"}, {7, "0"}, {4, "50"}}) {
            CDialProblemeNembra fresh(p);
            Type(fresh.Field(field), text);
            fresh.accept();
            EXPECT_NE(fresh.result(), QDialog::Accepted) << field << " " << text;
        }
        EXPECT_EQ(messages.Shown().size(), 4u);
        // Section editor typed then the main dialog cancelled: nothing reaches the document.
        WhenShown<CRowEditorDialog>([](CRowEditorDialog& e) {
            Type(e.Editor()->Field(0, 1), "1.2");
            e.accept();
        });
        d.OpenSections();
        EXPECT_FLOAT_EQ(d.Working().Nembra.SectionDiameter[0], 1.2f);
        Save(d, "corvex-dialog-nembra.png");
        d.reject();
        ExpectSameFiles(p);
    }
    {
        // Four sections alike, the first 5 long: one section row to edit, four soil rows at
        // depths 0, 5, 10, 15.
        CDialProblemeNembra d(p);
        Type(d.Field(3), "4");
        ASSERT_TRUE(d.StoreFields());
        d.Working().Nembra.SectionLength[0] = 5.f;
        WhenShown<CRowEditorDialog>([](CRowEditorDialog& e) {
            EXPECT_EQ(e.Editor()->Label(3)->text(), "Section n°4");
            EXPECT_EQ(e.Editor()->Field(3, 0)->text(), "15");
            EXPECT_EQ(e.Editor()->Field(3, 1)->text(), "5");
            EXPECT_EQ(e.Editor()->Label(4)->text(), "Base n°1");
            e.reject();
        });
        d.OpenSoil();
        WhenShown<CRowEditorDialog>([](CRowEditorDialog& e) {
            EXPECT_TRUE(e.Editor()->Label(0)->isVisibleTo(&e));
            EXPECT_FALSE(e.Editor()->Label(1)->isVisibleTo(&e));
            e.reject();
        });
        d.OpenSections();
        d.reject();
    }
    {
        // Three sections not alike, two bases, a change of diameter: the soil editor lists
        // "Section n°1..3", "Base n°1..2" and the discontinuity rows, with depths summed.
        CDialProblemeNembra d(p);
        Type(d.Field(3), "3");
        Type(d.Field(4), "2");
        d.SameProperties()->setChecked(false);
        ASSERT_TRUE(d.StoreFields());
        CorvexProblem& w = d.Working();
        w.Nembra.SectionLength[0] = 4.f;
        w.Nembra.SectionLength[1] = 3.f;
        w.Nembra.SectionLength[2] = 3.f;
        WhenShown<CRowEditorDialog>([](CRowEditorDialog& e) {
            EXPECT_EQ(e.Editor()->Label(0)->text(), "Section n°1");
            EXPECT_EQ(e.Editor()->Field(2, 0)->text(), "7");  // depth of section 3
            EXPECT_EQ(e.Editor()->Field(2, 1)->text(), "3");
            EXPECT_TRUE(e.Editor()->Field(2, 0)->isReadOnly());
            Type(e.Editor()->Field(1, 2), "35000");  // soil modulus of section 2
            Save(e, "corvex-dialog-nembra-sol.png");
            e.accept();
        });
        d.OpenSoil();
        EXPECT_FLOAT_EQ(w.Nembra.SoilModulus[1], 35000.f);
        WhenShown<CRowEditorDialog>([](CRowEditorDialog& e) {
            EXPECT_EQ(e.Editor()->Label(3)->text(), "Incrément n°4");
            Type(e.Editor()->Field(3, 0), "300");
            e.reject();  // Cancel of the editor drops the row
        });
        d.OpenIncrements();
        EXPECT_FLOAT_EQ(w.Nembra.LoadIncrements[3], 200.f);
        d.accept();
        ASSERT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(p.Nembra.SectionCount, 3.f);
        EXPECT_EQ(p.Nembra.SameProperties, 0.f);
        EXPECT_FLOAT_EQ(p.Nembra.SoilModulus[1], 35000.f);
    }
}

TEST_F(CorvexDialogs, PileGroupDialogsLimitsOkAndCancel)
{
    CorvexProblem p = test::SampleOstrel();
    SaveBaseline(p);
    {
        CDialChargesGroupe d(p);
        Type(d.Count(), "31");
        d.accept();
        EXPECT_NE(d.result(), QDialog::Accepted);
        ASSERT_EQ(messages.Shown().size(), 1u);
        Type(d.Count(), "3");
        Type(d.Load(2), "-50");
        WhenShown<CRowEditorDialog>([](CRowEditorDialog& e) {
            EXPECT_TRUE(e.Editor()->Field(2, 4)->isVisibleTo(&e));
            EXPECT_FALSE(e.Editor()->Field(3, 0)->isVisibleTo(&e));  // rows 4 and 5 hidden whole
            EXPECT_FALSE(e.Editor()->Label(4)->isVisibleTo(&e));
            Type(e.Editor()->Field(0, 4), "0.25");
            Save(e, "corvex-dialog-geometrie.png");
            e.accept();
        });
        d.OpenGeometry();
        EXPECT_FLOAT_EQ(d.Working().Group.PileGeometry[0][4], 0.25f);
        Save(d, "corvex-dialog-groupe.png");
        QTest::keyClick(d.Count(), Qt::Key_Escape);  // Escape cancels
        EXPECT_EQ(d.result(), QDialog::Rejected);
        ExpectSameFiles(p);
    }
    {
        CDialChargesGroupe d(p);
        Type(d.Count(), "2");
        WhenShown<CRowEditorDialog>([](CRowEditorDialog& e) {
            Type(e.Editor()->Field(1, 0), "123");
            Save(e, "corvex-dialog-rigidites.png");
            e.accept();
        });
        d.OpenStiffness();
        d.show();
        QTest::keyClick(d.Count(), Qt::Key_Return);  // Enter confirms
        ASSERT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(p.Group.PileCount, 2);
        EXPECT_FLOAT_EQ(p.Group.PileStiffness[1][0], 123.f);
        // The piles beyond the count keep their values for a count raised again.
        EXPECT_FLOAT_EQ(p.Group.PileGeometry[3][0], -1.5f);
    }
}

// Fields read a decimal comma as a point, as the main program, Brisquet and Lumarel do; a field
// that holds no finite number a single-precision record can hold ("nan", "inf", "1e999", "1e39")
// is named in the message, takes the focus and nothing is stored.
TEST_F(CorvexDialogs, FieldsTakeADecimalCommaAndNameTheFieldTheyRefuse)
{
    const char* const refused[] = {"abc", "nan", "inf", "-inf", "1e999", "1e39", "1,2,3"};
    auto expectRefused = [&](QDialog& d, QLineEdit* field, const char* name, const char* text) {
        EXPECT_NE(d.result(), QDialog::Accepted) << name << " " << text;
        ASSERT_FALSE(messages.Shown().empty()) << name << " " << text;
        EXPECT_NE(messages.Shown().back().text.find(std::string("« ") + name + " »"), std::string::npos)
            << messages.Shown().back().text;
        EXPECT_EQ(d.focusWidget(), field) << name << " " << text;
        messages.Clear();
    };
    {
        CorvexProblem p = SiBendingPile();
        for (const char* text : refused) {
            CDialProblemeCorvex d(p);
            Type(d.Field(2), text);
            d.accept();
            expectRefused(d, d.Field(2), "Charge horizontale", text);
        }
        // Finite as typed, beyond a float in the engine's units: 1e31 m4 is 1e39 cm4.
        CDialProblemeCorvex big(p);
        Type(big.Field(7), "1e31");
        big.accept();
        expectRefused(big, big.Field(7), "Moment d'inertie initial", "1e31");
        EXPECT_FLOAT_EQ(p.BendingPileData.HorizontalLoad, 10.f);
        CDialProblemeCorvex d(p);
        Type(d.Field(2), "12,5");
        d.accept();
        ASSERT_EQ(d.result(), QDialog::Accepted);
        EXPECT_FLOAT_EQ(p.BendingPileData.HorizontalLoad, 12.5f);

        CDialReactionLaterale r(p);
        Type(r.From(), "0");
        Type(r.To(), "2,5");
        for (const char* text : refused) {
            Type(r.Kh(), text);
            r.OnUpdate();
            expectRefused(r, r.Kh(), "Module de réaction Kh", text);
        }
        Type(r.Kh(), "1500,5");
        r.OnUpdate();
        ASSERT_EQ(p.DepthTable.Count(), 3);
        EXPECT_DOUBLE_EQ(p.DepthTable.Row(0).DepthTo, 250.0);
        EXPECT_NEAR(p.DepthTable.Row(0).ReactionModulus, 1500.5 * 0.0001, 1e-12);  // kPa/m to kg/cm3
    }
    {
        CorvexProblem p = test::SampleNembra();
        for (const char* text : refused) {
            CDialProblemeNembra d(p);
            Type(d.Field(2), text);
            d.accept();
            expectRefused(d, d.Field(2), "Coef. de Poisson", text);
        }
        CDialProblemeNembra d(p);
        Type(d.Field(0), "10,5");
        d.accept();
        ASSERT_EQ(d.result(), QDialog::Accepted);
        EXPECT_FLOAT_EQ(p.Nembra.PileLength, 10.5f);

        // A row of the increments: named by its row and column; nothing goes back.
        CorvexProblem w = p;
        CRowEditorDialog e("Caractéristiques du chargement", w, 3, {"Valeur de l'incrément de charge"},
                           [](int entry) { return QString("Incrément n°%1").arg(entry + 1); },
                           [](const CorvexProblem& q, int i, int) { return q.Nembra.LoadIncrements[std::size_t(i)]; },
                           [](CorvexProblem& q, int i, int, float v) { q.Nembra.LoadIncrements[std::size_t(i)] = v; });
        Type(e.Editor()->Field(0, 0), "150,5");
        for (const char* text : refused) {
            Type(e.Editor()->Field(1, 0), text);
            e.accept();
            expectRefused(e, e.Editor()->Field(1, 0), "Incrément n°2, Valeur de l'incrément de charge", text);
            EXPECT_FLOAT_EQ(w.Nembra.LoadIncrements[0], 200.f) << "nothing written back";
        }
        Type(e.Editor()->Field(1, 0), "250");
        e.accept();
        ASSERT_EQ(e.result(), QDialog::Accepted);
        EXPECT_FLOAT_EQ(w.Nembra.LoadIncrements[0], 150.5f);
        EXPECT_FLOAT_EQ(w.Nembra.LoadIncrements[1], 250.f);

        // Scrolling writes the shown rows back: a refused field keeps the rows where they are.
        CRowEditorDialog seven("Caractéristiques du chargement", w, 7, {"Valeur de l'incrément de charge"},
                               [](int entry) { return QString("Incrément n°%1").arg(entry + 1); },
                               [](const CorvexProblem& q, int i, int) {
                                   return q.Nembra.LoadIncrements[std::size_t(i)];
                               },
                               [](CorvexProblem& q, int i, int, float v) {
                                   q.Nembra.LoadIncrements[std::size_t(i)] = v;
                               });
        Type(seven.Editor()->Field(2, 0), "1e999");
        seven.Editor()->ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QApplication::processEvents();
        EXPECT_EQ(seven.Editor()->Top(), 0);
        expectRefused(seven, seven.Editor()->Field(2, 0), "Incrément n°3, Valeur de l'incrément de charge", "1e999");
        Type(seven.Editor()->Field(2, 0), "300,5");
        seven.Editor()->ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QApplication::processEvents();
        EXPECT_EQ(seven.Editor()->Top(), 1);
        EXPECT_EQ(seven.Editor()->Field(1, 0)->text(), "300.5");
    }
    {
        CorvexProblem p = test::SampleOstrel();
        for (const char* text : refused) {
            CDialChargesGroupe d(p);
            Type(d.Load(3), text);
            d.accept();
            expectRefused(d, d.Load(3), "MX", text);
        }
        CDialChargesGroupe d(p);
        Type(d.Load(1), "1200,25");
        d.accept();
        ASSERT_EQ(d.result(), QDialog::Accepted);
        EXPECT_FLOAT_EQ(p.Group.CapLoads[1], 1200.25f);
    }
    {
        CDialCoeffRheologique r;
        Type(r.Alpha0(), "0,33");
        r.Step(0)->click();
        Type(r.StepDepth(0), "inf");
        r.accept();
        expectRefused(r, r.StepDepth(0), "Jusque la profondeur (palier 1)", "inf");
        Type(r.StepDepth(0), "5,5");
        Type(r.StepAlpha(0), "0,5");
        r.accept();
        ASSERT_EQ(r.result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(r.Choice().Alpha0, 0.33);
        EXPECT_DOUBLE_EQ(r.Choice().StepDepth[0], 5.5);
    }
}

// Each dialog is as wide as its title, so the frame never elides the caption (Corvex sets no
// display name: the frame adds nothing after the title).
TEST_F(CorvexDialogs, DialogsAreAsWideAsTheirTitle)
{
    CorvexProblem corvex = SiBendingPile(), nembra = test::SampleNembra(), ostrel = test::SampleOstrel();
    CDialProblemeCorvex bending(corvex);
    CDialProblemeNembra single(nembra);
    CDialChargesGroupe group(ostrel);
    CDialReactionLaterale reaction(corvex);
    CDialCoeffRheologique rheology;
    CDialPreferences preferences(corvex, scratch.path());
    CDialCartoucheCorvex title(corvex.Title);
    CDialProblemeImpression printing(false, false);
    CAboutDlg about;
    CDialChoixMode mode(kModeNone);
    QFont bold = QApplication::font();
    bold.setBold(true);
    for (QDialog* d : std::initializer_list<QDialog*>{&bending, &single, &group, &reaction, &rheology, &preferences,
                                                     &title, &printing, &about, &mode}) {
        const QString shown = d->windowTitle();
        // A caption says what the window is: a blank one reads as a broken window in a window list.
        EXPECT_FALSE(shown.trimmed().isEmpty()) << "a dialog without a caption";
        d->show();
        QApplication::processEvents();
        EXPECT_GE(d->width(), QFontMetrics(bold).horizontalAdvance(shown) + 120) << d->windowTitle().toStdString();
        d->hide();
    }
    Save(preferences, "corvex-dialog-preferences.png");
}

// What a window shows in words: its caption, labels, buttons, group titles, list entries and the
// headings of its tables.
std::vector<QString> WordsOf(QWidget& w)
{
    std::vector<QString> shown = {w.windowTitle()};
    for (QLabel* l : w.findChildren<QLabel*>()) shown.push_back(l->text());
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) shown.push_back(b->text());
    for (QGroupBox* g : w.findChildren<QGroupBox*>()) shown.push_back(g->title());
    for (QComboBox* c : w.findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i) shown.push_back(c->itemText(i));
    for (QTableWidget* t : w.findChildren<QTableWidget*>())
        for (int c = 0; c < t->columnCount(); ++c) shown.push_back(t->horizontalHeaderItem(c)->text());
    return shown;
}

// Nothing of a window's words is cut: each label, button and group title shown is as wide as its
// text, each heading of a table as its column.
void ExpectNothingCut(QWidget& w, const std::string& where)
{
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (l->isVisible() && !l->wordWrap() && !l->text().isEmpty()) {
            EXPECT_GE(l->width(), l->sizeHint().width()) << where << ": \"" << l->text().toStdString() << "\" cut";
        }
    }
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
        if (b->isVisible() && !b->text().isEmpty()) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << where << ": \"" << b->text().toStdString() << "\" cut";
        }
    }
    for (QGroupBox* g : w.findChildren<QGroupBox*>()) {
        if (g->isVisible()) {
            EXPECT_GE(g->width(), g->fontMetrics().horizontalAdvance(g->title()) + 8)
                << where << ": \"" << g->title().toStdString() << "\" cut";
        }
    }
    for (QTableWidget* t : w.findChildren<QTableWidget*>())
        for (int c = 0; c < t->columnCount(); ++c) {
            const QString heading = t->horizontalHeaderItem(c)->text();
            EXPECT_GE(t->horizontalHeader()->sectionSize(c), t->horizontalHeader()->fontMetrics().horizontalAdvance(heading) + 8)
                << where << ": heading \"" << heading.toStdString() << "\" cut";
        }
}

// Every dialog of Corvex, the row editors the single pile and the group open among them, takes its
// words from the language file: none is a literal of the program that a translator never sees or
// that nobody proofreads (« profodeurs exprimées par rappport au TN final », « caractéistiques »);
// notations ("zc = 2B", "λAE/L", units) are no words. In French, which Corvex speaks, and in German,
// whose words are the longest, each dialog is drawn (corvex-FR-*.png, corvex-DE-*.png) with none of
// its words cut.
TEST_F(CorvexDialogs, EveryDialogTakesItsWordsFromTheLanguageFile)
{
    for (const std::string language : {"FR", "DE"}) {
        const test::LanguageTexts texts(language + ".lng");
        ASSERT_TRUE(texts.Loaded()) << language;
        const auto used = texts.Use();
        auto check = [&](QWidget& d, const std::string& name) {
            d.show();
            d.adjustSize();
            QApplication::processEvents();
            const std::string where = language + " " + name;
            for (const QString& text : WordsOf(d))
                EXPECT_TRUE(texts.Holds(text.toStdString())) << where << ": \"" << text.toStdString() << "\" is no text of "
                                                             << language << ".lng";
            ExpectNothingCut(d, where);
            Save(d, ("corvex-" + language + "-" + name + ".png").c_str());
        };
        CorvexProblem corvex = SiBendingPile(), nembra = test::SampleNembra(), ostrel = test::SampleOstrel();
        {
            CDialProblemeCorvex d(corvex);
            check(d, "bending");
        }
        {
            CDialReactionLaterale d(corvex);
            check(d, "reaction");
        }
        {
            CDialCoeffRheologique d;
            check(d, "rheology");
        }
        {
            CDialProblemeNembra d(nembra);
            if (!d.Discontinuity()->isChecked())
                d.Discontinuity()->click();  // its two fields shown too
            check(d, "single");
            const char* names[] = {"sections", "soil", "increments"};
            for (int i = 0; i < 3; ++i) {
                WhenShown<CRowEditorDialog>([&, i](CRowEditorDialog& e) {
                    check(e, names[i]);
                    e.reject();
                });
                i == 0 ? d.OpenSections() : i == 1 ? d.OpenSoil() : d.OpenIncrements();
            }
        }
        {
            CDialChargesGroupe d(ostrel);
            check(d, "group");
            for (int i = 0; i < 2; ++i) {
                WhenShown<CRowEditorDialog>([&, i](CRowEditorDialog& e) {
                    check(e, i == 0 ? "geometry" : "stiffness");
                    e.reject();
                });
                i == 0 ? d.OpenGeometry() : d.OpenStiffness();
            }
        }
        CDialChoixMode mode(kModeNone);
        check(mode, "mode");
        CDialCartoucheCorvex title(corvex.Title);
        check(title, "title-block");
        CDialPreferences preferences(corvex, scratch.path());
        check(preferences, "preferences");
        CDialProblemeImpression printing(false, false);
        check(printing, "printing");
        CAboutDlg about;
        check(about, "about");
    }
}

// Every dialog on a screen of 800×600 and on one of 1280×1000: each fits the screen it opens on
// with its buttons in sight, and on the large screen nothing scrolls.
TEST_F(CorvexDialogs, EveryDialogFitsASmallAndALargeScreen)
{
    screencheck::ScopedWindowFitting fitting;
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the test screens of platform/qt/tests/screens.json";
    screencheck::OnEachScreen([&](QScreen* screen, QWidget* parent) {
        CorvexProblem corvex = SiBendingPile(), nembra = test::SampleNembra(), ostrel = test::SampleOstrel();
        CDialProblemeCorvex bending(corvex, parent);
        CDialProblemeNembra single(nembra, parent);
        CDialChargesGroupe group(ostrel, parent);
        CDialReactionLaterale reaction(corvex, parent);
        CDialCoeffRheologique rheology(parent);
        CDialPreferences preferences(corvex, scratch.path(), parent);
        CDialCartoucheCorvex title(corvex.Title, parent);
        CDialProblemeImpression printing(false, false, parent);
        CDialChoixMode mode(0, parent);
        CAboutDlg about(parent);
        CRowEditorDialog rows("Caractéristiques du chargement", nembra, 7, {"Valeur de l'incrément de charge"},
                              [](int entry) { return QString("Incrément n°%1").arg(entry + 1); },
                              [](const CorvexProblem& q, int i, int) { return q.Nembra.LoadIncrements[std::size_t(i)]; },
                              [](CorvexProblem& q, int i, int, float v) { q.Nembra.LoadIncrements[std::size_t(i)] = v; }, parent);
        for (QDialog* d : std::initializer_list<QDialog*>{&bending, &single, &group, &reaction, &rheology, &preferences,
                                                         &title, &printing, &mode, &about, &rows}) {
            EXPECT_EQ(screencheck::ShowAndCheck(d), "") << d->windowTitle().toStdString() << " on " << screen->name().toStdString();
            if (d == &bending)
                Save(bending, ("corvex-problem-" + screen->name() + ".png").toStdString().c_str());
        }
    });
}

// The group tables with loads of tens of meganewtons and results as large, drawn in the sheet's
// own font at twice its size: between the last place a number of a column may reach (2 units
// before the next column's numbers) and the next column, no ink on any row, nor past the frame.
TEST_F(CorvexDialogs, GroupNumbersKeepToTheirColumnsInTheSheetsFont)
{
    CorvexProblem p = test::SampleOstrel();
    p.ResultsValid = true;
    const std::array<float, 18> results = {0.0123f,    -1.5e-5f,   3.25f,      1e-4f,    -2e-3f,    0.5f,
                                           -60357.3f,  15000.f,    -300000.f,  20000.f,  -1.5e7f,   3e38f,
                                           -60357.3f,  -14568.02f, -71666.11f, 1234567.9f, -3e8f,   2e12f};
    for (std::size_t i = 1; i <= 4; ++i) p.Group.PileGroupResults[i] = results;
    for (std::size_t i = 0; i < 4; ++i)
        p.Group.PileStiffness[i] = {1.5e9f, 123456789.f, -30000.5f, -2.5e7f, 30000.f, 1000.f, 30000.f, 90000.f, 30000.f, 9e20f};
    p.Group.CapLoads = {15000.f, -300000.f, 20000.f, -1234567.f, 20000.f, -9.9e15f};
    QImage image(820 * 2, 660 * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(2, 2);
        platform::QtPainterDC dc(painter);
        DrawGroupTables(dc, SheetTransform::ForScreen(0, 0), p);
    }
    EXPECT_TRUE(image.save(QString::fromStdString((ScreenshotFolder() / "corvex-group-large-loads.png").string())));
    auto inkIn = [&](double x1, double x2, double y1, double y2) {
        for (int y = int(y1 * 2); y < int(y2 * 2); ++y)
            for (int x = int(x1 * 2) + 1; x < int(x2 * 2); ++x)
                if (qGray(image.pixel(x, y)) < 160) return true;
        return false;
    };
    const double pitch = 65;  // floor(260 / 4)
    for (int i = 0; i < 4; ++i) {
        for (int c = 0; c < 15; ++c)
            EXPECT_FALSE(inkIn(82 + 48 * c + 46, c < 14 ? 82 + 48 * (c + 1) : 820, 42 + i * pitch, 42 + i * pitch + 12))
                << "data row " << i + 1 << ", after column " << c + 1;
        for (int c = 0; c < 18; ++c)
            EXPECT_FALSE(inkIn(82 + 40 * c + 38, c < 17 ? 82 + 40 * (c + 1) : 820, 371 + i * pitch, 371 + i * pitch + 12))
                << "results row " << i + 1 << ", after column " << c + 1;
    }
    for (int k = 0; k < 6; ++k)
        EXPECT_FALSE(inkIn(562 + 40 * k + 38, k < 5 ? 562 + 40 * (k + 1) : 820, 635, 647)) << "sum " << k + 1;
}

// The cap diagram of the group sheet at twice its size, for a look at the loads beside their
// arrows (the positions are checked on the recording device in the figures' tests).
TEST_F(CorvexDialogs, GroupCapDiagramPicture)
{
    CorvexProblem p = test::SampleOstrel();
    p.ResultsValid = true;
    p.Group.CapLoads = {-1234.56f, 1600.5f, -2345.67f, 345.25f, -456.75f, 567.5f};
    QImage image(530 * 2 + 20, 285 * 2 + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(2, 2);
        painter.translate(-130, -665);
        platform::QtPainterDC dc(painter);
        DrawFigures(dc, SheetTransform::ForScreen(0, 0), p);
    }
    EXPECT_TRUE(image.save(QString::fromStdString((ScreenshotFolder() / "corvex-cap-diagram.png").string())));
}

// The sheet of the frame's problem on the recording device.
void RecordSheet(CorvexProblem& p, platform::RecordingDC& dc)
{
    PaintSheet(dc, SheetTransform::ForScreen(0, 0), p, SheetLogos{}, DrawFigures);
}

void PrintToPng(CCorvexView& view, const char* name)
{
    const fs::path pdf = ScreenshotFolder() / (std::string(name) + ".pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    view.Print(printer);
    ASSERT_TRUE(fs::exists(pdf));
    QProcess::execute("pdftoppm", {"-png", "-r", "60", "-singlefile", QString::fromStdString(pdf.string()),
                                   QString::fromStdString((ScreenshotFolder() / name).string())});
}

class CorvexEndToEnd : public CorvexDialogs {
protected:
    CorvexFolders Folders() const
    {
        CorvexFolders f;
        f.program = ProgramPath().parent_path();
        f.settings = scratch / "settings";
        f.work = scratch / "work";
        fs::create_directories(f.work);
        return f;
    }
    static void TriggerData(CMainFrame& frame)
    {
        for (QAction* a : frame.findChildren<QAction*>())
            if (a->text().remove('&') == "Préparation des données") {
                a->trigger();
                return;
            }
        FAIL() << "no data command";
    }
};

TEST_F(CorvexEndToEnd, BendingPileEnteredRunAndShown)
{
    CMainFrame frame(ParseCommandLine({"-Corvex"}), Folders());
    frame.NewDocument();
    frame.Problem().ProblemMode = kModeCorvex;
    frame.Problem().UnitSystem = 0;
    frame.show();
    WhenShown<CDialProblemeCorvex>([](CDialProblemeCorvex& d) {
        const char* values[] = {"50", "200000", "1000", "0", "0", "1000", "50", "306796", "306796"};
        for (int i = 0; i < 9; ++i) Type(d.Field(i), values[i]);
        CDialReactionLaterale r(d.Working());
        Type(r.From(), "0");
        Type(r.To(), "1000");
        Type(r.Kh(), "2");
        Type(r.Pu(), "10");
        r.OnUpdate();
        r.accept();
        d.accept();
    });
    TriggerData(frame);
    CorvexProblem& p = frame.Problem();
    ASSERT_EQ(p.Stations.StationCount, 21) << (messages.Shown().empty() ? "" : messages.Shown()[0].text);
    EXPECT_TRUE(frame.IsModified());
    frame.RunCalculation();
    ASSERT_TRUE(p.EngineResultsLoaded) << (messages.Shown().empty() ? "" : messages.Shown()[0].text);
    platform::RecordingDC dc;
    RecordSheet(p, dc);
    EXPECT_TRUE(dc.findText("Moment"));
    EXPECT_TRUE(dc.findText("Module de réaction"));
    // The moment plot's maximum marker shows the value and depth the reader found.
    const auto& x = p.MomentExtremes;
    const std::string value = TickLabel(3, x.MaxValue);
    bool markerFound = false;
    for (const auto& t : dc.texts())
        if (t.text == value && t.colour == FigurePens::Red) markerFound = true;
    EXPECT_TRUE(markerFound) << value;
    // Its depth in the depth axis's unit: metres where the problem's lengths are in cm.
    const double stationDepth = p.Stations.User.Depth[static_cast<std::size_t>(x.MaxStation)];
    const auto depth = TickLabel(2, p.UnitSystem == 0 ? stationDepth * 0.01 : stationDepth);
    EXPECT_FALSE(dc.textsContaining(depth).empty());
    EXPECT_TRUE(dc.findText("H = 1000.00 kg"));
    Save(frame, "corvex-sheet-flexion.png");
    PrintToPng(*frame.findChild<CCorvexView*>(), "corvex-sheet-flexion-pdf");
}

TEST_F(CorvexEndToEnd, SinglePileEnteredRunAndShown)
{
    CMainFrame frame(ParseCommandLine({"-Nembra"}), Folders());
    frame.NewDocument();
    frame.Problem().ProblemMode = kModeNembra;
    frame.Problem().Nembra = test::SampleNembra().Nembra;
    frame.show();
    WhenShown<CDialProblemeNembra>([](CDialProblemeNembra& d) {
        Type(d.Field(0), "12");
        WhenShown<CRowEditorDialog>([](CRowEditorDialog& e) {
            Type(e.Editor()->Field(0, 0), "12");
            e.accept();
        });
        d.OpenSections();
        d.accept();
    });
    TriggerData(frame);
    CorvexProblem& p = frame.Problem();
    EXPECT_FLOAT_EQ(p.Nembra.PileLength, 12.f);
    EXPECT_FLOAT_EQ(p.Nembra.SectionLength[0], 12.f);
    frame.RunCalculation();
    ASSERT_TRUE(p.EngineResultsLoaded) << (messages.Shown().empty() ? "" : messages.Shown()[0].text);
    Save(frame, "corvex-sheet-nembra-courbe.png");
    PrintToPng(*frame.findChild<CCorvexView*>(), "corvex-sheet-nembra-pdf");
    // The curve ends at the last computed point.
    platform::RecordingDC dc;
    p.NembraShowsProfiles = false;
    RecordSheet(p, dc);
    EXPECT_TRUE(dc.findText("Graphique Charge / Déplacement"));
    const int n = p.Nembra.CurvePointCount;
    ASSERT_GT(n, 0);
    double maxL = 0, maxD = 0;
    for (int k = 0; k < n; ++k) {
        maxL = std::max(maxL, static_cast<double>(p.Nembra.CurveLoad[static_cast<std::size_t>(k)]));
        maxD = std::max(maxD, static_cast<double>(p.Nembra.CurveDisplacement[static_cast<std::size_t>(k)]));
    }
    const auto last = static_cast<std::size_t>(n - 1);
    const platform::Point end{static_cast<int>(200 + p.Nembra.CurveLoad[last] * 500.0 / (1.1 * maxL)),
                              static_cast<int>(100 + p.Nembra.CurveDisplacement[last] * 400.0 / (1.1 * maxD))};
    bool curveEnd = false;
    for (const auto& s : dc.segments())
        if (s.pen.colour == FigurePens::Green && s.to == end) curveEnd = true;
    EXPECT_TRUE(curveEnd);
    // The profiles page.
    p.NembraShowsProfiles = true;
    platform::RecordingDC profiles;
    RecordSheet(p, profiles);
    EXPECT_TRUE(profiles.findText("Diamètre du pieu"));
    EXPECT_TRUE(profiles.findText(": TA (compression)"));
    frame.update();
    Save(frame, "corvex-sheet-nembra-profils.png");
}

TEST_F(CorvexEndToEnd, PileGroupEnteredRunAndShown)
{
    CMainFrame frame(ParseCommandLine({"-Ostrel"}), Folders());
    frame.NewDocument();
    frame.Problem().ProblemMode = kModeOstrel;
    frame.Problem().Group = test::SampleOstrel().Group;
    frame.show();
    WhenShown<CDialChargesGroupe>([](CDialChargesGroupe& d) {
        Type(d.Load(1), "1600");
        d.accept();
    });
    TriggerData(frame);
    CorvexProblem& p = frame.Problem();
    EXPECT_FLOAT_EQ(p.Group.CapLoads[1], 1600.f);
    p.ResultsValid = true;
    frame.RunCalculation();
    ASSERT_TRUE(p.EngineResultsLoaded) << (messages.Shown().empty() ? "" : messages.Shown()[0].text);
    platform::RecordingDC dc;
    RecordSheet(p, dc);
    // Every pile's results row: its number and its FY as read.
    for (int i = 0; i < 4; ++i) {
        const std::string fy = platform::StringPrintf("%.2f", static_cast<double>(p.Group.PileGroupResults[static_cast<std::size_t>(i + 1)][13]));
        bool found = false;
        for (const auto& t : dc.texts())
            if (t.text == fy && t.at == platform::Point{82 + 40 * 13, 371 + 65 * i}) found = true;
        EXPECT_TRUE(found) << "pile " << i + 1 << " FY " << fy;
    }
    EXPECT_TRUE(dc.findText("1600.00"));
    Save(frame, "corvex-sheet-ostrel.png");
    PrintToPng(*frame.findChild<CCorvexView*>(), "corvex-sheet-ostrel-pdf");
}

}  // namespace
}  // namespace corvex
