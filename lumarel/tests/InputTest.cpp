// The input of a study through the panel and its dialogs, driven as a user would: the layer
// sequence, the interface checks, the materials, the load cases and their periods, and the whole
// road from an empty window to printed pages and a study reopened identical.
#include "lumarel/CaseDialogs.h"
#include "lumarel/ConsolidationRun.h"
#include "lumarel/LumarelDialogs.h"
#include "lumarel/LumarelDrawing.h"
#include "lumarel/LumarelView.h"
#include "lumarel/MainFrame.h"
#include "lumarel/tests/LumarelQtTestSupport.h"

#include "platform/core/ReadFile.h"
#include "platform/core/Process.h"
#include "platform/core/UserMessages.h"
#include "platform/core/tests/SuiteLanguage.h"
#include "platform/qt/PaperRecordingDC.h"
#include "platform/qt/QtPainterDC.h"

#include <QApplication>
#include <QPdfWriter>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace lumarel {
namespace {

namespace fs = std::filesystem;

using test::Shot;

struct TestHost : InputHost {
    LumarelStudy study;
    bool altitude = true;
    int modified = 0, refreshed = 0;
    LumarelStudy& Study() override { return study; }
    bool AltitudeEntry() const override { return altitude; }
    void MarkModified() override { ++modified; }
    void RefreshPanel() override { ++refreshed; }
    void RepaintView() override {}
};

void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Runs `f` on the next modal dialog of type D once its event loop runs.
template <class D, class F>
void OnNextDialog(F f) {
    QTimer::singleShot(0, [f] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "expected dialog not shown";
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
            return;
        }
        f(*d);
    });
}

TEST(LumarelInput, LayerSequenceAboveAndBelow) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    TestHost host;
    host.study.ResetStudy();
    host.study.couches.SetCount(0);
    host.study.sousCouches.SetCount(0);
    {
        CDialDefinitionCouche d(host);
        EXPECT_FALSE(d.above->isEnabled());
        Type(d.top, "100");
        Type(d.bottom, "95");
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    {
        CDialDefinitionCouche d(host);
        d.below->click();
        EXPECT_EQ(d.top->text(), "95");
        EXPECT_FALSE(d.top->isEnabled());
        Type(d.bottom, "90");
        d.accept();
    }
    {
        CDialDefinitionCouche d(host);
        d.above->click();
        EXPECT_EQ(d.bottom->text(), "100");
        EXPECT_FALSE(d.bottom->isEnabled());
        Type(d.top, "103");
        Shot(d, "dialog-151.png");
        d.accept();
    }
    const LumarelStudy& s = host.study;
    ASSERT_EQ(s.couches.GetCount(), 3);
    const int interfaces[3][2] = {{1, 2}, {2, 3}, {3, 4}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.couches.GetTop(i), interfaces[i][0]);
        EXPECT_EQ(s.couches.GetBottom(i), interfaces[i][1]);
    }
    ASSERT_EQ(s.sousCouches.GetCount(), 3);
    EXPECT_EQ(s.sousCouches.GetBottom(0), 100);
    EXPECT_EQ(s.sousCouches.GetBottom(1), 95);
    EXPECT_EQ(s.sousCouches.GetBottom(2), 90);
    EXPECT_EQ(s.sousCouches.GetPreconsolidation(0), -1);
    EXPECT_EQ(s.site.GetAltitudeTN(), 103);
    EXPECT_EQ(host.modified, 3);
    EXPECT_TRUE(messages.Shown().empty());

    // Depth entry under a ground of 103: the next layer's top shows 13; a depth of 20 is 83.
    host.altitude = false;
    {
        CDialDefinitionCouche d(host);
        d.below->click();
        EXPECT_EQ(d.top->text(), "13");
        Type(d.bottom, "13");  // no thickness: refused, the dialog stays
        d.accept();
        EXPECT_EQ(d.result(), 0);
        ASSERT_EQ(messages.Shown().size(), 1u);
        Type(d.bottom, "20");
        d.accept();
    }
    EXPECT_EQ(s.sousCouches.GetBottom(3), 83);

    // A full profile adds nothing and says why.
    while (s.couches.GetCount() < CCouches::kMaxLayers) ASSERT_TRUE(AddLayer(host.study, 0, 0, false, nullptr));
    const std::string before = s.WriteDocument();
    {
        CDialDefinitionCouche d(host);
        d.below->click();
        Type(d.bottom, "200");
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(s.WriteDocument(), before);
    EXPECT_NE(messages.ShownTexts().back().find("n'a pas été ajoutée"), std::string::npos);
}

TEST(LumarelInput, LayerResizedShiftingOrInserting) {
    // Layers 1-3, 3-7, 7-9 (interfaces); the middle one holds sub-layers 3 to 6.
    auto table = [] {
        CCouches l;
        l.Add(1, 3);
        l.Add(3, 7);
        l.Add(7, 9);
        return l;
    };
    auto dump = [](const CCouches& l) {
        std::string out;
        for (int i = 0; i < l.GetCount(); ++i) out += std::to_string(l.GetTop(i)) + "-" + std::to_string(l.GetBottom(i)) + " ";
        return out;
    };
    struct Case {
        int first, last;
        bool insertAbove, insertBelow;
        const char* expected;
    } cases[] = {
        {4, 6, false, false, "1-4 4-7 7-9 "},         // sub-layer 3 goes to the layer above
        {4, 6, true, false, "1-3 3-4 4-7 7-9 "},      // or forms a new layer
        {3, 5, false, true, "1-3 3-6 6-7 7-9 "},      // sub-layer 6 forms a new layer below
        {2, 7, false, false, "1-2 2-8 8-9 "},         // taken from both neighbours
        {3, 8, false, false, "1-3 3-9 "},             // the layer below emptied goes
    };
    for (const Case& c : cases) {
        CCouches l = table();
        ASSERT_TRUE(ResizeLayer(l, 1, c.first, c.insertAbove, c.last, c.insertBelow, nullptr));
        EXPECT_EQ(dump(l), c.expected) << c.first << " " << c.last;
    }
    CCouches full;
    for (int i = 0; i < CCouches::kMaxLayers; ++i) full.Add(1 + 2 * i, 3 + 2 * i);
    const std::string before = dump(full);
    std::string why;
    EXPECT_FALSE(ResizeLayer(full, 0, 2, false, 2, true, &why));  // would make an eleventh layer
    EXPECT_EQ(dump(full), before);
    EXPECT_FALSE(why.empty());

    // The dialog enables each pair only once its end has moved inwards.
    TestHost host;
    host.study.ResetStudy();
    for (double z : {25.0, 20.0, 15.0}) host.study.sousCouches.InsertInterface(z, host.study.couches, host.study.site);
    CDialModifCouche d(host, 1);  // sub-layers 1 to 4
    EXPECT_FALSE(d.insertAbove->isEnabled());
    d.Step(true, 1);
    EXPECT_TRUE(d.insertAbove->isEnabled());
    for (int i = 0; i < 5; ++i) d.Step(true, 1);
    EXPECT_EQ(d.first, 4);  // first cannot pass last
    EXPECT_FALSE(d.insertBelow->isEnabled());
}

