// The dashboard beside the view and the module overview, driven as a person does: clicks on the
// dashboard's buttons, the option that hides it, the overview's row buttons and launchers, the
// standard buttons on a pile project saved and read again, and pictures in two languages.

#include "tarvane/shell/MainFrame.h"
#include "tarvane/shell/DialCartouche.h"
#include "tarvane/shell/DialPreference.h"
#include "tarvane/shell/DialTableauRecap.h"
#include "tarvane/shell/TableauDeBord.h"
#include "tarvane/shell/TarvaneView.h"

#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/QtTranslations.h"
#include "tarvane/document/ProjectReset.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/dialogs/soil/DialModifValPressio.h"
#include "tarvane/dialogs/soil/DialSaisieZone.h"
#include "tarvane/drawing/SelectionCroquis.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/ContourPicture.h"
#include "tarvane/shell/tests/ProjectWindow.h"
#include "tarvane/shell/PagePainting.h"
#include "tarvane/shell/ShellDialogs.h"
#include "tarvane/shell/tests/ShellTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

using namespace shelltest;
using namespace dash;

namespace {

struct Dash : ProjectWindow {
    Dash()
    {
        frame.resize(1300, 950);
        frame.show();
        QApplication::processEvents();
    }
    CTableauDeBord& Board() { return *frame.Dashboard(); }
    QString TextOf(int id)
    {
        QWidget* w = Board().Control(id);
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        return {};
    }
    // The module's title in large letters, its lines joined (an empty last line left out).
    QString Title()
    {
        QStringList lines{TextOf(1203), TextOf(1205), TextOf(kModuleName)};
        while (!lines.isEmpty() && lines.back().isEmpty())
            lines.pop_back();
        return lines.join('\n');
    }
    bool Checked(int id) { return static_cast<QRadioButton*>(Board().Control(id))->isChecked(); }
    void Click(int id) { QTest::mouseClick(Board().Control(id), Qt::LeftButton, {}, QPoint(6, 6)); }
    void Mode(int module, int testKind, int structure, int standard)
    {
        SetCalcModule(module);
        g_ConfigSortie.g_testKind = testKind;
        g_ConfigSortie.g_foundationKind = structure;
        g_ConfigSortie.g_standard = standard;
        frame.TranslateDashboardTexts();
        frame.RefreshDashboard();
        QApplication::processEvents();
    }
    void Shot(const char* name)
    {
        QApplication::processEvents();
        if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
            frame.grab().save(QString(keep) + "/" + name);
    }
};

QString Text(int id)
{
    return QString::fromStdString(GetText(id));
}

void UseLanguage(int language, const char* tag)
{
    g_languages[0] = g_languages[1] = language;
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, language, platform::ProgramFolder()));
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, language, platform::ProgramFolder()));
    FillChoiceLists();
    platform::UseQtTranslations(tag);
}

// The text of a PDF, as pdftotext reads it.
std::string PdfText(const fs::path& pdf)
{
    platform::ProcessRequest request;
    request.program = "/usr/bin/pdftotext";
    request.arguments = {pdf.string(), (pdf.string() + ".txt")};
    request.workingDirectory = pdf.parent_path();
    platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60));
    return Bytes(pdf.string() + ".txt");
}

} // namespace

TEST(Dashboard, StandsBesideTheViewInEachModuleAndHidesWithItsOptionAndOverResults)
{
    Dash d;
    struct Language {
        int code;
        const char* tag;
    };
    for (const Language& language : {Language{kLanguageFrench, "fr"}, Language{kLanguageEnglish, "en"}}) {
        UseLanguage(language.code, language.tag);
        for (int module : {0, 1}) {
            if (module == 0)
                d.Mode(0, 0, 0, 3);
            else
                d.Mode(1, 0, 3, 10);
            CTableauDeBord& board = d.Board();
            ASSERT_TRUE(board.isVisible());
            const QPoint viewLeft = d.frame.View()->mapTo(&d.frame, QPoint(0, 0));
            EXPECT_EQ(board.x(), viewLeft.x());
            EXPECT_EQ(board.y(), viewLeft.y() + 2);
            EXPECT_EQ(board.height(), d.frame.View()->height() - 4);
            EXPECT_EQ(d.frame.DashboardWidth(), board.width());
            EXPECT_EQ(d.Title(), Text(module == 0 ? 44100 : 44101));
            EXPECT_EQ(d.TextOf(kStandardNF), Text(module == 0 ? 2765 : 2763));
            EXPECT_EQ(d.TextOf(kStandardDTU), Text(module == 0 ? 2766 : 2312));
            EXPECT_EQ(board.Control(kFooting)->isVisible(), module == 0);
            EXPECT_EQ(board.Control(kPiles)->isVisible(), module == 1);
            EXPECT_EQ(board.Control(kSoundingNumber)->isVisible(), module == 1) << "piles under NF P 94-262";
            EXPECT_TRUE(d.Checked(module == 0 ? kStandardF62 : kStandardNF));
            d.Shot(QString("dashboard-%1-%2.png").arg(module).arg(language.tag).toLatin1().constData());
        }
    }
    UseLanguage(kLanguageFrench, "fr");

    // The sketch stands to the right of the dashboard: centred in what the dashboard leaves.
    const int logical = d.frame.View()->viewport()->width();
    const SketchBox with = InputSketchBox(logical, d.frame.DashboardWidth(), 0, 0);
    EXPECT_EQ(with.x, (logical - d.frame.DashboardWidth()) / 2 + d.frame.DashboardWidth() - 250);

    // "Tableau de bord" hides it, the sketch takes the whole view, and the choice holds at the next
    // start (the options file is read by the reset of a new project).
    d.frame.OnCommand(cmd::Dashboard);
    EXPECT_FALSE(d.Board().isVisible());
    EXPECT_EQ(d.frame.DashboardWidth(), 0);
    {
        CProjet other;
        ScopedCurrentProject current(other);
        CTarvaneDoc document;
        MainFrame next(document);
        document.OnNewDocument();
        next.show();
        QApplication::processEvents();
        EXPECT_FALSE(next.IsDashboardVisible());
        EXPECT_FALSE(next.Dashboard()->isVisible());
    }
    d.frame.OnCommand(cmd::Dashboard);
    EXPECT_TRUE(d.Board().isVisible());

    // Result pages hide it; back to the input it stands again. A view too narrow hides it too.
    g_FeuilleResultat.bResultatsAffiches = true;
    d.frame.RefreshFrameMenus();
    EXPECT_FALSE(d.Board().isVisible());
    d.frame.OnCommand(cmd::BackToInput);
    EXPECT_TRUE(d.Board().isVisible());
    d.frame.resize(260, 400);
    QApplication::processEvents();
    EXPECT_FALSE(d.Board().isVisible());
}

TEST(Dashboard, ButtonsChooseTheModeByTheRulesAndDialogsRefreshIt)
{
    Dash d;
    d.Mode(0, 0, 0, 3);
    // c-phi on a footing: the embankment is refused, the standard becomes DTU.
    d.Click(kCPhi);
    EXPECT_EQ(g_ConfigSortie.g_testKind, 4);
    EXPECT_EQ(g_ConfigSortie.g_foundationKind, 0);
    EXPECT_TRUE(d.Checked(kCPhi));
    EXPECT_FALSE(d.Checked(kPressuremeter));
    EXPECT_TRUE(d.Checked(kFooting));
    EXPECT_FALSE(d.Board().Control(kEmbankment)->isEnabled());
    EXPECT_EQ(g_ConfigSortie.g_standard, 5);
    EXPECT_TRUE(d.document.IsModified());
    // Back to the pressuremeter (no standard chosen yet), an embankment, then the oedometric test:
    // only the embankment remains and the soil parameters go.
    d.Click(kPressuremeter);
    EXPECT_EQ(g_ConfigSortie.g_standard, 0);
    d.Click(kEmbankment);
    EXPECT_EQ(g_ConfigSortie.g_foundationKind, 1);
    EXPECT_FALSE(d.Board().Control(kLoads)->isVisible());
    d.Click(kOedometric);
    EXPECT_EQ(g_ConfigSortie.g_testKind, 5);
    EXPECT_EQ(g_ConfigSortie.g_standard, 9);
    EXPECT_TRUE(d.Checked(kEmbankment));
    EXPECT_FALSE(d.Board().Control(kFooting)->isEnabled());
    EXPECT_FALSE(d.Board().Control(kSoilParameters)->isVisible());
    d.Shot("dashboard-oedometric.png");

    // A mode left odd by something else is put right when any dialog closes: the title block
    // closed with Escape refreshes the dashboard.
    SetCalcModule(1);
    g_ConfigSortie.g_testKind = 2;
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    d.Click(kTitleBlock);
    EXPECT_EQ(g_ConfigSortie.g_testKind, 0) << "no SPT in the deep module";
    EXPECT_EQ(g_ConfigSortie.g_foundationKind, 3);
    EXPECT_TRUE(d.Checked(kPressuremeter));
    EXPECT_TRUE(d.Checked(kPiles));
    EXPECT_FALSE(d.Board().Control(kSpt)->isEnabled());

    // The sounding number steps within the pile soundings.
    g_ConfigSortie.g_standard = 10;
    g_DonneesGenerales.GetSoundings(kSoundingPressioDeep).resize(2);
    g_imposedPressioProf.resize(2);
    d.frame.RefreshDashboard();
    auto* number = static_cast<QLineEdit*>(d.Board().Control(kSoundingNumber));
    QWidget* up = d.Board().findChild<QWidget*>("soundingUp");
    QWidget* down = d.Board().findChild<QWidget*>("soundingDown");
    for (const auto& [button, want] : {std::pair{up, "2"}, std::pair{up, "2"}, std::pair{down, "1"}, std::pair{down, "1"}}) {
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(number->text().toStdString(), want);
    }
}