TEST(LumarelInput, InterfaceDialogChecksInOrder) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    TestHost host;
    host.study.ResetStudy();  // ground 30, one sub-layer to 10
    host.study.sousCouches.InsertInterface(20, host.study.couches, host.study.site);
    host.study.sols.Add(18, 1, 0.3, 0.03, 1e-7, 1e-6, 1);
    host.study.sols.Add(19, 0.9, 0.2, 0.02, 1e-7, 1e-6, 2);
    const std::string saved = host.study.WriteDocument();
    {
        CDialModifInterface d(host, 2);  // z = 20 between 30 and 10
        EXPECT_EQ(d.upper->text(), "30");
        EXPECT_EQ(d.lower->text(), "10");
        Type(d.position, "10");
        Type(d.soil, "0");
        d.accept();  // the position fails first
        Type(d.position, "15");
        d.accept();  // then the soil
        Type(d.soil, "2");
        Type(d.preconsolidation, "80");
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(messages.ShownTexts(),
              (std::vector<std::string>{"Erreur : altitude interface incorrecte.", "Erreur : sol incorrect."}));
    EXPECT_EQ(host.study.sousCouches.GetBottom(0), 15);
    EXPECT_EQ(host.study.sousCouches.GetSoil(1), 1);
    EXPECT_EQ(host.study.sousCouches.GetPreconsolidation(1), 80);
    {
        CDialModifInterface d(host, 3);  // the last interface: position only
        EXPECT_FALSE(d.lowerShown);
        EXPECT_TRUE(d.soil->isHidden());
    }
    // Cancel stores nothing; "Supprimer" removes the interface and marks the study modified.
    const std::string now = host.study.WriteDocument();
    {
        CDialModifInterface d(host, 2);
        Type(d.position, "12");
        QTest::keyClick(&d, Qt::Key_Escape);
    }
    EXPECT_EQ(host.study.WriteDocument(), now);
    EXPECT_NE(now, saved);
    const int marks = host.modified;
    {
        CDialModifInterface d(host, 2);
        d.remove->click();
    }
    EXPECT_EQ(host.study.sousCouches.GetCount(), 1);
    EXPECT_EQ(host.modified, marks + 1);
}

TEST(LumarelInput, MaterialsAndSoilParameters) {
    TestHost host;
    host.study.ResetStudy();
    CDialMateriaux window(host, nullptr);
    window.resize(300, 420);
    // The soil just added is selected: "Matériau sélectionné" names it, not 0.
    window.Button(1008)->click();
    EXPECT_EQ(window.selected, 0);
    ASSERT_NE(window.findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(window.findChild<QLineEdit*>()->text(), "1");
    for (int i = 1; i < 18; ++i) window.Button(1008)->click();
    ASSERT_EQ(host.study.sols.GetCount(), 18);
    EXPECT_EQ(window.selected, 17);
    // Soil 1 pattern 1, soil 16 pattern 16, soil 17 pattern 0 (the hatches run 0..16), then 1.
    EXPECT_EQ(host.study.sols.Get(0).pattern, 1);
    EXPECT_EQ(host.study.sols.Get(15).pattern, 16);
    EXPECT_EQ(host.study.sols.Get(16).pattern, 0);
    EXPECT_EQ(host.study.sols.Get(17).pattern, 1);
    EXPECT_EQ(host.modified, 18);
    // Deleting the selected last soil moves the selection to the new last one.
    window.Select(17);
    window.Button(1009)->click();
    EXPECT_EQ(window.selected, 16);
    EXPECT_EQ(host.modified, 19);
    // A click on an empty cell keeps the selection; on a soil, selects it.
    const QRect empty = window.CellRect(19);
    EXPECT_EQ(window.HitTest(empty.center()), 16);
    EXPECT_EQ(window.HitTest(window.CellRect(4).center()), 4);
    window.Button(1011)->click();
    EXPECT_EQ(window.mouseMode, 1);
    EXPECT_FALSE(window.Button(1008)->isEnabled());
    window.show();
    Shot(window, "materials.png");
    window.Button(1015)->click();
    EXPECT_EQ(window.mouseMode, 0);
    EXPECT_EQ(window.Button(1011)->text(), "Associer les matériaux") << "the caption it had, which the soil parameters name";
    window.ResetSelection();
    EXPECT_EQ(window.selected, -1);

    // The parameter dialog steps from soil to soil; "Annuler" restores both.
    const std::string before = host.study.WriteDocument();
    {
        CDialParametresSols d(host, 0);  // no soil chosen: soil 1
        EXPECT_EQ(d.number, 1);
        Type(d.edits[0], "21");
        d.StepSoil(1);
        EXPECT_EQ(d.number, 2);
        Type(d.edits[0], "22");
        for (int i = 0; i < 20; ++i) d.StepPattern(1);
        EXPECT_EQ(d.pattern, 16);  // the last hatch
        Shot(d, "dialog-131.png");
        QTest::keyClick(&d, Qt::Key_Escape);
    }
    EXPECT_EQ(host.study.WriteDocument(), before);
    {
        CDialParametresSols d(host, 2);
        d.show();
        Type(d.edits[4], "2.5e-8");
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(host.study.sols.Get(1).cv, 2.5e-8);

    // A value that is not a finite number is refused with the field's message; the soil keeps
    // its value.
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    for (const char* text : {"nan", "inf", "-INF", "1e999", "infinity"}) {
        messages.Clear();
        CDialParametresSols d(host, 2);
        d.show();
        Type(d.edits[4], text);
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_NE(d.result(), QDialog::Accepted) << text;
        EXPECT_EQ(messages.ShownTexts(),
                  std::vector<std::string>{"Entrez un nombre pour « Coef. de compression Cv (m²/s) »."})
            << text;
        EXPECT_EQ(host.study.sols.Get(1).cv, 2.5e-8) << text;
    }
}

// Cv and Cvs show in exponent form, as on the data page, with every digit the study keeps; OK without
// a change keeps them (read back at ten decimals, a Cv of 1.234E-09 became 1.2E-09 and a Cvs of
// 2.5E-11 became 0), and a value typed with a decimal comma keeps its digits too.
TEST(LumarelInput, CoefficientsOfConsolidationKeepTheirDigits) {
    TestHost host;
    host.study.ResetStudy();
    host.study.sols.Add(18, 1, 0.3, 0.03, 1.234e-9, 2.5e-11, 1);
    const std::string before = host.study.WriteDocument();
    {
        CDialParametresSols d(host, 1);
        d.show();
        EXPECT_EQ(d.edits[4]->text().toStdString(), "1.234E-09");
        EXPECT_EQ(d.edits[5]->text().toStdString(), "2.5E-11");
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(host.study.sols.Get(0).cv, 1.234e-9);
    EXPECT_EQ(host.study.sols.Get(0).cvs, 2.5e-11);
    EXPECT_EQ(host.study.WriteDocument(), before);
    {
        CDialParametresSols d(host, 1);
        d.show();
        Type(d.edits[4], "3,5E-12");
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(host.study.sols.Get(0).cv, 3.5e-12);
}

// The name of a layer ("Couche 1") stands clear of its band's thick right side as the screen draws
// it, at every zoom: ended 4 units from the edge, its last figure stood one or two pixels from the
// side (2 units across the edge) and read as cut by it. Drawn on a plain soil, so that the only ink
// beside the name is the side.
TEST(LumarelInput, LayerNameStandsClearOfItsBandsSide) {
    LumarelStudy s;
    s.ResetStudy();  // one layer from the ground at 30 m, no soil: a white band
    for (const int zoom : {50, 60, 70, 80, 90, 100, 120, 150, 200, 300}) {
        QImage image(1000 * zoom / 100, 800 * zoom / 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        DrawnProfile profile;
        {
            QPainter painter(&image);
            platform::QtPainterDC dc(painter);
            dc.setMapMode(platform::MapMode::Isotropic);
            dc.setWindowExtent(1000, 800);
            dc.setViewportExtent(1000 * zoom / 100, 800 * zoom / 100);
            profile = DrawProfile(dc, s.couches, s.sousCouches, s.sols, s.site, 100, 50, 500, 600, ProfileStyle{});
        }
        const CCadreProfil& f = profile.frame;
        auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
        auto device = [&](int logical) { return logical * zoom / 100; };
        const int top = f.AltitudeToPixel(30.0);
        // The side's inner edge, under the name: the first dark column from the left of the side.
        const int below = device(top + 30);
        int inner = device(f.right + 3);
        while (inner > device(f.right - 3) && !dark(inner - 1, below)) --inner;
        ASSERT_TRUE(dark(inner - 1, below)) << "no side found at zoom " << zoom;
        while (inner > 0 && dark(inner - 1, below)) --inner;
        // The name's rows (its 12 units from 3 under the band's top): its rightmost ink before the side.
        int ink = -1;
        for (int y = device(top + 4); y <= device(top + 14); ++y)
            for (int x = device(f.right - 60); x < inner; ++x)
                if (dark(x, y)) ink = std::max(ink, x);
        ASSERT_GE(ink, 0) << "no name drawn at zoom " << zoom;
        // Three units clear at least, two pixels at the smallest zooms.
        EXPECT_GE(inner - 1 - ink, std::max(2, device(3)))
            << "zoom " << zoom << ": the name's last figure " << inner - 1 - ink << " pixels from the side";
    }
}

TEST(LumarelInput, LoadCasesAndPeriods) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    TestHost host;
    host.study.ResetStudy();

    // A new case titled with its number; periods sorted by duration.
    OnNextDialog<CDialCasRemblaiInfini>([](CDialCasRemblaiInfini& d) {
        EXPECT_TRUE(d.byThickness->isChecked());
        struct P {
            const char* t;
            const char* unit;
        } periods[] = {{"2", "ans"}, {"1", "mois"}, {"10", "sec."}, {"10", "SEC."}};
        for (const P& p : periods) {
            Type(d.time, p.t);
            d.unit->setCurrentText(p.unit);
            d.AddPeriod();
        }
        EXPECT_EQ(d.periods->count(), 3);  // the same line in capitals is not added twice
        // A period that is not finite, or whose seconds overflow, is not added.
        for (const char* t : {"nan", "1e999", "1e301"}) {
            Type(d.time, t);
            d.unit->setCurrentText("ans");
            EXPECT_FALSE(d.AddPeriod()) << t;
        }
        EXPECT_EQ(d.periods->count(), 3);
        d.unit->setCurrentText("jours");
        Type(d.time, "3");
        EXPECT_FALSE(d.AddPeriod());
        Type(d.thickness, "2");
        Type(d.gamma, "20");
        Shot(d, "dialog-181.png");
        d.accept();
    });
    AddLoadCase(host, 3, nullptr);
    ASSERT_EQ(host.study.cas.size(), 1u);
    const CCasCharge& c = *host.study.cas[0];
    EXPECT_EQ(c.GetName(), "Cas de charge n°1");
    ASSERT_EQ(c.GetPeriodCount(), 3);
    EXPECT_EQ(c.GetTimeSeconds(0), 10);
    EXPECT_EQ(c.GetTimeSeconds(1), 2592000);
    EXPECT_EQ(c.GetTimeSeconds(2), 63072000);
    EXPECT_EQ(messages.ShownTexts().back(), "Unité de temps inconnue : choisissez sec., mois ou ans.");

    // "Simultanément au cas suivant" stores no period; Cancel of a new case removes it.
    OnNextDialog<CDialCasNappe>([](CDialCasNappe& d) {
        Type(d.time, "5");
        d.AddPeriod();
        d.together->click();
        Type(d.level, "27");
        QTest::keyClick(&d, Qt::Key_Return);
    });
    AddLoadCase(host, 2, nullptr);
    ASSERT_EQ(host.study.cas.size(), 2u);
    EXPECT_EQ(host.study.cas[1]->GetPeriodCount(), 0);
    EXPECT_EQ(host.study.cas[1]->GetName(), "Cas de charge n°2");
    OnNextDialog<CDialCasEfforts>([](CDialCasEfforts& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    AddLoadCase(host, 1, nullptr);
    EXPECT_EQ(host.study.cas.size(), 2u);
    AddLoadCase(host, 5, nullptr);  // kind 5 has no dialog
    EXPECT_EQ(host.study.cas.size(), 2u);

    // At most ten periods.
    OnNextDialog<CDialCasRemblaiTrapeze>([](CDialCasRemblaiTrapeze& d) {
        for (int i = 1; i <= 11; ++i) {
            Type(d.time, QString::number(i));
            d.AddPeriod();
        }
        EXPECT_EQ(d.periods->count(), 10);
        Type(d.abscissa, "5");
        d.AddAbscissa();
        Type(d.x1, "-40");
        Type(d.x2, "40");
        d.accept();
    });
    AddLoadCase(host, 6, nullptr);
    EXPECT_EQ(messages.ShownTexts().back(), "Un cas de charge compte au plus 10 périodes de temps.");
    // The second trapezoidal fill takes the first one's abscissae and range.
    OnNextDialog<CDialCasRemblaiTrapeze>([](CDialCasRemblaiTrapeze& d) {
        EXPECT_FALSE(d.abscissae->isVisible());
        Shot(d, "dialog-192-shared.png");
        d.accept();
    });
    AddLoadCase(host, 6, nullptr);
    ASSERT_EQ(host.study.cas.size(), 4u);
    const auto& second = static_cast<const CCasChargeRemblaiTrapeze&>(*host.study.cas[3]);
    EXPECT_EQ(second.GetAbscissaCount(), 1);
    EXPECT_EQ(second.GetAbscissa(0), 5);
    EXPECT_EQ(second.m_dCourbeDe, -40);
    AddLoadCase(host, 6, nullptr);
    EXPECT_EQ(messages.ShownTexts().back(), "Seulement deux remblais de ce type peuvent être définis");

    // "Haut" and "Bas" reorder; at the ends they change nothing.
    MoveLoadCase(host, 0, -1);
    MoveLoadCase(host, 1, -1);
    EXPECT_EQ(host.study.cas[0]->GetName(), "Cas de charge n°2");
    MoveLoadCase(host, 3, 1);
    DeleteLoadCase(host, 0);
    EXPECT_EQ(host.study.cas.size(), 3u);
}

// A text that is not a number is refused with a message that names the field, as the label beside
// it reads (a text, a choice button, a column of the grid) or, where no label stands beside it, by
// what it holds; nothing is stored and the dialog stays open.
TEST(LumarelInput, ANumberRefusedNamesItsField) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    TestHost host;
    host.study.ResetStudy();
    auto refused = [&](QDialog& d, QLineEdit* field, const std::function<void()>& confirm) {
        d.show();
        field->setEnabled(true);
        field->setText(QStringLiteral("deux"));
        messages.Clear();
        confirm();
        EXPECT_NE(d.result(), QDialog::Accepted);
        return messages.ShownTexts().empty() ? std::string() : messages.ShownTexts().back();
    };
    {
        CDialModifNappe d(host);
        EXPECT_EQ(refused(d, d.gammaW, [&] { d.accept(); }),
                  "Entrez un nombre pour « Poids unitaire de l'eau (kN/m³) ».");
    }
    CCasChargeRemblaiInfini infinite;
    {
        CDialCasRemblaiInfini d(host, infinite);
        d.ChooseAltitude(true);
        EXPECT_EQ(refused(d, d.altitude, [&] { d.accept(); }),
                  "Entrez un nombre pour « Nouvelle altitude du remblai (m) ».");
        EXPECT_EQ(refused(d, d.time, [&] { d.AddPeriod(); }), "Entrez un nombre pour « Temps ».");
    }
    CCasChargeRemblaiTrapeze fill;
    {
        CDialCasRemblaiTrapeze d(host, fill, false);
        EXPECT_EQ(refused(d, d.abscissa, [&] { d.AddAbscissa(); }),
                  "Entrez un nombre pour « Distance par rapport à l'axe central (m) ».");
        EXPECT_EQ(refused(d, d.x2, [&] { d.accept(); }),
                  "Entrez un nombre pour « Courbe de tassement : dernière abscisse X (m) ».");
    }
    CCasChargeEfforts stresses;
    stresses.SetRows({{50, 60, 80}, {70, 80, 100}, {90, 100, 120}});
    {
        CDialCasEfforts d(host, stresses);
        d.show();
        d.grid->item(1, 3)->setText(QStringLiteral("cent"));
        messages.Clear();
        d.accept();
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(messages.ShownTexts(),
                  std::vector<std::string>{"Entrez un nombre pour « Pf (kN/m²) » de la sous-couche n° 2."});
        EXPECT_EQ(stresses.GetRow(1).pf, 100);
    }
}

// What a dialog shows in words: its title, then its group titles, labels, buttons and their tips.
QStringList DialogTexts(const QDialog& d) {
    QStringList texts{d.windowTitle()};
    for (const QGroupBox* g : d.findChildren<QGroupBox*>()) texts << g->title();
    for (const QLabel* l : d.findChildren<QLabel*>()) texts << l->text();
    for (const QAbstractButton* b : d.findChildren<QAbstractButton*>()) texts << b->text() << b->toolTip();
    for (const QWidget* w : d.findChildren<QWidget*>())
        if (!w->accessibleName().isEmpty()) texts << w->accessibleName();
    return texts;
}

// The input dialogs speak the language file: the French one, as Lumarel runs, and another one put in
// its place, where no word is left as the French file has it (arrows, "OK", "X (m) =" and numbers
// aside), accessible names of the fields included.
TEST(LumarelInput, DialogsSpeakTheLanguageFile) {
    struct Case {
        const char* file;
        QString water, soil, layerTop, preconsolidation, stresses, together, layerHolds;
        QString selected, associating, unitWeight, infiniteFill, trapezoid, version;
    };
    const Case cases[] = {
        {"FR.lng", "Modification de la nappe", "Définition des paramètres de sols", "Altitude haut de couche (m) :", "Pression de préconsolidation (kN /m²) :",
         "Cas 1 : Efforts spécifiques", "Simultanément au cas suivant", "La couche 1 comprend les sous-couches",
         "Matériau sélectionné :", "Fin de l'association", "Poids unitaire (kN/m³) :", "Cas 3 : Remblai infini",
         "Cas 6 : Remblai trapézoïdal", "Lumarel V1.03 du 06/07/2007"},
        {"EN.lng", "Water table modification", "Soil parameters", "Level of the layer's top (m):", "Preconsolidation pressure (kN/m²):",
         "Case 1: Specific loads", "Together with the next case", "Layer 1 holds the sublayers",
         "Selected material:", "End of assignment", "Unit weight (kN/m³):", "Case 3: Infinite fill",
         "Case 6: Trapezoidal fill", "Lumarel V1.03 of 06/07/2007"},
    };
    const QStringList same{"", "<", ">", "=>", "OK", "sec.", "X (m) ="};
    std::vector<QStringList> french;
    for (const Case& c : cases) {
        platform::testing::SuiteLanguage language{c.file};
        ASSERT_TRUE(language.Read()) << c.file;
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        TestHost host;
        host.study.ResetStudy();
        CCasChargeEfforts stresses;
        CCasChargeNappe water;
        CCasChargeRemblaiSemiInfini semiInfinite;
        CCasChargeRemblaiInfini infinite;
        CCasChargeRemblaiTrapeze trapezoid;
        CDialDefinitionCouche layer(host);
        CDialModifCouche layerChange(host, 1);
        CDialNouvelleInterface interface(host);
        CDialModifInterface interfaceChange(host, 1);
        CDialModifNappe waterTable(host);
        CDialParametresSols soil(host, 1);
        CDialCasEfforts stressCase(host, stresses);
        CDialCasNappe waterCase(host, water);
        CDialCasRemblaiSemiInfini semiInfiniteCase(host, semiInfinite);
        CDialCasRemblaiInfini infiniteCase(host, infinite);
        CDialCasRemblaiTrapeze trapezoidCase(host, trapezoid, false);
        CDialMateriaux materials(host, nullptr);
        CDialListeCasCharge caseList(host);
        CDialChoixElement choice(Text(53497), 1, 3);  // "Choix de la couche à modifier :"
        const std::vector<const QDialog*> dialogs{&layer, &layerChange, &interface, &interfaceChange, &waterTable,
                                                  &stressCase, &waterCase, &semiInfiniteCase, &caseList, &choice,
                                                  &soil, &infiniteCase, &trapezoidCase, &materials};
        const QStringList layerTexts = DialogTexts(layer), interfaceTexts = DialogTexts(interfaceChange),
                          caseTexts = DialogTexts(stressCase), changeTexts = DialogTexts(layerChange);
        EXPECT_EQ(waterTable.windowTitle(), c.water) << c.file;
        EXPECT_EQ(soil.windowTitle(), c.soil) << c.file;
        EXPECT_TRUE(layerTexts.contains(c.layerTop)) << c.file;
        EXPECT_TRUE(interfaceTexts.contains(c.preconsolidation)) << c.file;
        EXPECT_EQ(stressCase.windowTitle(), c.stresses) << c.file;
        EXPECT_TRUE(caseTexts.contains(c.together)) << c.file;
        EXPECT_TRUE(changeTexts.contains(c.layerHolds)) << c.file;
        EXPECT_TRUE(DialogTexts(materials).contains(c.selected)) << c.file;
        EXPECT_TRUE(DialogTexts(soil).contains(c.unitWeight)) << c.file;
        EXPECT_EQ(infiniteCase.windowTitle(), c.infiniteFill) << c.file;
        EXPECT_EQ(trapezoidCase.windowTitle(), c.trapezoid) << c.file;
        EXPECT_EQ(CAboutDlg::VersionLine(), c.version) << c.file;
        materials.OnAssociate();
        EXPECT_EQ(materials.Button(1011)->text(), c.associating) << c.file;
        materials.OnAssociate();
        std::vector<QStringList> texts;
        for (const QDialog* d : dialogs) texts.push_back(DialogTexts(*d));
        if (french.empty()) {
            french = texts;
            continue;
        }
        ASSERT_EQ(texts.size(), french.size());
        for (std::size_t d = 0; d < texts.size(); ++d) {
            ASSERT_EQ(texts[d].size(), french[d].size()) << french[d].front().toStdString();
            for (qsizetype k = 0; k < texts[d].size(); ++k) {
                bool number = false;
                french[d][k].toDouble(&number);
                if (number || same.contains(french[d][k])) continue;
                EXPECT_NE(texts[d][k].toStdString(), french[d][k].toStdString()) << "left as in " << cases[0].file << ", " << french[d].front().toStdString();
            }
        }
    }
}

// A load case's window shows its periods and values as stored ("1 an" below two years, "2 ans"
// above, fifteen digits), and OK without a change stores them again unchanged; before, "%g" showed
// "1.23457e+06 sec." and OK stored 1234570 s. A circular fill (kind 5) has no window: "Modifier"
// and its kind's button say so.
TEST(LumarelInput, ALoadCaseWindowKeepsWhatItShowsAndACircularFillSaysItHasNone) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    TestHost host;
    host.study.ResetStudy();
    auto fill = std::make_unique<CCasChargeRemblaiTrapeze>();
    fill->SetName("Remblai");
    const struct {
        double value;
        int unit;
        const char* shown;
    } periods[] = {{1234567, CCasCharge::kSeconds, "1234567 sec."},
                   {2.5, CCasCharge::kMonths, "2.5 mois"},
                   {1, CCasCharge::kYears, "1 an"},
                   {1.5, CCasCharge::kYears, "1.5 an"},
                   {2, CCasCharge::kYears, "2 ans"},
                   {12.3456789, CCasCharge::kYears, "12.3456789 ans"}};
    fill->SetPeriodCount(6);
    for (int p = 0; p < 6; ++p) fill->SetPeriod(p, periods[p].value, periods[p].unit);
    fill->SetShape({1.23456789, 10.0, 6.0, 4.5, 0.0, 20.0});
    fill->SetAbscissae({12.3456789});
    host.study.cas.push_back(std::move(fill));
    const LumarelStudy before = host.study;
    OnNextDialog<CDialCasRemblaiTrapeze>([&](CDialCasRemblaiTrapeze& d) {
        ASSERT_EQ(d.periods->count(), 6);
        for (int p = 0; p < 6; ++p) EXPECT_EQ(d.periods->item(p)->text().toStdString(), periods[p].shown);
        EXPECT_EQ(d.h->text().toStdString(), "1.23456789");
        EXPECT_EQ(d.h->cursorPosition(), 0) << "a number longer than its field shows its beginning";
        EXPECT_EQ(d.abscissae->item(0)->text().toStdString(), "12.3456789");
        Shot(d, "periods.png");
        d.accept();
    });
    ModifyLoadCase(host, 0, nullptr);
    EXPECT_EQ(host.study.WriteDocument(), before.WriteDocument());

    host.study.cas.push_back(std::make_unique<CCasChargeRemblaiCirculaire>());
    const std::string why = platform::LookUpMessageText(kCircularFillWithoutWindowText);
    EXPECT_EQ(why.rfind("Lumarel n'a pas de fenêtre de saisie pour les remblais circulaires (cas 5)", 0), 0u) << why;
    ModifyLoadCase(host, 1, nullptr);
    ASSERT_EQ(messages.ShownTexts().size(), 1u);
    EXPECT_EQ(messages.ShownTexts().back(), why);
    AddLoadCase(host, 5, nullptr);
    ASSERT_EQ(messages.ShownTexts().size(), 2u);
    EXPECT_EQ(messages.ShownTexts().back(), why);
    EXPECT_EQ(host.study.cas.size(), 2u);
}

// The final settlement of case `index` at each calculation abscissa of the study's run, m.
std::vector<double> CaseSettlements(const LumarelStudy& study, int index, const fs::path& folder) {
    InProcessConsolidationEngine engine;
    const RunOutcome run = RunConsolidationStudy(study, (folder / "etude.kzt").string(), engine);
    EXPECT_TRUE(run.ok) << run.message;
    std::vector<double> settlements;
    for (const CResultatsTassement& r : run.results.byAbscissa) settlements.push_back(r.m_dTotalSettlement[index]);
    return settlements;
}

// The shipped study's service load (case 2, « 20.5 0.5 20 »: new altitude 20.5 m, 0.5 m of fill
// of 20 kN/m³), of which the engine reads the thickness (and the data page says so): its window
// opens on that thickness, and OK without a change leaves the record and the settlement. Before,
// it opened on the altitude and OK wrote « 20.5 0 20 », which the engine built up to 20.5 m from
// the settled ground, some 1.1 m of fill, and the case's settlement went from 0.277 to 0.456 m.
// The settlement kept is the one of the thickness alone (« 0 0.5 20 »); a real edit stores what
// was typed.
TEST(LumarelInput, AFillCaseLeftAsItWasKeepsItsFillAndItsSettlement) {
    const fs::path folder = fs::temp_directory_path() / ("lumarel-fill-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    TestHost host;
    ASSERT_TRUE(ReadStudyFile(fs::path(std::getenv("TARVANE_SOURCE_DIR")) / "examples" / "lumarel" /
                                  "remblai-seize-sous-couches.qvd",
                              host.study)
                    .ok);
    ASSERT_EQ(host.study.cas.size(), 2u);
    const std::string bytes = host.study.WriteDocument();
    const std::string record = "Surcharge de service\n0.0000000000 0\n20.5000000000 0.5000000000 20.0000000000\n";
    ASSERT_NE(bytes.find(record), std::string::npos);
    const std::vector<double> before = CaseSettlements(host.study, 1, folder);
    ASSERT_EQ(before.size(), 3u);

    LumarelStudy thicknessAlone = host.study;
    static_cast<CCasChargeRemblaiInfini&>(*thicknessAlone.cas[1]).m_dNouvelleAltitude = 0.0;
    LumarelStudy altitudeAlone = host.study;
    static_cast<CCasChargeRemblaiInfini&>(*altitudeAlone.cas[1]).m_dEpaisseur = 0.0;
    const std::vector<double> byThickness = CaseSettlements(thicknessAlone, 1, folder);
    const std::vector<double> byAltitude = CaseSettlements(altitudeAlone, 1, folder);

    OnNextDialog<CDialCasRemblaiInfini>([&](CDialCasRemblaiInfini& d) {
        EXPECT_TRUE(d.byThickness->isChecked());
        EXPECT_FALSE(d.byAltitude->isChecked());
        EXPECT_EQ(d.thickness->text().toStdString(), "0.5");
        EXPECT_TRUE(d.thickness->isEnabled());
        EXPECT_FALSE(d.altitude->isEnabled());
        Shot(d, "fill-case-as-computed.png");
        QTest::keyClick(d.title, Qt::Key_Return);  // OK
    });
    ModifyLoadCase(host, 1, nullptr);
    EXPECT_EQ(host.study.WriteDocument(), bytes);
    EXPECT_EQ(host.modified, 0);
    const std::vector<double> after = CaseSettlements(host.study, 1, folder);
    for (std::size_t k = 0; k < before.size(); ++k) {
        EXPECT_EQ(after[k], before[k]) << "abscissa " << k;
        EXPECT_EQ(after[k], byThickness[k]) << "abscissa " << k;
        // Built up to 20.5 m the fill is about twice as thick: the settlement far more.
        EXPECT_GT(byAltitude[k], 1.5 * after[k]) << "abscissa " << k;
    }
    std::printf("case 2 after OK: %.4f %.4f %.4f m (to 20.5 m: %.4f %.4f %.4f m)\n", after[0], after[1], after[2],
                byAltitude[0], byAltitude[1], byAltitude[2]);

    // Real edits, one after the other: the altitude chosen and typed, then a thickness typed (with
    // a decimal comma); each is stored as typed and marks the study.
    struct Edit {
        bool byAltitude;
        const char* typed;
        const char* record;
    };
    const Edit edits[] = {{true, "21", "21.0000000000 0.0000000000 20.0000000000"},
                          {false, "0,7", "0.0000000000 0.7000000000 20.0000000000"}};
    for (const Edit& e : edits) {
        const int marks = host.modified;
        OnNextDialog<CDialCasRemblaiInfini>([&](CDialCasRemblaiInfini& d) {
            QTest::mouseClick(e.byAltitude ? d.byAltitude : d.byThickness, Qt::LeftButton);
            Type(e.byAltitude ? d.altitude : d.thickness, QString::fromUtf8(e.typed));
            d.accept();
        });
        ModifyLoadCase(host, 1, nullptr);
        EXPECT_NE(host.study.WriteDocument().find("Surcharge de service\n0.0000000000 0\n" + std::string(e.record) + "\n"),
                  std::string::npos)
            << e.typed;
        EXPECT_GT(host.modified, marks) << e.typed;
    }
    fs::remove_all(folder);
}

// A fill case that gives neither a thickness change (0.1 mm or more either way) nor a new altitude:
// the engine, which then takes the altitude, 0, would lower the ground below every sub-layer (it
// stops on a null effective stress). The data check says so before the run, for the three kinds
// the engine reads alike, and says nothing of a case that gives either.
TEST(LumarelInput, AFillGivingNeitherThicknessNorAltitudeIsRefusedByTheDataCheck) {
    const std::string said = "Remblai : ni l'épaisseur du remblai ni la nouvelle altitude du terrain ne sont données "
                             "(le calcul abaisserait le terrain à l'altitude 0)";
    struct Case {
        double altitude, thickness;
        bool refused;
    };
    const Case cases[] = {
        {0.0, 0.0, true},       {0.0, 0.00005, true}, {0.0, -0.00009, true}, {0.0, 0.0001, false},
        {0.0, -0.5, false},     {20.5, 0.0, false},   {20.5, 0.5, false},    {0.5, 0.0, false},
    };
    CCasChargeRemblaiInfini infinite;
    CCasChargeRemblaiSemiInfini strip;
    strip.m_dLargeur = 6.0;
    CCasChargeRemblaiCirculaire circle;
    circle.m_dDiametre = 10.0;
    for (CCasChargeRemblaiInfini* fill : {&infinite, static_cast<CCasChargeRemblaiInfini*>(&strip),
                                          static_cast<CCasChargeRemblaiInfini*>(&circle)}) {
        for (const Case& c : cases) {
            fill->SetName("Remblai");
            fill->m_dGamma = 20.0;
            fill->m_dNouvelleAltitude = c.altitude;
            fill->m_dEpaisseur = c.thickness;
            std::vector<std::string> messages;
            fill->Validate(messages, 4);
            const bool refused = std::find(messages.begin(), messages.end(), said) != messages.end();
            EXPECT_EQ(refused, c.refused) << fill->GetTitle() << " " << c.altitude << " " << c.thickness;
            EXPECT_EQ(messages.size(), c.refused ? 1u : 0u) << fill->GetTitle() << " " << c.altitude << " " << c.thickness;
        }
    }
}

// A case of specified stresses whose rows do not match the sub-layers (a study's layers changed
// since): its window shows one row a sub-layer. "Annuler" leaves the case as it was, rows included,
// and the study unmarked; OK keeps the rows shown, a change that marks the study.
TEST(LumarelInput, StressRowsFollowTheSubLayersOnlyWhenConfirmed) {
    TestHost host;
    host.study.ResetStudy();
    ASSERT_TRUE(host.study.sousCouches.InsertInterface(20.0, host.study.couches, host.study.site));
    ASSERT_EQ(host.study.sousCouches.GetCount(), 2);
    auto stresses = std::make_unique<CCasChargeEfforts>();
    stresses->SetName("Efforts");
    stresses->SetRows({{10.0, 12.0, 40.0}});
    host.study.cas.push_back(std::move(stresses));
    const std::string bytes = host.study.WriteDocument();
    OnNextDialog<CDialCasEfforts>([](CDialCasEfforts& d) {
        EXPECT_EQ(d.grid->rowCount(), 2);
        d.reject();
    });
    ModifyLoadCase(host, 0, nullptr);
    EXPECT_EQ(host.study.WriteDocument(), bytes);
    EXPECT_EQ(host.modified, 0);
    OnNextDialog<CDialCasEfforts>([](CDialCasEfforts& d) { d.accept(); });
    ModifyLoadCase(host, 0, nullptr);
    EXPECT_EQ(static_cast<const CCasChargeEfforts&>(*host.study.cas[0]).GetRowCount(), 2);
    EXPECT_GT(host.modified, 0);
}

// "Supprimer la sélection" removes the line the user selected, and none when no line is selected
// (the focus in the list makes a row current without selecting it); the line that takes the
// place of a removed one is not selected, so a second click removes nothing. So do the buttons
// of the load-case list dialog.
TEST(LumarelInput, ButtonsOfAListActOnItsSelectedLineOnly) {
    TestHost host;
    host.study.ResetStudy();
    auto click = [](QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    };
    auto lines = [](const QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts.join(QStringLiteral(" / "));
    };
    CCasChargeRemblaiTrapeze fill;
    fill.SetPeriodCount(3);
    fill.SetPeriod(0, 10, CCasCharge::kSeconds);
    fill.SetPeriod(1, 1, CCasCharge::kMonths);
    fill.SetPeriod(2, 2, CCasCharge::kYears);
    fill.SetAbscissae({0, 5, 10});
    CDialCasRemblaiTrapeze d(host, fill, false);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QPushButton* removePeriod = nullptr;
    QPushButton* removeAbscissa = nullptr;
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Supprimer la sélection"))
            (b->parentWidget() == d.periods->parentWidget() ? removePeriod : removeAbscissa) = b;
    ASSERT_NE(removePeriod, nullptr);
    ASSERT_NE(removeAbscissa, nullptr);
    struct Case {
        QListWidget* list;
        QPushButton* remove;
        const char* left;
    } cases[] = {{d.periods, removePeriod, "10 sec. / 2 ans"}, {d.abscissae, removeAbscissa, "0 / 10"}};
    for (const Case& c : cases) {
        c.list->setFocus();
        const QString all = lines(c.list);
        c.remove->click();
        EXPECT_EQ(lines(c.list).toStdString(), all.toStdString());
        click(c.list, 1);
        c.remove->click();
        EXPECT_EQ(lines(c.list).toStdString(), c.left);
        c.remove->click();
        EXPECT_EQ(lines(c.list).toStdString(), c.left);
    }

    // The list dialog: "Supprimer" with no line selected, then on the second line twice.
    for (const char* name : {"A", "B", "C"}) {
        auto c = std::make_unique<CCasChargeRemblaiInfini>();
        c->SetName(name);
        host.study.cas.push_back(std::move(c));
    }
    CDialListeCasCharge list(host);
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    QPushButton* remove = nullptr;
    for (QPushButton* b : list.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Supprimer")) remove = b;
    ASSERT_NE(remove, nullptr);
    list.list->setFocus();
    remove->click();
    EXPECT_EQ(host.study.cas.size(), 3u);
    click(list.list, 1);
    remove->click();
    remove->click();
    ASSERT_EQ(host.study.cas.size(), 2u);
    EXPECT_EQ(host.study.cas[1]->GetName(), "C");
    // Its six load-kind buttons carry the panel's pictures, not digits, and the arrows theirs.
    QWidget parent;
    CDialPanneauSaisie panel(host, &parent);
    for (int id = 1042; id <= 1047; ++id) {
        QPushButton* b = list.Button(id);
        ASSERT_NE(b, nullptr) << id;
        EXPECT_TRUE(b->text().isEmpty()) << id;
        ASSERT_FALSE(b->icon().isNull()) << id;
        EXPECT_EQ(b->icon().pixmap(b->iconSize()).toImage(), panel.Button(id)->icon().pixmap(b->iconSize()).toImage()) << id;
        EXPECT_EQ(b->toolTip(), panel.Button(id)->toolTip()) << id;
    }
    for (int id : {1039, 1040}) {
        ASSERT_FALSE(list.Button(id)->icon().isNull()) << id;
        EXPECT_EQ(list.Button(id)->icon().pixmap(16, 16).toImage(), panel.Button(id)->icon().pixmap(16, 16).toImage());
    }
    EXPECT_NE(list.Button(1039)->icon().pixmap(16, 16).toImage(), list.Button(1040)->icon().pixmap(16, 16).toImage());
    list.Button(1046)->click();  // kind 5 has no dialog: nothing is added
    EXPECT_EQ(host.study.cas.size(), 2u);
    Shot(list, "load-case-list.png");
}

TEST(LumarelInput, PanelCountsAndDrainage) {
    TestHost host;
    host.study.ResetStudy();
    host.altitude = false;
    host.study.site.SetAltitudeTN(100);
    host.study.site.SetAltitudeNappe(97.5);
    QWidget parent;
    CDialPanneauSaisie panel(host, &parent);
    EXPECT_EQ(panel.Field(1030)->text(), "2.5");
    EXPECT_EQ(panel.Field(1016)->text(), "1");
    host.study.couches.SetCount(0);
    panel.Refresh();
    EXPECT_EQ(panel.activeLayer, 0);
    EXPECT_EQ(panel.activeInterface, 0);
    EXPECT_EQ(panel.Field(1021)->text(), "0");
    const int marks = host.modified;
    panel.DrainageBox()->click();
    EXPECT_EQ(host.study.couches.GetBottomDrained(), 0);
    EXPECT_EQ(host.modified, marks + 1);
    // Nothing to modify: the command is refused with a word, no dialog opens.
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    panel.ChooseLayerToModify();
    EXPECT_EQ(messages.Shown().size(), 1u);

    // The six load-kind buttons show a picture each (no digit), all different; kind 5 adds nothing.
    std::vector<QImage> pictures;
    for (int id = 1042; id <= 1047; ++id) {
        QPushButton* b = panel.Button(id);
        EXPECT_TRUE(b->text().isEmpty()) << id;
        ASSERT_FALSE(b->icon().isNull()) << id;
        pictures.push_back(b->icon().pixmap(b->iconSize()).toImage());
        for (std::size_t i = 0; i + 1 < pictures.size(); ++i) EXPECT_NE(pictures[i], pictures.back()) << id;
    }
    EXPECT_TRUE(panel.Button(1046)->toolTip().contains(QStringLiteral("circulaire")));
    std::size_t cases = host.study.cas.size();
    panel.onNewLoadCase = [&](int kind) { AddLoadCase(host, kind, nullptr); };
    panel.Button(1046)->click();
    EXPECT_EQ(host.study.cas.size(), cases);
    parent.resize(300, 900);
    panel.resize(260, 880);
    parent.show();
    Shot(panel, "panel.png");
    if (const char* shots = std::getenv("LUMAREL_SCREENSHOTS")) {
        // The pictures four times their size, for a look.
        const QSize size = panel.Button(1042)->iconSize() * 4;
        QImage sheet(size.width() * 6 + 50, size.height() + 10, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        for (int i = 0; i < 6; ++i)
            painter.drawImage(QRect(QPoint(5 + i * (size.width() + 8), 5), size), pictures[std::size_t(i)]);
        painter.end();
        sheet.save(QString::fromStdString((fs::path(shots) / "load-kinds.png").string()));
    }
}

// The whole road: a study built only through the panel and its dialogs, checked, calculated,
// shown as pages, printed, saved and reopened identical.
TEST(LumarelInput, StudyBuiltThroughThePanelEndToEnd) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path folder = fs::temp_directory_path() / ("lumarel-road-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    CMainFrame frame;
    frame.resize(1100, 800);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.Execute(cmd::AltitudeEntry);
    CDialPanneauSaisie& panel = *frame.Panel();
    EXPECT_TRUE(panel.isVisible());

    // The new study's layer runs from 30 to 10: a second layer below it down to 0.
    OnNextDialog<CDialDefinitionCouche>([](CDialDefinitionCouche& d) {
        d.below->click();
        Type(d.bottom, "0");
        QTest::keyClick(&d, Qt::Key_Return);
    });
    panel.Button(1014)->click();
    for (const char* z : {"20", "5"}) {
        OnNextDialog<CDialNouvelleInterface>([z](CDialNouvelleInterface& d) {
            Type(d.position, z);
            QTest::keyClick(&d, Qt::Key_Return);
        });
        panel.Button(1022)->click();
    }
    EXPECT_EQ(panel.Field(1013)->text(), "2");
    EXPECT_EQ(panel.Field(1027)->text(), "4");

    // Two soils through the material window and the parameter dialog.
    panel.Button(1041)->click();
    CDialMateriaux& materials = *frame.Materials();
    ASSERT_TRUE(materials.isVisible());
    materials.Button(1008)->click();
    materials.Button(1008)->click();
    materials.Select(0);
    OnNextDialog<CDialParametresSols>([](CDialParametresSols& d) {
        const char* soils[2][6] = {{"18", "1.1", "0.35", "0.035", "1e-7", "1e-6"},
                                   {"19.5", "0.8", "0.2", "0.02", "5e-7", "5e-6"}};
        for (int s = 0; s < 2; ++s) {
            for (int i = 0; i < 6; ++i) Type(d.edits[i], soils[s][i]);
            if (s == 0) d.StepSoil(1);
        }
        QTest::keyClick(&d, Qt::Key_Return);
    });
    materials.Button(1010)->click();
    // Soil 2 to the two lower sub-layers by clicking them on the sketch.
    materials.Select(1);
    materials.Button(1011)->click();
    CLumarelView& view = *frame.View();
    QApplication::processEvents();
    view.repaint();
    for (double z : {7.0, 2.0}) {
        const int y = view.Profile().frame.AltitudeToPixel(z);
        view.LeftClick(QPoint(view.Profile().frame.left + 50, y));
    }
    Shot(frame, "road-sketch-materials.png");
    materials.Button(1015)->click();
    EXPECT_EQ(frame.Study().sousCouches.GetSoil(2), 1);
    EXPECT_EQ(frame.Study().sousCouches.GetSoil(3), 1);
    EXPECT_EQ(frame.Study().sousCouches.GetSoil(0), 0);

    // The water table at 28 m.
    OnNextDialog<CDialModifNappe>([](CDialModifNappe& d) {
        Type(d.level, "28");
        QTest::keyClick(&d, Qt::Key_Return);
    });
    panel.Button(1031)->click();

    // A trapezoidal fill applied over one month, observed at 1 month and 2 years.
    OnNextDialog<CDialCasRemblaiTrapeze>([](CDialCasRemblaiTrapeze& d) {
        d.title->setText(QStringLiteral("Remblai d'accès"));
        const char* values[] = {"3", "6", "6", "10", "0", "20"};
        QLineEdit* edits[] = {d.h, d.bg, d.bd, d.b, d.axis, d.gamma};
        for (int i = 0; i < 6; ++i) Type(edits[i], values[i]);
        Type(d.abscissa, "0");
        d.AddAbscissa();
        Type(d.x1, "-25");
        Type(d.x2, "25");
        for (auto [t, u] : {std::pair{"1", "mois"}, std::pair{"2", "ans"}}) {
            Type(d.time, t);
            d.unit->setCurrentText(u);
            d.AddPeriod();
        }
        Shot(d, "dialog-192.png");
        QTest::keyClick(&d, Qt::Key_Return);
    });
    panel.Button(1047)->click();
    ASSERT_EQ(frame.Study().cas.size(), 1u);
    EXPECT_EQ(panel.LoadCaseList()->item(0)->text(), "Remblai d'accès");
    frame.Execute(cmd::TimeSettlement);
    EXPECT_TRUE(frame.IsModified());
    Shot(frame, "road-input.png");

    // Saved, checked and calculated.
    const fs::path study = folder / "route.qvd";
    ASSERT_TRUE(frame.SaveStudyAs(study));
    frame.Execute(cmd::Run);
    ASSERT_TRUE(messages.ShownTexts().empty()) << messages.ShownTexts()[0];
    ASSERT_TRUE(frame.InResultState());
    EXPECT_FALSE(panel.isVisible());
    Shot(frame, "road-pages.png");
    // Data page, one table page, the settlement profile and the time curves.
    const fs::path pdf = folder / "route.pdf";
    ASSERT_TRUE(frame.PrintToPdf(pdf));
    EXPECT_EQ(frame.Pages().PageCount(), 4);
    if (const char* shots = std::getenv("LUMAREL_SCREENSHOTS"))
        fs::copy_file(pdf, fs::path(shots) / "road-pages.pdf", fs::copy_options::overwrite_existing);
    std::ifstream in(pdf, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str().rfind("%PDF", 0), 0u);
    // No two texts of a page cover each other, measured as the paper shows them (the total row's
    // label ran into the abscissa of the fill's first calculation point: "...(m)X = 0 m").
    {
        platform::PaperRecordingDC paper;
        frame.Pages().DrawAll(paper, frame.PageEnv());
        std::vector<platform::DrawnText> texts;
        for (const platform::DrawnText& t : paper.texts())
            if (!t.text.empty()) texts.push_back(t);
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const platform::Rect& a = texts[i].cell;
                const platform::Rect& b = texts[j].cell;
                EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                    << "\"" << texts[i].text << "\" over \"" << texts[j].text << "\" (page "
                    << a.top / kPageStep + 1 << ")";
            }
    }
    // Pages 2 to 3 only: two sheets, the first of them page 2 (its title block says so).
    {
        const fs::path range = folder / "pages-2-3.pdf";
        QPdfWriter writer(QString::fromStdString(range.string()));
        ASSERT_TRUE(view.PrintPages(writer, 0, 0, 0, 0, true, 2, 3));
    }
    platform::ProcessRequest text;
    text.program = "/usr/bin/pdftotext";
    if (fs::exists(text.program)) {
        text.arguments = {"-layout", (folder / "pages-2-3.pdf").string(), (folder / "pages.txt").string()};
        ASSERT_TRUE(platform::SystemProcessRunner().Run(text, std::chrono::seconds(60)).ExitedWithZero());
        std::string pages;
        ASSERT_TRUE(platform::ReadFileBytes(folder / "pages.txt", pages));
        const std::size_t sheetBreak = pages.find('\f');
        ASSERT_NE(sheetBreak, std::string::npos);
        EXPECT_NE(pages.substr(0, sheetBreak).find("page 2"), std::string::npos);
        EXPECT_EQ(pages.substr(0, sheetBreak).find("page 1"), std::string::npos);
        EXPECT_NE(pages.substr(sheetBreak).find("page 3"), std::string::npos);
        EXPECT_EQ(pages.find("page 4"), std::string::npos);
    }

    // Right-drag: the pages stop at −1166 × the page objects upward, and page 1 never below y 10.
    view.MouseMove(QPoint(300, 300), false);
    view.MouseMove(QPoint(300, -9000), true);
    EXPECT_EQ(frame.State().verticalOffset, -1166 * frame.Pages().PageObjects());
    view.MouseMove(QPoint(300, 9000), true);
    EXPECT_EQ(frame.State().verticalOffset, 10);

    // Back to the input: the panel returns; at zoom 50 a device point is tested at twice its value.
    frame.Execute(cmd::BackToInput);
    EXPECT_TRUE(panel.isVisible());
    for (int i = 0; i < 5; ++i) frame.Execute(cmd::ZoomOut);
    ASSERT_EQ(frame.State().zoom, 50);
    view.repaint();
    const CCadreProfil& f = view.Profile().frame;
    const int groundY = f.AltitudeToPixel(30.0);
    view.MouseMove(QPoint((f.left + 40) / 2, (groundY + 2) / 2), false);
    EXPECT_EQ(view.Hit(), (HitResult{HitResult::kInterface, 0}));
    Shot(frame, "road-zoom50-highlight.png");
    const std::string written = frame.Study().WriteDocument();
    CMainFrame other;
    ASSERT_TRUE(other.OpenStudy(study));
    EXPECT_EQ(other.Study().WriteDocument(), written);
    EXPECT_EQ(other.Study().sols.Get(1).cv, 5e-7);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace lumarel