// A pile group chosen from the stone columns, whose sounding it may take: while the question is up
// only the structure the project has is drawn ticked, not the one clicked as well; the answer ticks
// the group alone. Then a standard chosen for the new group is drawn ticked.
TEST(Dashboard, AStructureClickedIsTickedOnceTheRulesHaveDecided)
{
    Dash d;
    d.Mode(1, 0, 2, 0);
    CValPressio& columns = g_DonneesGenerales.GetSoundings(kSoundingPressioColumns).at(0);
    columns.AddPoint5(1.0, 0.8, 8.0, 0.5, 18.0, 0.0);
    columns.AddPoint5(2.0, 1.2, 10.0, 0.5, 18.0, 0.0);
    struct Watch : platform::UserMessages {
        Dash* d = nullptr;
        std::vector<std::pair<bool, bool>> ticked; // group, columns, at each message
        platform::MessageAnswer Show(const platform::UserMessage& message) override
        {
            ticked.emplace_back(d->Checked(kPileGroup), d->Checked(kStoneColumns));
            return message.buttons == platform::MessageButtons::YesNo ? platform::MessageAnswer::No
                                                                       : platform::MessageAnswer::Ok;
        }
    } watch;
    watch.d = &d;
    {
        platform::ScopedUserMessages use(watch);
        d.Click(kPileGroup);
    }
    ASSERT_FALSE(watch.ticked.empty()) << "the carry-over question is asked";
    EXPECT_EQ(watch.ticked.front(), (std::pair<bool, bool>{false, true})) << "group, columns while asked";
    EXPECT_EQ(g_ConfigSortie.g_foundationKind, 5);
    EXPECT_TRUE(d.Checked(kPileGroup));
    EXPECT_FALSE(d.Checked(kStoneColumns));

    d.Click(kStandardNF);
    EXPECT_EQ(g_ConfigSortie.g_standard, 10);
    EXPECT_TRUE(d.Checked(kStandardNF));
    EXPECT_FALSE(d.Checked(kStandardF62));
    d.Shot("dashboard-new-group.png");
}

TEST(Dashboard, StandardButtonsConvertEverySoundingOfAPileProjectThatIsSavedAndReadAgain)
{
    Scratch scratch("dashboard-standard");
    Dash d;
    d.Mode(1, 0, 3, 3);
    auto& soundings = g_DonneesGenerales.GetSoundings(kSoundingPressioDeep);
    soundings.resize(3);
    g_imposedPressioProf.resize(3);
    const double categories[3][3] = {{3, 7, 10}, {12, 0, 5}, {6, 9, 11}};
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < 3; ++i)
            soundings[static_cast<std::size_t>(s)].AddPoint3(1.0 + i, 1.0, 12.0, categories[s][i]);
    g_FondationProf.nTypeF62 = 9;
    d.frame.RefreshDashboard();
    d.document.SetModifiedFlag(false);

    d.Click(kStandardNF);
    // Fascicule 62 to NF P 94-262: 0-2 -> 0, 3-5 -> 3, 6-8 -> 4, 9-10 -> 5, 11-12 -> 6; pile type 9 -> 18.
    const std::vector<double> want[3] = {{3, 4, 5}, {6, 0, 3}, {4, 5, 6}};
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(soundings[static_cast<std::size_t>(s)].vValeur3, want[s]) << s;
    EXPECT_EQ(g_FondationProf.nTypeNF, 18);
    EXPECT_EQ(d.messages.ShownIds(), std::vector<int>{10152});
    EXPECT_TRUE(d.document.IsModified());
    EXPECT_TRUE(d.Checked(kStandardNF));
    EXPECT_FALSE(d.Checked(kStandardF62));

    const fs::path file = scratch.folder / "pieux.tvx";
    ASSERT_TRUE(d.document.OnSaveDocument(file));
    ASSERT_TRUE(d.document.OnOpenDocument(file));
    const auto& read = g_DonneesGenerales.GetSoundings(kSoundingPressioDeep);
    ASSERT_EQ(read.size(), 3u);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(read[static_cast<std::size_t>(s)].vValeur3, want[s]) << s;
    EXPECT_EQ(g_FondationProf.nTypeNF, 18);
    EXPECT_EQ(g_ConfigSortie.g_standard, 10);
    EXPECT_TRUE(d.Checked(kStandardNF)) << "the dashboard shows the mode read";
}

TEST(Dashboard, OverviewSetsAWholeModeAndItsLaunchersLeaveItOpen)
{
    Dash d;
    d.Mode(0, 0, 0, 3);
    struct Case {
        int button;
        int module, testKind, structure, standard; // after the dashboard's rules
    };
    const Case cases[] = {
        {1252, 0, 4, 0, 3},  // c-phi embankment: the dashboard offers a footing only
        {1253, 1, 0, 3, 0},  // piles on the pressuremeter: no standard yet
        {1263, 1, 4, 3, 5},
        {1259, 1, 0, 2, 5},  // stone columns keep the standard
        {1248, 0, 3, 0, 5},
    };
    for (const Case& c : cases) {
        d.document.SetModifiedFlag(false);
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<CDialTableauRecap*>(QApplication::activeModalWidget()))
                QTest::mouseClick(dialog->Control(c.button), Qt::LeftButton);
        });
        d.frame.OnCommand(cmd::RecapTable);
        EXPECT_EQ(g_calcModule, c.module) << c.button;
        EXPECT_EQ(g_ConfigSortie.g_testKind, c.testKind) << c.button;
        EXPECT_EQ(g_ConfigSortie.g_foundationKind, c.structure) << c.button;
        EXPECT_EQ(g_ConfigSortie.g_standard, c.standard) << c.button;
        EXPECT_TRUE(d.document.IsModified()) << c.button;
        EXPECT_EQ(d.Title(), Text(c.module == 0 ? 44100 : 44101)) << c.button;
    }
    // 1253 leaves the three standards shown with none selected.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<CDialTableauRecap*>(QApplication::activeModalWidget()))
            QTest::mouseClick(dialog->Control(1253), Qt::LeftButton);
    });
    d.frame.OnCommand(cmd::RecapTable);
    for (int radio : kStandardRadios) {
        EXPECT_TRUE(d.Board().Control(radio)->isVisible()) << radio;
        EXPECT_FALSE(d.Checked(radio)) << radio;
    }

    // A launcher (here its program is missing: the frame says so) leaves the overview open; Cancel
    // then changes nothing. The pictures in French and in English.
    d.messages.Clear();
    d.document.SetModifiedFlag(false);
    bool stillOpen = false;
    for (const char* tag : {"fr", "en"}) {
        UseLanguage(std::string(tag) == "fr" ? kLanguageFrench : kLanguageEnglish, tag);
        QTimer::singleShot(0, [&, tag] {
            auto* dialog = qobject_cast<CDialTableauRecap*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            dialog->resize(dialog->sizeHint());
            QApplication::processEvents();
            if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
                dialog->grab().save(QString(keep) + "/overview-" + tag + ".png");
            if (std::string(tag) == "fr") {
                // A companion that cannot start, whether or not the build holds it.
                platform::FakeProcessRunner runner;
                runner.SetHandler([](const platform::ProcessRequest&) {
                    platform::FakeProcessRunner::Outcome outcome;
                    outcome.failsToStart = true;
                    outcome.errorNumber = ENOENT;
                    return outcome;
                });
                platform::ProcessRunner* previous = platform::SetCurrentProcessRunner(&runner);
                QTest::mouseClick(dialog->Control(1245), Qt::LeftButton);
                platform::SetCurrentProcessRunner(previous);
                stillOpen = QApplication::activeModalWidget() == dialog;
            }
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        d.frame.OnCommand(cmd::RecapTable);
    }
    UseLanguage(kLanguageFrench, "fr");
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(d.messages.ShownIds(), std::vector<int>{10136}) << "the frame's launcher said why";
    EXPECT_EQ(g_ConfigSortie.g_testKind, 0);
    EXPECT_EQ(g_ConfigSortie.g_foundationKind, 3);
    EXPECT_FALSE(d.document.IsModified());
}

TEST(Dashboard, EnglishInterfaceWithFrenchOutputsPrintsFrenchPagesWithTheTypedTitleBlock)
{
    Scratch scratch("output-language");
    Dash d;
    ASSERT_TRUE(d.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    // The preferences: English interface, French outputs. The dashboard speaks English at once.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<CDialPreference*>(QApplication::activeModalWidget())) {
            dialog->LanguageRadio(0, kLanguageEnglish)->click();
            dialog->LanguageRadio(1, kLanguageFrench)->click();
            QTest::keyClick(dialog, Qt::Key_Return);
        }
    });
    d.frame.OnCommand(cmd::Preferences);
    EXPECT_EQ(d.TextOf(kTitleBlock), "Title block");
    EXPECT_EQ(d.TextOf(kRun), "Run the calculation");

    // The title block typed in its editor, from the dashboard's button.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<CDialCartouche*>(QApplication::activeModalWidget())) {
            dialog->Field(0)->setText("Pont de la Vire");
            dialog->Field(4)->setText("AFF-2031");
            QTest::keyClick(dialog, Qt::Key_Return);
        }
    });
    d.Click(kTitleBlock);
    EXPECT_EQ(g_Cartouche.sTitreCalcul, "Pont de la Vire");

    ASSERT_TRUE(d.frame.RunCalculation());
    EXPECT_FALSE(d.Board().isVisible()) << "result pages hide the dashboard";
    const fs::path pdf = scratch.folder / "pages.pdf";
    ASSERT_TRUE(d.frame.PrintToPdf(pdf));
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Pont de la Vire"), std::string::npos);
    EXPECT_NE(text.find("AFF-2031"), std::string::npos);
    // The pages speak the output language, not the interface's.
    EXPECT_NE(text.find("Profondeur (m)"), std::string::npos) << text.substr(0, 2000);
    EXPECT_EQ(text.find("Depth (m)"), std::string::npos);

    UseLanguage(kLanguageFrench, "fr");
}

TEST(Dashboard, ModuleChoiceCarriesTheFootingSoundingAndTitleBlockIntoTheDeepModule)
{
    Scratch scratch("module-carry");
    Dash d;
    ASSERT_TRUE(d.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    const CValPressio footing = g_DonneesGenerales.GetSoundings(kSoundingPressioFooting)[0];
    ASSERT_GT(footing.Count(), 1);
    const std::string title = g_Cartouche.sTitreCalcul;
    d.messages.Clear();
    d.messages.QueueAnswer(platform::MessageAnswer::Yes);
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            QTest::keyClick(dialog, Qt::Key_Return); // the deep module
    });
    d.frame.OnCommand(cmd::ModuleChoice);
    EXPECT_EQ(d.messages.ShownIds(), std::vector<int>{10123});
    EXPECT_EQ(g_calcModule, 1);
    EXPECT_EQ(g_Cartouche.sTitreCalcul, title);
    EXPECT_EQ(g_ConfigSortie.g_testKind, 0);
    const CValPressio& piles = g_DonneesGenerales.GetSoundings(kSoundingPressioDeep)[0];
    ASSERT_EQ(piles.Count(), footing.Count());
    for (int i = 0; i < footing.Count(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        EXPECT_EQ(piles.vProfondeur[at], footing.vProfondeur[at]);
        EXPECT_EQ(piles.vValeur1[at], footing.vValeur1[at]);
        EXPECT_EQ(piles.vValeur2[at], footing.vValeur2[at]);
        EXPECT_EQ(piles.vValeur3[at], 0.0) << "no soil category yet";
    }
    EXPECT_TRUE(d.document.IsModified());
    EXPECT_EQ(d.Title(), Text(44101));
    EXPECT_TRUE(d.Checked(kPressuremeter));
    EXPECT_TRUE(d.Checked(kPiles));
}

// A footing or an embankment computed while the soil's weights were never given (γ = 0) was computed
// without a word: the dashboard says so in red in the row of the piles' sounding number, as long as
// they are not given; the deep module, and c-phi data with their own weights, say nothing.
TEST(Dashboard, ASoilThatWeighsNothingIsSaidWhereItsWeightsAreGiven)
{
    Dash d;
    struct Case {
        int module, testKind, structure, standard;
        double after, before;
        bool said;
        const char* why;
    };
    const Case cases[] = {
        {0, 0, 0, 3, 0.0, 0.0, true, "a new footing's soil"},
        {0, 0, 0, 3, 18.0, 0.0, true, "the weight before works missing"},
        {0, 0, 0, 3, 18.0, 19.0, false, "both given"},
        {0, 0, 1, 3, 0.0, 0.0, true, "an embankment"},
        {0, 4, 0, 3, 0.0, 0.0, false, "c-phi data bring their own weights"},
        {1, 0, 3, 3, 0.0, 0.0, false, "piles"},
    };
    for (const Case& c : cases) {
        g_DonneesGenerales.dGammaApresTravaux = c.after;
        g_DonneesGenerales.dGammaAvantTravaux = c.before;
        d.Mode(c.module, c.testKind, c.structure, c.standard);
        auto* notice = d.Board().findChild<QLabel*>("soilWeightsNotice");
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->isVisible(), c.said) << c.why;
        EXPECT_EQ(notice->text().toStdString(), GetText(51803)) << c.why;
    }
}

// The dashboard's controls keep their places whatever the mode shows or hides: the sounding number
// of piles under NF P 94-262, the standards, the loads, the oedometric test, the soil parameters and
// the deep structures come and go without a row below them moving under the mouse.
TEST(Dashboard, ControlsKeepTheirPlacesWhateverTheModeShowsOrHides)
{
    Dash d;
    struct Mode {
        const char* name;
        int module, testKind, structure, standard;
        bool soundingNumber; // shown in this mode
    };
    const Mode modes[] = {
        {"piles-nf", 1, 0, 3, 10, true},      {"piles-f62", 1, 0, 3, 3, false},
        {"piles-cpt-nf", 1, 1, 3, 10, true},  {"piles-cpt-dtu", 1, 1, 3, 5, false},
        {"piles-cphi", 1, 4, 3, 5, false},    {"pile-group", 1, 0, 5, 10, false},
        {"single-pile", 1, 0, 6, 10, false},  {"stone-columns", 1, 0, 2, 5, false},
        {"inclusions", 1, 0, 4, 10, false},   {"footing", 0, 0, 0, 3, false},
        {"embankment", 0, 0, 1, 3, false},    {"oedometric", 0, 5, 1, 9, false},
        {"spt-footing", 0, 2, 0, 1, false},
    };
    const int controls[] = {1203, 1205, kModuleName, 1702, kTitleBlock, 1636, kSoundingLabel, kSoundingNumber,
                            kSoundingSpin, 1634, kPressuremeter, kStaticPenetrometer, kSpt, kCPhi,
                            kDynamicPenetrometer, kOedometric, kSounding, kSoilParameters, kStandardGroup,
                            kStandardNF, kStandardDTU, kStandardF62, 1595, kFooting, kEmbankment, kSinglePile,
                            kPileGroup, kRigidInclusions, kStoneColumns, kPiles, kStructureConfiguration, kLoads,
                            1703, kCalcConfiguration, kRun, 1701, kMethodPanel};
    std::map<int, QRect> places; // from the first mode
    for (const Mode& mode : modes) {
        d.Mode(mode.module, mode.testKind, mode.structure, mode.standard);
        CTableauDeBord& board = d.Board();
        ASSERT_EQ(board.Control(kSoundingNumber)->isVisible(), mode.soundingNumber) << mode.name;
        for (int id : controls) {
            QWidget* w = board.Control(id);
            ASSERT_NE(w, nullptr) << id;
            const QRect place(w->mapTo(&board, QPoint(0, 0)), w->size());
            const auto text = [](const QRect& r) {
                return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
            };
            EXPECT_FALSE(place.isEmpty()) << mode.name << ": control " << id << " has its room";
            const auto [first, inserted] = places.emplace(id, place);
            EXPECT_EQ(text(place), text(first->second)) << mode.name << ": control " << id << " moved";
        }
        d.Shot(QString("dashboard-places-%1.png").arg(mode.name).toLatin1().constData());
    }
    // The single pile stands where the footing stands, the pile group where the embankment does.
    EXPECT_EQ(places[kSinglePile], places[kFooting]);
    EXPECT_EQ(places[kPileGroup], places[kEmbankment]);
    // Top to bottom in the order of the steps, the module's title under the methods.
    const int order[] = {kTitleBlock, kSoundingLabel, kPressuremeter, kOedometric, kSounding, kStandardGroup,
                         kFooting,    kEmbankment,    kRigidInclusions, kStoneColumns, kPiles, kLoads,
                         kRun,        kMethodPanel,   1203,             1205,          kModuleName};
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_GT(places[order[i]].top(), places[order[i - 1]].bottom()) << order[i] << " below " << order[i - 1];
}

// In a main window of 800×600 every step of the dashboard keeps the room it needs, one under the
// other: the standards' buttons show whole and the module's title stays under the methods; the
// dashboard scrolls to reach what lies below.
TEST(Dashboard, EveryStepShowsWholeInAWindowOfEightHundredBySixHundred)
{
    Dash d;
    d.frame.resize(800, 600);
    QApplication::processEvents();
    CTableauDeBord& board = d.Board();
    ASSERT_TRUE(board.isVisible());
    auto* scroll = board.findChild<QScrollArea*>("dashboardScroll");
    ASSERT_NE(scroll, nullptr);
    struct Mode {
        const char* name;
        int module, testKind, structure, standard;
    };
    for (const Mode& mode : {Mode{"piles-nf", 1, 0, 3, 10}, Mode{"footing", 0, 0, 0, 3}}) {
        d.Mode(mode.module, mode.testKind, mode.structure, mode.standard);
        QWidget* content = scroll->widget();
        const auto place = [&](int id) {
            QWidget* w = board.Control(id);
            return QRect(w->mapTo(content, QPoint(0, 0)), w->size());
        };
        // Each control at least as high as it needs, and each below the one above it.
        const int order[] = {kTitleBlock, kSoundingLabel, kPressuremeter, kOedometric, kSounding, kStandardGroup,
                             kFooting,    kEmbankment,    kRigidInclusions, kStoneColumns, kPiles, kLoads,
                             kRun,        kMethodPanel,   1203,             1205,          kModuleName};
        for (std::size_t i = 0; i < std::size(order); ++i) {
            QWidget* w = board.Control(order[i]);
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << mode.name << ": control " << order[i];
            if (i > 0) {
                EXPECT_GT(place(order[i]).top(), place(order[i - 1]).bottom()) << mode.name << ": " << order[i];
            }
        }
        for (int id : {kStandardNF, kStandardDTU, kStandardF62}) {
            QWidget* radio = board.Control(id);
            if (!radio->isVisible())
                continue;
            EXPECT_GE(radio->height(), radio->sizeHint().height()) << mode.name << ": standard " << id;
            EXPECT_TRUE(board.Control(kStandardGroup)->rect().contains(
                QRect(radio->mapTo(board.Control(kStandardGroup), QPoint(0, 0)), radio->size())))
                << mode.name << ": standard " << id << " inside its frame";
        }
        // What does not fit scrolls into view.
        EXPECT_GT(content->height(), scroll->viewport()->height()) << mode.name;
        EXPECT_TRUE(scroll->verticalScrollBar()->isVisible()) << mode.name;
        d.Shot(QString("dashboard-800x600-%1.png").arg(mode.name).toLatin1().constData());
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QApplication::processEvents();
        const QRect last(board.Control(kModuleName)->mapTo(scroll->viewport(), QPoint(0, 0)),
                         board.Control(kModuleName)->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(last)) << mode.name << ": the title scrolled into view";
        d.Shot(QString("dashboard-800x600-%1-scrolled.png").arg(mode.name).toLatin1().constData());
        scroll->verticalScrollBar()->setValue(0);
    }
}

// The preferences' language reaches the dashboard's title and captions and the choice lists of the
// pile sounding windows at once, each in the language file's own text and word order.
TEST(Dashboard, ALanguageChosenInThePreferencesReachesTheTitleAndEveryChoiceList)
{
    Dash d;
    struct Language {
        int code;
        const char* tag;
    };
    for (const Language& language :
         {Language{kLanguageEnglish, "en"}, Language{kLanguageGerman, "de"}, Language{kLanguageFrench, "fr"}}) {
        // German is not offered in the preferences, but a stored German choice stays checked and OK
        // keeps it: the radio is set as the stored choice sets it.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<CDialPreference*>(QApplication::activeModalWidget())) {
                dialog->LanguageRadio(0, language.code)->setChecked(true);
                dialog->LanguageRadio(1, language.code)->setChecked(true);
                QTest::keyClick(dialog, Qt::Key_Return);
            }
        });
        d.frame.OnCommand(cmd::Preferences);
        ASSERT_EQ(g_languages[0], language.code);
        CTableTextes file;
        ASSERT_TRUE(LoadLanguageTable(file, language.code, platform::ProgramFolder()));
        const auto text = [&file](int id) { return FindTextInTable(file, id); };

        for (int module : {0, 1}) {
            if (module == 0)
                d.Mode(0, 0, 0, 3);
            else
                d.Mode(1, 0, 3, 3);
            QStringList title = QString::fromStdString(text(module == 0 ? 44100 : 44101)).split('\n');
            ASSERT_GE(title.size(), 2) << language.tag;
            while (title.size() < 3)
                title.push_back(QString());
            EXPECT_EQ(d.TextOf(1203).toStdString(), title[0].toStdString()) << language.tag;
            EXPECT_EQ(d.TextOf(1205).toStdString(), title[1].toStdString()) << language.tag;
            EXPECT_EQ(d.TextOf(kModuleName).toStdString(), title[2].toStdString()) << language.tag;
            for (const auto& [control, id] : {std::pair{1702, 2300}, std::pair{int{kTitleBlock}, 2301},
                                              std::pair{int{kSoundingLabel}, 2764}, std::pair{int{kSounding}, 2309},
                                              std::pair{int{kStandardF62}, 2313}, std::pair{int{kRun}, 2325}})
                EXPECT_EQ(d.TextOf(control).toStdString(), text(id)) << language.tag << " control " << control;
            EXPECT_EQ(d.TextOf(kStandardNF).toStdString(), text(module == 0 ? 2765 : 2763)) << language.tag;
            d.Shot(QString("dashboard-language-%1-%2.png").arg(module).arg(language.tag).toLatin1().constData());
        }

        // The window shown while a calculation runs lives as long as the frame.
        d.frame.ShowProgress();
        auto* progress = d.frame.findChild<CDialBarreProgression*>();
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->Label()->text().toStdString(), text(1200)) << language.tag;
        EXPECT_EQ(progress->windowTitle().toStdString(), text(1200)) << language.tag;
        if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
            progress->grab().save(QString("%1/progress-%2.png").arg(keep).arg(language.tag));
        d.frame.HideProgress();

        // The pile sounding windows, from the dashboard's sounding button: the formation list of the
        // standard (Fascicule 62: texts 36616 to 36628; NF P 94-262: 36629, 36634, 36635, 36630 to 36633).
        struct Standard {
            int standard;
            std::vector<int> formations;
        };
        for (const Standard& standard : {Standard{3, {36616, 36617, 36618, 36619, 36620, 36621, 36622, 36623, 36624,
                                                      36625, 36626, 36627, 36628}},
                                         Standard{10, {36629, 36634, 36635, 36630, 36631, 36632, 36633}}}) {
            d.Mode(1, 0, 3, standard.standard);
            std::vector<std::string> shown;
            std::string caption;
            QTimer::singleShot(0, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                if (dialog == nullptr)
                    return;
                caption = dialog->windowTitle().toStdString();
                if (auto* combo = dialog->findChild<QComboBox*>("1194"))
                    for (int i = 0; i < combo->count(); ++i)
                        shown.push_back(combo->itemText(i).toStdString());
                if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
                    dialog->grab().save(QString("%1/pile-sounding-%2-%3.png")
                                            .arg(keep)
                                            .arg(standard.standard)
                                            .arg(language.tag));
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
            d.Click(kSounding);
            std::vector<std::string> want;
            for (int id : standard.formations)
                want.push_back(text(id));
            EXPECT_EQ(shown, want) << language.tag << " standard " << standard.standard;
            EXPECT_EQ(caption, text(2500)) << language.tag;
        }
    }
    UseLanguage(kLanguageFrench, "fr");
}

// The zone input window stays open while the menus are used: a language chosen meanwhile reaches its
// title and texts at once, and the zone begun keeps its first bound.
TEST(Dashboard, ALanguageChosenWhileTheZoneInputIsOpenReachesItAndKeepsTheZoneBegun)
{
    Scratch scratch("zone-language");
    Dash d;
    ASSERT_TRUE(d.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    d.frame.OnCommand(cmd::ZoneInput);
    CDialSaisieZone* zone = d.frame.ShownZoneInput();
    ASSERT_NE(zone, nullptr);
    zone->OnClickDepth(2.0, 0.0, 10.0);
    ASSERT_EQ(zone->Core().step, 1);
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<CDialPreference*>(QApplication::activeModalWidget())) {
            dialog->LanguageRadio(0, kLanguageEnglish)->setChecked(true);
            QTest::keyClick(dialog, Qt::Key_Return);
        }
    });
    d.frame.OnCommand(cmd::Preferences);
    ASSERT_EQ(g_languages[0], kLanguageEnglish);
    CTableTextes english;
    ASSERT_TRUE(LoadLanguageTable(english, kLanguageEnglish, platform::ProgramFolder()));
    ASSERT_EQ(d.frame.ShownZoneInput(), zone);
    EXPECT_EQ(zone->windowTitle().toStdString(), FindTextInTable(english, 2200));
    for (const auto& [control, id] : {std::pair{int{ZoneInputCore::kStep1}, 2201}, std::pair{int{ZoneInputCore::kStep3}, 2203},
                                      std::pair{int{ZoneInputCore::kAssign}, 2209}, std::pair{int{ZoneInputCore::kClose}, 108}}) {
        QWidget* w = zone->findChild<QWidget*>(QString::number(control));
        ASSERT_NE(w, nullptr) << control;
        const QString shown = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                       : qobject_cast<QAbstractButton*>(w)->text();
        EXPECT_EQ(shown.toStdString(), FindTextInTable(english, id)) << control;
    }
    EXPECT_EQ(zone->Core().step, 1) << "the zone begun keeps its first bound";
    EXPECT_EQ(zone->Core().first, 2.0);
    if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
        zone->grab().save(QString("%1/zone-input-en.png").arg(keep));
    UseLanguage(kLanguageFrench, "fr");
}

// So does the row editor of a sounding point: its labels and its formation list change language, and
// what the user typed and chose in it stays as it was.
TEST(Dashboard, ALanguageChosenWhileThePointEditorIsOpenReachesItAndKeepsWhatWasTyped)
{
    Scratch scratch("point-language");
    Dash d;
    ASSERT_TRUE(d.frame.OpenProject(scratch.Example("pieu-pressio.tvx")));
    g_SelectionCroquis.m_index = 1;
    d.frame.OnSketchClick(1);
    CDialModifValPressio* editor = d.frame.PointEditor();
    ASSERT_TRUE(editor->isVisible());
    auto* depth = editor->findChild<QLineEdit*>(QString::number(PointEditorCore::kDepth));
    auto* formation = editor->findChild<QComboBox*>(QString::number(PointEditorCore::kFormation));
    auto* label = editor->findChild<QLabel*>(QString::number(PointEditorCore::kThirdLabel));
    ASSERT_TRUE(depth != nullptr && formation != nullptr && label != nullptr);
    ASSERT_TRUE(formation->isVisibleTo(editor));
    ASSERT_GT(formation->count(), 3);
    depth->setText("7,25"); // shown as the field takes it: 7.25
    formation->setCurrentIndex(3);
    const int labelText = editor->Core().ControlAt(PointEditorCore::kThirdLabel).text;
    const std::vector<std::string> french = editor->Core().formations;

    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<CDialPreference*>(QApplication::activeModalWidget())) {
            dialog->LanguageRadio(0, kLanguageEnglish)->setChecked(true);
            QTest::keyClick(dialog, Qt::Key_Return);
        }
    });
    d.frame.OnCommand(cmd::Preferences);
    ASSERT_EQ(g_languages[0], kLanguageEnglish);
    ASSERT_TRUE(editor->isVisible());
    CTableTextes english;
    ASSERT_TRUE(LoadLanguageTable(english, kLanguageEnglish, platform::ProgramFolder()));
    EXPECT_EQ(label->text().toStdString(), FindTextInTable(english, labelText));
    std::vector<std::string> shown;
    for (int i = 0; i < formation->count(); ++i)
        shown.push_back(formation->itemText(i).toStdString());
    EXPECT_EQ(shown.size(), french.size());
    EXPECT_NE(shown, french);
    EXPECT_EQ(shown, editor->Core().formations) << "the list of the language now in force";
    EXPECT_EQ(formation->currentIndex(), 3) << "the formation chosen stays chosen";
    EXPECT_EQ(depth->text().toStdString(), "7.25") << "the depth typed stays";
    if (const char* keep = std::getenv("TARVANE_SHELL_SHOTS"))
        editor->grab().save(QString("%1/point-editor-en.png").arg(keep));
    QTest::keyClick(editor, Qt::Key_Escape);
    UseLanguage(kLanguageFrench, "fr");
}

// A point being edited belongs to its project: once another project is opened, or a new one started,
// the editor is gone, and the next click in the view writes nothing of the last project's point into
// the new one.
TEST(Dashboard, ThePointEditorOfTheLastProjectWritesNothingIntoTheNextOne)
{
    Scratch scratch("point-next-project");
    Dash d;
    const fs::path second = scratch.Example("pieu-pressio.tvx", "second.tvx");
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "Open" : "New");
        ASSERT_TRUE(d.frame.OpenProject(scratch.Example("pieu-pressio.tvx")));
        g_SelectionCroquis.m_index = 1;
        d.frame.OnSketchClick(1);
        CDialModifValPressio* editor = d.frame.PointEditor();
        ASSERT_TRUE(editor->isVisible());
        auto* depth = editor->findChild<QLineEdit*>(QString::number(PointEditorCore::kDepth));
        ASSERT_NE(depth, nullptr);
        depth->setText("7,25");
        if (open)
            ASSERT_TRUE(d.frame.OpenProject(second));
        else
            d.frame.OnCommand(cmd::New);
        const std::vector<double> depths = g_DonneesGenerales.GetSoundings(5).front().vProfondeur;
        EXPECT_EQ(depths.size() > 1, open) << "the second project has the point the editor showed";
        EXPECT_FALSE(editor->isVisible());
        d.frame.OnPopupClick(3.0);
        EXPECT_EQ(g_DonneesGenerales.GetSoundings(5).front().vProfondeur, depths);
        EXPECT_FALSE(d.document.IsModified());
    }
}
