// The main window and its dialogs, driven as a user would: states, zoom and sheets, check marks,
// opening damaged studies, a calculation from the window, the title block, the data check, the
// progress of a series; and the program started from the build folder.
#include "lumarel/CaseDialogs.h"
#include "lumarel/LumarelDialogs.h"
#include "lumarel/LumarelHelpers.h"
#include "lumarel/LumarelView.h"
#include "lumarel/MainFrame.h"
#include "lumarel/tests/LumarelQtTestSupport.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Paths.h"
#include "platform/core/ReadFile.h"
#include "platform/core/Settings.h"
#include "platform/core/Process.h"
#include "platform/core/UserMessages.h"
#include "platform/core/tests/SuiteLanguage.h"
#include "platform/qt/LockIndicators.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/tests/PrintBoxScript.h"
#include "platform/qt/tests/SamePrints.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QStatusBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <sys/stat.h>

namespace lumarel {
namespace {

namespace fs = std::filesystem;

fs::path SourceDir() {
    const char* dir = std::getenv("TARVANE_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path(".");
}

fs::path Scratch(const std::string& name) {
    const fs::path p = fs::temp_directory_path() / ("lumarel-qt-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

using test::Shot;

fs::path CopySample(const fs::path& folder, const char* name) {
    fs::copy_file(SourceDir() / "examples" / "lumarel" / name, folder / name, fs::copy_options::overwrite_existing);
    return folder / name;
}

TEST(LumarelFrame, ZoomSheetsAndCheckMarks) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CMainFrame frame;
    for (int i = 0; i < 20; ++i) frame.Execute(cmd::ZoomIn);
    EXPECT_EQ(frame.State().zoom, 300);
    frame.Execute(cmd::ZoomIn);
    EXPECT_EQ(frame.State().zoom, 300);
    CMainFrame other;
    for (int expected : {90, 80, 70, 60, 50, 50}) {
        other.Execute(cmd::ZoomOut);
        EXPECT_EQ(other.State().zoom, expected);
    }
    frame.Execute(cmd::PreviousSheet);
    EXPECT_EQ(frame.State().verticalOffset, 10);
    for (int i = 0; i < 5; ++i) frame.Execute(cmd::NextSheet);
    EXPECT_EQ(frame.State().verticalOffset, -3498);  // -1166 x (4 - 1)

    EXPECT_TRUE(frame.Action(cmd::DepthEntry)->isChecked());
    frame.Execute(cmd::AltitudeEntry);
    EXPECT_TRUE(frame.Action(cmd::AltitudeEntry)->isChecked());
    EXPECT_FALSE(frame.Action(cmd::DepthEntry)->isChecked());

    EXPECT_FALSE(frame.IsModified());
    frame.Execute(cmd::TimeSettlement);
    EXPECT_TRUE(frame.Study().optionTempsTassement);
    EXPECT_TRUE(frame.Action(cmd::TimeSettlement)->isChecked());
    frame.Execute(cmd::TimeSettlement);
    EXPECT_FALSE(frame.Study().optionTempsTassement);
    EXPECT_TRUE(frame.IsModified());

    EXPECT_EQ(frame.Action(cmd::New)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(frame.Action(cmd::Print)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_FALSE(frame.Action(cmd::Margins)->isEnabled());
    EXPECT_EQ(CAboutDlg::VersionLine(), QStringLiteral("Lumarel V1.03 du 06/07/2007"));
}

// Every text of the menus, tool bars and their tips, one line each ("text | status tip | tool tip"),
// menu by menu; the recent files are names, not texts.
QStringList MenuAndToolBarTexts(const CMainFrame& frame) {
    QStringList lines;
    const QString recent = QString::fromStdString(platform::LookUpMessageText(52971));
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->isSeparator()) continue;
            lines << a->text() + " | " + a->statusTip() + " | " + a->toolTip();
            if (a->menu() != nullptr && a->text() != recent) walk(a->menu()->actions());
        }
    };
    walk(frame.menuBar()->actions());
    for (QToolBar* bar : frame.findChildren<QToolBar*>()) {
        lines << bar->windowTitle();
        walk(bar->actions());
    }
    return lines;
}

// The menus, tool bars and tips are the language file's: the French one, as Lumarel runs, and
// another one put in its place, where no text is left as the French file has it.
TEST(LumarelFrame, MenusToolBarsAndTipsSpeakTheLanguageFile) {
    struct Case {
        const char* file;
        QStringList menus;
        QString newAction, altitudes, timeSettlement, nextSheet;
    };
    const Case cases[] = {
        {"FR.lng",
         {"&Fichier", "Saisie", "Calcul", "&?", "Retourner à la page précédente", "Affichage", "Impression"},
         "&Nouveau | Créer une nouvelle étude | Créer une nouvelle étude",
         "Effectuer la saisie en altitudes | Saisie du problème en altitudes | Altitudes",
         "Tassement en fonction du temps | Effectuer les calculs de tassement en fonction du temps | Tass = f(Tps)",
         "Feuille suiv. | Voir la feuille suivante | Feuille suiv."},
        {"EN.lng", {"&File", "Input", "Calculation", "&?", "Back to the data", "View", "Print"},
         "&New | Create a new study | Create a new study",
         "Enter the data as elevations | Problem entered as elevations | Elevations",
         "Settlement against time | Compute the settlements against time | Settl. = f(t)",
         "Next sheet | Show the next sheet | Next sheet"},
    };
    QStringList french;
    for (const Case& c : cases) {
        platform::testing::SuiteLanguage language{c.file};
        ASSERT_TRUE(language.Read()) << c.file;
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        CMainFrame frame;
        QStringList menus;
        for (QAction* a : frame.menuBar()->actions()) menus << a->text();
        EXPECT_EQ(menus, c.menus) << c.file;
        const auto line = [&](int id) {
            QAction* a = frame.Action(id);
            return a->text() + " | " + a->statusTip() + " | " + a->toolTip();
        };
        EXPECT_EQ(line(cmd::New), c.newAction) << c.file;
        EXPECT_EQ(line(cmd::AltitudeEntry), c.altitudes) << c.file;
        EXPECT_EQ(line(cmd::TimeSettlement), c.timeSettlement) << c.file;
        EXPECT_EQ(line(cmd::NextSheet), c.nextSheet) << c.file;
        const QStringList texts = MenuAndToolBarTexts(frame);
        if (french.isEmpty()) {
            french = texts;
            continue;
        }
        ASSERT_EQ(texts.size(), french.size());
        for (qsizetype k = 0; k < texts.size(); ++k) {
            if (french[k] == "&? |  | ?") continue;  // the same in every language
            EXPECT_NE(texts[k], french[k]) << "left as in " << cases[0].file;
        }
    }
}

// The status bar's caps-lock, num-lock and scroll-lock panes show the keys' states: a lock that
// is off leaves its pane blank, one whose state cannot be known (no X server) greys its text.
TEST(LumarelFrame, StatusBarLockPanesFollowTheKeys) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CMainFrame frame;
    auto* locks = frame.statusBar()->findChild<platform::LockIndicators*>();
    ASSERT_NE(locks, nullptr);
    locks->SetStates({true, false, false});
    EXPECT_EQ(locks->Pane(0)->text(), QStringLiteral("MAJ"));
    EXPECT_EQ(locks->Pane(1)->text(), QString());
    EXPECT_EQ(locks->Pane(2)->text(), QString());
    locks->SetStates({std::nullopt, true, std::nullopt});
    EXPECT_FALSE(locks->Pane(0)->isEnabled());
    EXPECT_EQ(locks->Pane(1)->text(), QStringLiteral("NUM"));
    frame.resize(800, 600);
    Shot(frame, "status-bar-locks.png");
}

TEST(LumarelFrame, ADamagedStudyKeepsTheOpenOne) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path folder = Scratch("damaged");
    const fs::path good = CopySample(folder, "remblai-general.qvd");
    CMainFrame frame;
    ASSERT_TRUE(frame.OpenStudy(good));
    const std::string before = frame.Study().WriteDocument();
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"#VERSION\nLumarel V1.09\n", "Erreur : Version du logiciel inconnue ligne 2 : \"Lumarel V1.09\"."},
        {"#VERSION\nLumarel V1.03\n#TERRAIN\n", "Erreur : mot cle \"#TERRAIN\" inconnu ligne 3."},
        {"#VERSION\nLumarel V1.03\n#SOUSCOUCHES\n3\n10 0 -1\n", "Erreur : fichier d'étude incomplet"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(platform::WriteFileAtomically(folder / "abime.qvd", c.text));
        messages.Clear();
        EXPECT_FALSE(frame.OpenStudy(folder / "abime.qvd"));
        ASSERT_EQ(messages.ShownTexts().size(), 1u);
        EXPECT_EQ(messages.ShownTexts()[0].rfind(c.message, 0), 0u) << messages.ShownTexts()[0];
        EXPECT_EQ(frame.StudyPath(), good);
        EXPECT_EQ(frame.Study().WriteDocument(), before);
    }
    // Saving afterwards writes the study that was open, not defaults.
    messages.Clear();
    ASSERT_TRUE(frame.SaveStudy());
    EXPECT_TRUE(messages.ShownTexts().empty());
    std::string saved;
    ASSERT_TRUE(platform::ReadFileBytes(good, saved));
    LumarelStudy reread;
    ASSERT_TRUE(ReadStudyFile(good, reread).ok);
    EXPECT_EQ(reread.WriteDocument(), before);
    // A character the study file cannot hold is saved as '?' and said so.
    frame.Study().cartouche.m_strTitre = "Remblai → nord";
    ASSERT_TRUE(frame.SaveStudy());
    ASSERT_EQ(messages.ShownTexts().size(), 1u);
    EXPECT_EQ(messages.ShownTexts()[0].rfind("1 caractère(s)", 0), 0u);
    fs::remove_all(folder);
}

// The built program started on a study as the suite's tests start it (it ends once its window is
// up): how it ended and what it said on its error stream.
struct ProgramStart {
    platform::ProcessResult result;
    std::string said;
};

ProgramStart StartProgramOn(const fs::path& study, const fs::path& folder,
                            const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    const char* program = std::getenv("LUMAREL_PROGRAM");
    platform::ProcessRequest request;
    request.program = program ? program : "";
    request.arguments = {study.string()};
    request.environment = {{"LUMAREL_QUIT_AFTER_START", "1"}};
    request.environment.insert(request.environment.end(), environment.begin(), environment.end());
    request.standardError = folder / "messages.txt";
    ProgramStart start;
    start.result = platform::SystemProcessRunner().Run(request, std::chrono::seconds(60));
    platform::ReadFileBytes(folder / "messages.txt", start.said);
    return start;
}

// "Fichier" > "Ouvrir...", the file dialog answered with `study`.
void OpenThroughTheMenu(CMainFrame& frame, const fs::path& study) {
    QTimer::singleShot(0, [study] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->selectFile(QString::fromStdString(study.string()));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    frame.Action(cmd::Open)->trigger();
    QApplication::processEvents();
}

// The entry of "Fichiers récents" that opens `study`; none when it is not listed.
QAction* RecentAction(const CMainFrame& frame, const fs::path& study) {
    for (QAction* menu : frame.menuBar()->actions())
        if (menu->menu())
            for (QAction* item : menu->menu()->actions())
                if (item->menu())
                    for (QAction* recent : item->menu()->actions())
                        if (recent->text().endsWith(QString::fromStdString(fs::absolute(study).string()))) return recent;
    return nullptr;
}

// What the input panel shows, as the engineer reads it.
struct PanelShows {
    QString layers, activeLayer, inActiveLayer, activeInterface, subLayers, materials, waterLevel, gammaW;
    bool topDrainageOnly;
    QStringList cases;
    bool operator==(const PanelShows&) const = default;
};

PanelShows Shown(const CDialPanneauSaisie& panel) {
    PanelShows shown{panel.Field(1013)->text(), panel.Field(1016)->text(), panel.Field(1021)->text(),
                     panel.Field(1023)->text(), panel.Field(1027)->text(), panel.Field(1038)->text(),
                     panel.Field(1030)->text(), panel.Field(1029)->text(), panel.DrainageBox()->isChecked(), {}};
    for (int i = 0; i < panel.LoadCaseList()->count(); ++i) shown.cases << panel.LoadCaseList()->item(i)->text();
    return shown;
}

std::ostream& operator<<(std::ostream& out, const PanelShows& p) {
    return out << p.layers.toStdString() << " couche(s), active " << p.activeLayer.toStdString() << " de "
               << p.inActiveLayer.toStdString() << " sous-couche(s), interface " << p.activeInterface.toStdString()
               << ", " << p.subLayers.toStdString() << " sous-couche(s), " << p.materials.toStdString()
               << " matériau(x), nappe " << p.waterLevel.toStdString() << ", γw " << p.gammaW.toStdString()
               << (p.topDrainageOnly ? ", drainage face haute" : "") << ", cas : "
               << p.cases.join(QStringLiteral(" / ")).toStdString();
}

// Opening another study by any road (menu, recent file, command line) or starting a new one shows
// that study in the panel, never the one before: its layers, sub-layers, materials, water level
// and load cases, with no load case selected for "Modifier" or "Supprimer".
TEST(LumarelFrame, EveryRoadToAnotherStudyRefreshesThePanel) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path folder = Scratch("panel");
    // Two fills on two layers whose bottom drains through its top only (the shipped study with its
    // last layer's flag turned to 0), and a strip on one layer.
    std::string twoFills;
    ASSERT_TRUE(platform::ReadFileBytes(SourceDir() / "examples" / "lumarel" / "deux-remblais-temps.qvd", twoFills));
    const std::size_t layerLine = twoFills.find("\n5 9 1\n");
    ASSERT_NE(layerLine, std::string::npos);
    twoFills.replace(layerLine, 7, "\n5 9 0\n");
    const fs::path a = folder / "deux-remblais.qvd";
    ASSERT_TRUE(platform::WriteFileAtomically(a, twoFills));
    const fs::path b = CopySample(folder, "bande-de-remblai.qvd");
    // Read from the files, shown with depth entry (the window's start): the water level is the
    // ground altitude less the water altitude, 12 - 11 = 1 m and 12 - 12 = 0 m; layer 1 holds the
    // sub-layers between its interfaces, 5 - 1 = 4 and 9 - 1 = 8.
    const PanelShows shownA{"2", "1", "4", "1", "8", "2", "1", "9.81", true, {"Remblai initial", "Elargissement"}};
    const PanelShows shownB{"1", "1", "8", "1", "8", "1", "0", "9.81", false, {"Bande de remblai"}};
    // The new study: one layer of one sub-layer, no material, ground 30 m and water 25 m.
    const PanelShows shownNew{"1", "1", "1", "1", "1", "0", "5", "9.81", false, {}};

    CMainFrame frame;
    frame.resize(1000, 900);
    frame.show();
    CDialPanneauSaisie& panel = *frame.Panel();
    auto leaveStateBehind = [&] {
        // The second layer and its last interface active, the last load case selected.
        panel.StepLayer(1);
        panel.StepInterface(1);
        panel.LoadCaseList()->setCurrentRow(panel.LoadCaseList()->count() - 1);
    };
    auto checkShows = [&](const PanelShows& expected, const char* road, const char* shot) {
        EXPECT_EQ(Shown(panel), expected) << road;
        EXPECT_EQ(SelectedLine(panel.LoadCaseList()), -1) << road;
        EXPECT_FALSE(frame.IsModified()) << road;
        QApplication::processEvents();
        Shot(frame, shot);
    };
    ASSERT_TRUE(frame.OpenStudy(a));
    checkShows(shownA, "first study", "panel-first-study.png");
    leaveStateBehind();
    ASSERT_TRUE(frame.OpenStudy(b));  // puts it in the recent files
    frame.Execute(cmd::New);
    checkShows(shownNew, "new study", "panel-new-study.png");

    // Menu "Ouvrir...": the file dialog answered with the first study.
    OpenThroughTheMenu(frame, a);
    ASSERT_EQ(frame.StudyPath(), a);
    checkShows(shownA, "menu", "panel-menu-open.png");
    leaveStateBehind();
    EXPECT_EQ(panel.Field(1016)->text(), "2");
    EXPECT_EQ(panel.Field(1023)->text(), "6");

    // A recent file: the strip. Its one layer becomes the active one; the active interface, 6 in
    // the study before, lies in that layer (interfaces 1 to 9) and stays, as after any refresh.
    QAction* recent = RecentAction(frame, b);
    ASSERT_NE(recent, nullptr);
    recent->trigger();
    ASSERT_EQ(frame.StudyPath(), b);
    PanelShows shownBAfterA = shownB;
    shownBAfterA.activeInterface = "6";
    checkShows(shownBAfterA, "recent file", "panel-recent-file.png");
    // "Supprimer" and "Modifier" with nothing selected reach no case; a case chosen in the list
    // is the case of this study.
    panel.Button(1036)->click();
    EXPECT_EQ(frame.Study().cas.size(), 1u);
    EXPECT_FALSE(frame.IsModified());
    panel.LoadCaseList()->setCurrentRow(0);
    panel.Button(1036)->click();
    EXPECT_TRUE(frame.Study().cas.empty());
    EXPECT_TRUE(panel.LoadCaseList()->count() == 0);

    // New after a study: the default study, and the drainage menu flips this study's flag.
    messages.QueueAnswer(platform::MessageAnswer::No);
    frame.Execute(cmd::New);
    checkShows(shownNew, "new after a study", "panel-new-after-study.png");
    ASSERT_TRUE(frame.OpenStudy(a));
    frame.Execute(cmd::New);
    frame.Execute(cmd::BottomDrainage);
    EXPECT_EQ(frame.Study().couches.GetBottomDrained(), 0);
    EXPECT_TRUE(panel.DrainageBox()->isChecked());

    // The command line: the program started on each study shows it in its panel.
    ASSERT_NE(std::getenv("LUMAREL_PROGRAM"), nullptr);
    for (const auto& [path, shows] : {std::pair{a, shownA}, std::pair{b, shownB}}) {
        const auto [started, said] = StartProgramOn(path, folder);
        EXPECT_TRUE(started.ExitedWithZero()) << started.error;
        const std::string expected = ", panneau : " + shows.layers.toStdString() + " couche(s), " +
                                     shows.subLayers.toStdString() + " sous-couche(s), " +
                                     shows.materials.toStdString() + " matériau(x), nappe " +
                                     shows.waterLevel.toStdString() + ", cas : " +
                                     shows.cases.join(QStringLiteral(" / ")).toStdString() + "\n";
        EXPECT_NE(said.find(expected), std::string::npos) << said;
    }
    fs::remove_all(folder);
}

// A click on a line of a list, as the user selects it.
void ClickLine(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// The dialogs `action` opens; each is closed at once.
int DialogsOpenedBy(const std::function<void()>& action) {
    int opened = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            ++opened;
            dialog->close();
        }
    });
    watcher.start(0);
    action();
    QApplication::processEvents();
    return opened;
}

// Every dialog of Lumarel opened on what the study holds and closed with OK, nothing typed: the
// title block; the choice of a layer and each layer's dialog; each interface's dialog; the water
// table; each soil's parameters, from the sketch and from the material window stepping through
// every soil; each load case's window, from the panel and from the load-case list, and the list
// itself; with altitudes and with depths. The study is not marked changed and keeps its bytes (the
// fill of « Surcharge de service », « 20.5 0.5 20 », became « 20.5 0 20 »; every layer's dialog
// and the title block marked the study changed), and a save then writes the file it was opened from.
TEST(LumarelFrame, EveryDialogLeftAsItWasChangesNothing) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path folder = Scratch("unchanged");
    std::map<std::string, int> opened;
    int total = 0, refused = 0;
    // OK as its user presses it, on whatever window is in front; the windows that step through
    // their items (the soils) are stepped to the last and back first. A title block holding a text
    // longer than its field refuses OK, saying so, and is cancelled; no shipped study holds one (the
    // study of two fills had a comment of 58 characters for 50, now on two lines).
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        ++opened[dialog->metaObject()->className()];
        ++total;
        if (auto* soils = qobject_cast<CDialParametresSols*>(dialog)) {
            const int count = 20;
            for (int i = 0; i < count; ++i) soils->StepSoil(1);
            for (int i = 0; i < count; ++i) soils->StepSoil(-1);
        }
        for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QDialogButtonBox::AcceptRole && dialog->isVisible()) b->click();
        if (dialog->isVisible()) {
            if (qobject_cast<CDialSaisieCartouche*>(dialog))
                ++refused;
            else
                ADD_FAILURE() << dialog->metaObject()->className() << " stays open after OK";
            dialog->reject();
        }
    });
    watcher.start(0);

    int samples = 0;
    for (const auto& entry : fs::directory_iterator(SourceDir() / "examples" / "lumarel")) {
        if (entry.path().extension() != ".qvd") continue;
        ++samples;
        const std::string name = entry.path().filename().string();
        std::string original;
        ASSERT_TRUE(platform::ReadFileBytes(entry.path(), original));
        for (const int entryMode : {cmd::AltitudeEntry, cmd::DepthEntry}) {
            const std::string road = name + (entryMode == cmd::AltitudeEntry ? ", altitudes" : ", depths");
            CMainFrame frame;
            frame.resize(1000, 900);
            frame.show();
            frame.Execute(entryMode);
            const fs::path study = CopySample(folder, name.c_str());
            ASSERT_TRUE(frame.OpenStudy(study)) << road;
            messages.Clear();
            const std::string bytes = frame.Study().WriteDocument();
            const LumarelStudy& s = frame.Study();
            CDialPanneauSaisie& panel = *frame.Panel();
            opened.clear();
            total = refused = 0;

            frame.Execute(cmd::TitleBlock);
            frame.Execute(cmd::ModifyLayer);  // the choice of the layer, then the first layer
            for (int layer = 1; layer <= s.couches.GetCount(); ++layer) {
                panel.activeLayer = layer;
                panel.Button(1019)->click();
            }
            for (int k = 1; k <= s.sousCouches.GetCount() + 1; ++k) {
                panel.activeInterface = k;
                panel.Button(1026)->click();
            }
            panel.Button(1031)->click();  // the water table
            for (int soil = 1; soil <= s.sols.GetCount(); ++soil) frame.OpenSoilParameters(soil);
            frame.Execute(cmd::Materials);
            ASSERT_NE(frame.Materials(), nullptr);
            if (s.sols.GetCount() > 0) {
                frame.Materials()->Select(0);
                frame.Materials()->OnProperties();
            }
            frame.Materials()->OnClose();
            int windows = 0;  // the load cases that have one (a circular fill has none)
            for (std::size_t i = 0; i < s.cas.size(); ++i) {
                windows += s.cas[i]->GetKindIndex() != 4;
                ClickLine(panel.LoadCaseList(), int(i));
                panel.Button(1034)->click();
            }
            frame.Execute(cmd::LoadCases);
            QApplication::processEvents();

            EXPECT_FALSE(frame.IsModified()) << road;
            EXPECT_FALSE(frame.isWindowModified()) << road;
            EXPECT_EQ(frame.Study().WriteDocument(), bytes) << road;
            EXPECT_EQ(opened["lumarel::CDialSaisieCartouche"], 1) << road;
            EXPECT_EQ(opened["lumarel::CDialChoixElement"], 1) << road;
            EXPECT_EQ(opened["lumarel::CDialModifCouche"], s.couches.GetCount() + 1) << road;
            EXPECT_EQ(opened["lumarel::CDialModifInterface"], s.sousCouches.GetCount() + 1) << road;
            EXPECT_EQ(opened["lumarel::CDialModifNappe"], 1) << road;
            EXPECT_EQ(opened["lumarel::CDialParametresSols"], s.sols.GetCount() + (s.sols.GetCount() > 0)) << road;
            EXPECT_EQ(opened["lumarel::CDialListeCasCharge"], 1) << road;
            int caseWindows = 0;
            for (const char* kind : {"lumarel::CDialCasEfforts", "lumarel::CDialCasNappe", "lumarel::CDialCasRemblaiInfini",
                                     "lumarel::CDialCasRemblaiSemiInfini", "lumarel::CDialCasRemblaiTrapeze"})
                caseWindows += opened[kind];
            EXPECT_EQ(caseWindows, windows) << road;
            // The circular fill's "Modifier" says it has no window, a text too long its limit; nothing
            // else is said.
            EXPECT_EQ(messages.Shown().size(), s.cas.size() - std::size_t(windows) + std::size_t(refused))
                << road << ": " << (messages.Shown().empty() ? "" : messages.ShownTexts()[0]);
            EXPECT_EQ(refused, 0) << road;
            std::printf("%s: %d dialogs closed with OK unchanged\n", road.c_str(), total);

            // Saved as it was: the file it was opened from, byte for byte.
            ASSERT_TRUE(frame.SaveStudy()) << road;
            std::string saved;
            ASSERT_TRUE(platform::ReadFileBytes(study, saved));
            EXPECT_EQ(saved, original) << road;
        }
    }
    watcher.stop();
    EXPECT_EQ(samples, 8);
    fs::remove_all(folder);
}

// "Modifier", "Supprimer", "Haut" and "Bas" of the load cases act on the line the user selected,
// never on the row Qt makes current when the list has the focus (after another study comes in by
// the menu, a recent file, the command line or New, or after a line is deleted): with no line
// selected they do nothing.
TEST(LumarelFrame, LoadCaseButtonsActOnTheSelectedLineOnly) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path folder = Scratch("selected");
    const fs::path a = CopySample(folder, "deux-remblais-temps.qvd");  // "Remblai initial", "Elargissement"
    const fs::path b = folder / "deux-remblais-bis.qvd";
    fs::copy_file(a, b);

    CMainFrame frame;
    frame.resize(1000, 900);
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    CDialPanneauSaisie& panel = *frame.Panel();
    QListWidget* list = panel.LoadCaseList();
    // The user clicks a line: the list has the focus and that line is selected.
    auto selectLine = [&](int row) {
        list->setFocus();
        ClickLine(list, row);
        ASSERT_EQ(SelectedLine(list), row);
    };
    auto nothingActs = [&](const char* road) {
        ASSERT_EQ(list->count(), 2) << road;
        EXPECT_EQ(SelectedLine(list), -1) << road;
        const std::string before = frame.Study().WriteDocument();
        const bool modified = frame.IsModified();
        for (int id : {1036, 1039, 1040, 1036}) panel.Button(id)->click();
        EXPECT_EQ(DialogsOpenedBy([&] { panel.Button(1034)->click(); }), 0) << road;
        EXPECT_EQ(frame.Study().WriteDocument(), before) << road;
        EXPECT_EQ(frame.IsModified(), modified) << road;
    };

    // File > Open with a line selected and the focus in the list.
    ASSERT_TRUE(frame.OpenStudy(a));
    selectLine(1);
    OpenThroughTheMenu(frame, b);
    ASSERT_EQ(frame.StudyPath(), b);
    nothingActs("menu");

    // The line the user selects is the one deleted, and the line that takes its place is not
    // selected: a second "Supprimer" deletes nothing.
    ClickLine(list, 0);
    panel.Button(1036)->click();
    ASSERT_EQ(frame.Study().cas.size(), 1u);
    EXPECT_EQ(frame.Study().cas[0]->GetName(), "Elargissement");
    EXPECT_TRUE(frame.IsModified());
    EXPECT_EQ(SelectedLine(list), -1);
    panel.Button(1036)->click();
    EXPECT_EQ(frame.Study().cas.size(), 1u);

    // A recent file, the study changes unsaved.
    selectLine(0);
    messages.QueueAnswer(platform::MessageAnswer::No);
    QAction* recent = RecentAction(frame, a);
    ASSERT_NE(recent, nullptr);
    recent->trigger();
    QApplication::processEvents();
    ASSERT_EQ(frame.StudyPath(), a);
    nothingActs("recent file");

    // New, then two cases added through their dialogs.
    selectLine(1);
    frame.Execute(cmd::New);
    for (int i = 0; i < 2; ++i) {
        QTimer::singleShot(0, [] {
            if (QWidget* dialog = QApplication::activeModalWidget()) QTest::keyClick(dialog, Qt::Key_Return);
        });
        panel.Button(1044)->click();  // kind 3, infinite fill
    }
    list->setFocus();
    nothingActs("new");

    // The command line: the study opened before the window is shown, then the focus in the list.
    CMainFrame started;
    ASSERT_TRUE(started.OpenStudy(a));
    started.resize(1000, 900);
    started.show();
    started.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&started));
    started.Panel()->LoadCaseList()->setFocus();
    EXPECT_EQ(SelectedLine(started.Panel()->LoadCaseList()), -1);
    started.Panel()->Button(1036)->click();
    EXPECT_EQ(started.Study().cas.size(), 2u);
    EXPECT_FALSE(started.IsModified());
    messages.QueueAnswer(platform::MessageAnswer::No);
    frame.close();
    fs::remove_all(folder);
}

TEST(LumarelFrame, CalculationFromTheWindow) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path folder = Scratch("run");
    CMainFrame frame;
    frame.resize(900, 600);
    Shot(frame, "frame-input-empty.png");

    // A plain study: the engine's program, then the result state.
    ASSERT_TRUE(frame.OpenStudy(CopySample(folder, "remblai-general.qvd")));
    frame.Execute(cmd::Run);
    ASSERT_TRUE(messages.ShownTexts().empty()) << messages.ShownTexts()[0];
    EXPECT_TRUE(frame.InResultState());
    EXPECT_TRUE(frame.State().resultDisplay);
    EXPECT_TRUE(frame.Action(cmd::BackToInput)->isVisible());
    EXPECT_TRUE(frame.findChild<QToolBar*>(QStringLiteral("188"))->isVisibleTo(&frame));
    EXPECT_FALSE(frame.findChild<QToolBar*>(QStringLiteral("128"))->isVisibleTo(&frame));
    EXPECT_GT(frame.Results().page.m_dTotalSettlement[0], 0.0);
    EXPECT_TRUE(fs::exists(folder / "remblai-general.kzt"));
    EXPECT_TRUE(fs::exists(folder / "remblai-general.res"));
    Shot(frame, "frame-results.png");
    frame.Execute(cmd::BackToInput);
    EXPECT_FALSE(frame.InResultState());

    // Two trapezoidal fills with the time option: the library, 2 + 100 + 300 runs, progress stepped
    // once per run of the series.
    ASSERT_TRUE(frame.OpenStudy(CopySample(folder, "deux-remblais-temps.qvd")));
    frame.Execute(cmd::RunMenu);
    ASSERT_TRUE(messages.ShownTexts().empty()) << messages.ShownTexts()[0];
    EXPECT_EQ(frame.Results().engineRuns, 302);
    EXPECT_EQ(frame.Progress()->Bar()->maximum(), 300);
    EXPECT_EQ(frame.Progress()->Bar()->value(), 300);
    EXPECT_FALSE(frame.Progress()->isVisible());
    EXPECT_EQ(frame.Results().curveCount, 2);
    EXPECT_TRUE(frame.InResultState());
    if (const char* shots = std::getenv("LUMAREL_SCREENSHOTS")) {
        EXPECT_TRUE(frame.PrintToPdf(fs::path(shots) / "deux-remblais-temps.pdf"));
    }

    // A modified study is saved first; a study with errors stops at the data check.
    frame.Execute(cmd::BackToInput);
    frame.Study().sols.Remove(1);
    frame.SetModified(true);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CDialVerificationDonnees*>(QApplication::activeModalWidget());
        if (!dialog) return;
        Shot(*dialog, "data-check.png");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    frame.Execute(cmd::Run);
    EXPECT_FALSE(frame.IsModified());
    EXPECT_FALSE(frame.InResultState());
    LumarelStudy saved;
    ASSERT_TRUE(ReadStudyFile(folder / "deux-remblais-temps.qvd", saved).ok);
    EXPECT_EQ(saved.sols.GetCount(), 1);
    fs::remove_all(folder);
}

// A study named by a path relative to the folder the program was started in (as the README's
// "Lumarel STUDY.qvd" in the study's folder) runs: the engine, in its own work folder, is handed
// the input's full path, and its outputs land beside the study, none in the work folder.
TEST(LumarelFrame, AStudyNamedByARelativePathRuns) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path folder = Scratch("relative");
    CopySample(folder, "efforts-imposes.qvd");
    const fs::path work = platform::DataHome() / "ORVA" / "Lumarel";
    struct InFolder {
        fs::path before = fs::current_path();
        explicit InFolder(const fs::path& f) { fs::current_path(f); }
        ~InFolder() { fs::current_path(before); }
    } inFolder(folder);
    CMainFrame frame;
    ASSERT_TRUE(frame.OpenStudy("efforts-imposes.qvd"));
    EXPECT_EQ(frame.StudyPath(), folder / "efforts-imposes.qvd");
    frame.Execute(cmd::Run);
    ASSERT_TRUE(messages.ShownTexts().empty()) << messages.ShownTexts()[0];
    EXPECT_TRUE(frame.InResultState());
    for (const char* extension : {".kzt", ".res", ".out"})
        EXPECT_TRUE(fs::is_regular_file(folder / (std::string("efforts-imposes") + extension))) << extension;
    std::string parameters;
    ASSERT_TRUE(platform::ReadFileBytes(work / "lumarel.fic", parameters));
    EXPECT_EQ(parameters, (folder / "efforts-imposes.kzt").string() + "\r\n");
    for (const auto& entry : fs::directory_iterator(work))
        EXPECT_EQ(entry.path().filename(), "lumarel.fic") << "left in the work folder: " << entry.path();
    fs::remove_all(folder);
}

// Every shipped study opens without a message and runs from the window to its result pages.
TEST(LumarelFrame, EverySampleOpensAndRuns) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path folder = Scratch("samples");
    CMainFrame frame;
    int samples = 0;
    for (const auto& entry : fs::directory_iterator(SourceDir() / "examples" / "lumarel")) {
        if (entry.path().extension() != ".qvd") continue;
        ++samples;
        const std::string name = entry.path().filename().string();
        messages.Clear();
        ASSERT_TRUE(frame.OpenStudy(CopySample(folder, name.c_str()))) << name;
        frame.Execute(cmd::Run);
        EXPECT_TRUE(messages.ShownTexts().empty()) << name << ": " << messages.ShownTexts()[0];
        EXPECT_TRUE(frame.InResultState()) << name;
        EXPECT_GE(frame.Pages().PageCount(), 2) << name;
        if (const char* shots = std::getenv("LUMAREL_SCREENSHOTS")) {
            EXPECT_TRUE(frame.PrintToPdf(fs::path(shots) / (entry.path().stem().string() + ".pdf"))) << name;
        }
        frame.Execute(cmd::BackToInput);
    }
    EXPECT_EQ(samples, 8);
    fs::remove_all(folder);
}

// A study saved under the name of one of the run's outputs, or with an output that is a link to
// it, is refused before anything is written: by a single run (the engine's program) and by a
// series (the engine's library) alike.
TEST(LumarelFrame, AStudyNamedLikeAnOutputOfItsRunIsNotOverwritten) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path folder = Scratch("same");
    CMainFrame frame;
    for (const char* sample : {"remblai-general.qvd", "deux-remblais-temps.qvd"}) {
        for (const char* extension : {".out", ".kzt", ".res", ".qvd"}) {
            const fs::path study = folder / (std::string("etude") + extension);
            fs::copy_file(SourceDir() / "examples" / "lumarel" / sample, study, fs::copy_options::overwrite_existing);
            // With a .qvd study, its listing is a link to the study.
            const bool linked = std::string(extension) == ".qvd";
            if (linked) fs::create_symlink(study, folder / "etude.res");
            std::string before;
            ASSERT_TRUE(platform::ReadFileBytes(study, before));
            ASSERT_TRUE(frame.OpenStudy(study));
            messages.Clear();
            frame.Execute(cmd::Run);
            ASSERT_EQ(messages.ShownTexts().size(), 1u) << sample << extension;
            const std::string output = (folder / (linked ? "etude.res" : study.filename().string())).string();
            // The advice that fits: a new .qvd name, or, for a study already named so, the link.
            const std::string said = messages.ShownTexts()[0];
            EXPECT_EQ(said.rfind("Le fichier " + output + " que le calcul écrirait est " +
                                     (linked ? "un lien vers l'étude " + study.string() : std::string("l'étude")),
                                 0),
                      0u)
                << said;
            EXPECT_EQ(said.find("nom d'extension .qvd") == std::string::npos, linked) << said;
            EXPECT_FALSE(frame.InResultState());
            std::string after;
            ASSERT_TRUE(platform::ReadFileBytes(study, after));
            EXPECT_EQ(after, before) << sample << extension;
            for (const char* other : {".kzt", ".res", ".out"}) {
                if (other != std::string(extension) && !linked) {
                    EXPECT_FALSE(fs::exists(folder / (std::string("etude") + other))) << sample << extension << other;
                }
            }
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
    }
    fs::remove_all(folder);
}

// A study the user write-protected (chmod a-w) is not replaced: the save says so and offers another
// name; No writes nothing. It was replaced, its mode kept.
TEST(LumarelFrame, AWriteProtectedStudyIsNotReplaced) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path folder = Scratch("protected");
    const fs::path study = folder / "etude.qvd";
    CMainFrame frame;
    ASSERT_TRUE(frame.SaveStudyAs(study));
    std::string before;
    ASSERT_TRUE(platform::ReadFileBytes(study, before));
    fs::permissions(study, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    messages.Clear();
    messages.QueueAnswer(platform::MessageAnswer::No);
    EXPECT_FALSE(frame.SaveStudyAs(study));
    ASSERT_EQ(messages.ShownIds(), std::vector<int>{51401});
    EXPECT_NE(messages.Shown().front().text.find(study.string()), std::string::npos);
    std::string after;
    ASSERT_TRUE(platform::ReadFileBytes(study, after));
    EXPECT_EQ(after, before);

    // A sample study write-protected runs as it is, unchanged; with changes, a run that could not save
    // them (No to another name) says that it was not made, and starts nothing.
    const fs::path sample = CopySample(folder, "efforts-imposes.qvd");
    ASSERT_TRUE(platform::ReadFileBytes(sample, before));
    fs::permissions(sample, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(frame.OpenStudy(sample));
    messages.Clear();
    frame.Execute(cmd::Run);
    EXPECT_TRUE(messages.Shown().empty()) << messages.ShownTexts()[0];
    EXPECT_TRUE(frame.InResultState());
    frame.Execute(cmd::BackToInput);
    frame.MarkModified();
    messages.QueueAnswer(platform::MessageAnswer::No);
    frame.Execute(cmd::Run);
    ASSERT_EQ(messages.ShownIds().size(), 2u);
    EXPECT_EQ(messages.ShownIds().front(), 51401);
    EXPECT_EQ(messages.ShownTexts().back(), "Les modifications de " + sample.string() +
                                                " n'ont pas été enregistrées : le calcul n'a pas été lancé.");
    EXPECT_FALSE(frame.InResultState());
    ASSERT_TRUE(platform::ReadFileBytes(sample, after));
    EXPECT_EQ(after, before);
    fs::remove_all(folder);
}

// A study saved into a folder the user may not write (one nobody may write): the save says so, naming
// the folder and the study, and offers another name; No writes nothing.
TEST(LumarelFrame, ASaveIntoAFolderTheUserMayNotWriteOffersAnotherName) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path folder = Scratch("closed");
    const fs::path closed = folder / "ferme";
    fs::create_directories(closed);
    fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec);
    CMainFrame frame;
    messages.QueueAnswer(platform::MessageAnswer::No);
    EXPECT_FALSE(frame.SaveStudyAs(closed / "etude.qvd"));
    ASSERT_EQ(messages.ShownIds(), std::vector<int>{52300});
    EXPECT_EQ(messages.Shown().front().text, "Le dossier " + closed.string() +
                                                 " n'est pas accessible en écriture (permission non accordée) : "
                                                 "etude.qvd n'y a pas été enregistré.\nL'enregistrer sous un autre nom ?");
    EXPECT_TRUE(fs::is_empty(closed));
    fs::permissions(closed, fs::perms::owner_all);
    fs::remove_all(folder);
}

// A study whose folder was removed since it was opened: its run writes beside it, so it asks, as a save
// does, whether to save it under another name. No says that the folder is gone and the run was not made,
// whether the study holds changes or not; Yes saves it where the user chooses and runs it there.
TEST(LumarelFrame, ARunWhoseFolderWasRemovedOffersSaveAs) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path folder = Scratch("removed");
    const fs::path gone = folder / "etude";
    const std::string question = "Le dossier " + gone.string() +
                                 " n'existe pas (il a pu être supprimé ou déplacé) : remblai-general.qvd n'y a pas été "
                                 "enregistré.\nL'enregistrer sous un autre nom ?";
    const std::string notRun = "Le dossier " + gone.string() +
                               " n'existe pas (il a pu être supprimé ou déplacé) : remblai-general.qvd n'y a pas été "
                               "enregistré et le calcul n'a pas été lancé.";
    for (const bool modified : {false, true}) {
        fs::create_directories(gone);
        CMainFrame frame;
        ASSERT_TRUE(frame.OpenStudy(CopySample(gone, "remblai-general.qvd")));
        fs::remove_all(gone);
        frame.SetModified(modified);
        messages.Clear();
        messages.QueueAnswer(platform::MessageAnswer::No);
        frame.Execute(cmd::Run);
        EXPECT_EQ(messages.ShownTexts(), (std::vector<std::string>{question, notRun})) << modified;
        EXPECT_FALSE(frame.InResultState());
        EXPECT_FALSE(fs::exists(gone));
    }
    fs::create_directories(gone);
    CMainFrame frame;
    ASSERT_TRUE(frame.OpenStudy(CopySample(gone, "remblai-general.qvd")));
    fs::remove_all(gone);
    const fs::path elsewhere = folder / "reprise.qvd";
    QTimer choose;
    choose.setInterval(20);
    QObject::connect(&choose, &QTimer::timeout, [&choose, elsewhere] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            choose.stop();
            dialog->selectFile(QString::fromStdString(elsewhere.string()));
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    choose.start();
    messages.Clear();
    messages.QueueAnswer(platform::MessageAnswer::Yes);
    frame.Execute(cmd::Run);
    choose.stop();
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{question});
    EXPECT_EQ(frame.StudyPath(), elsewhere);
    EXPECT_TRUE(frame.InResultState());
    EXPECT_TRUE(fs::exists(folder / "reprise.kzt"));
    EXPECT_TRUE(fs::exists(folder / "reprise.res"));
    fs::remove_all(folder);
}

// A study that cannot be opened or saved: the message names the file and gives the reason in
// French, never the English words of the writer.
TEST(LumarelFrame, FileFailuresSayWhyInFrench) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path folder = Scratch("why");
    fs::create_directories(folder / "dossier.qvd");
    CMainFrame frame;
    // A folder that is not there is said before anything is written, and another name offered (No).
    messages.QueueAnswer(platform::MessageAnswer::Ok);
    messages.QueueAnswer(platform::MessageAnswer::Ok);
    messages.QueueAnswer(platform::MessageAnswer::No);
    EXPECT_FALSE(frame.OpenStudy(folder / "absente.qvd"));
    EXPECT_FALSE(frame.OpenStudy(folder / "dossier.qvd"));
    EXPECT_FALSE(frame.SaveStudyAs(folder / "manquant" / "etude.qvd"));
    EXPECT_FALSE(frame.SaveStudyAs(folder / "dossier.qvd"));
    const std::vector<std::string> expected = {
        "Erreur : impossible d'ouvrir le fichier " + (folder / "absente.qvd").string() + " : ",
        "Erreur : impossible d'ouvrir le fichier " + (folder / "dossier.qvd").string() + " : c'est un dossier.",
        "Le dossier " + (folder / "manquant").string() +
            " n'existe pas (il a pu être supprimé ou déplacé) : etude.qvd n'y a pas été enregistré.\nL'enregistrer "
            "sous un autre nom ?",
        "Impossible d'enregistrer l'étude " + (folder / "dossier.qvd").string() + " : ",
    };
    const std::vector<std::string> shownTexts = messages.ShownTexts();
    ASSERT_EQ(shownTexts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string& shown = shownTexts[i];
        EXPECT_EQ(shown.rfind(expected[i], 0), 0u) << shown;
        if (expected[i].ends_with(" : ")) {
            EXPECT_GT(shown.size(), expected[i].size() + 2) << shown;  // a reason follows
        }
        for (const char* english : {"cannot", "No such", "Is a directory", "not a regular"})
            EXPECT_EQ(shown.find(english), std::string::npos) << shown;
    }
    fs::remove_all(folder);
}

// Lumarel.ini as a link to the open study: the recent list was appended to the study, whose next open
// failed on « mot cle inconnu ». Nothing goes into it (said once); it opens again.
TEST(LumarelFrame, ASettingsFileThatIsTheOpenStudyIsNeverWrittenInto) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path folder = Scratch("settings-link");
    const fs::path study = CopySample(folder, "deux-remblais-temps.qvd");
    const fs::path ini = platform::Settings("Local AppWizard-Generated Applications", "Lumarel").File();
    fs::create_directories(ini.parent_path());
    const fs::path kept = folder / "Lumarel.ini.kept";
    if (fs::exists(ini)) fs::rename(ini, kept);
    fs::create_symlink(study, ini);
    std::string original;
    ASSERT_TRUE(platform::ReadFileBytes(study, original));
    {
        CMainFrame frame;
        ASSERT_TRUE(frame.OpenStudy(study));
        ASSERT_TRUE(frame.SaveStudyAs(study));
        EXPECT_EQ(messages.ShownIds(), std::vector<int>{46802}) << "said once";
        std::string bytes;
        ASSERT_TRUE(platform::ReadFileBytes(study, bytes));
        EXPECT_EQ(bytes.find("[Recent File List]"), std::string::npos);
        messages.Clear();
        EXPECT_TRUE(frame.OpenStudy(study));
        EXPECT_TRUE(messages.Shown().empty()) << messages.ShownTexts().front();
    }
    fs::remove(ini);
    if (fs::exists(kept)) fs::rename(kept, ini);
    fs::remove_all(folder);
}

// A study in a folder whose name is no text (bytes of another locale): Qt's save box cannot enter it and
// shows the folder Lumarel was started from, where Enter saved a copy under a name of U+FFFD bytes. The
// folder the user did not change is the study's: saved there, under its own bytes.
TEST(LumarelFrame, SaveAsKeepsAFolderQtCannotShow) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path folder = Scratch("save-as-odd-folder");
    const fs::path odd = folder / "inv\xff\xfe";
    fs::create_directories(odd);
    fs::create_directories(folder / "travail");
    const fs::path study = odd / "b\xff" "d.qvd";
    fs::copy_file(CopySample(folder, "deux-remblais-temps.qvd"), study);
    CMainFrame frame;
    ASSERT_TRUE(frame.OpenStudy(study));
    // Dated back, so that the save shows in its date (the bytes written are the same).
    const auto before = fs::last_write_time(study) - std::chrono::hours(1);
    fs::last_write_time(study, before);
    const fs::path started = fs::current_path();
    fs::current_path(folder / "travail");
    QTimer enter;
    enter.setInterval(20);
    QObject::connect(&enter, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->button(QMessageBox::Yes)->click(); // replace the study: it is the one chosen
        } else if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own accept, as Enter
        }
    });
    enter.start();
    frame.Action(cmd::SaveAs)->trigger();
    enter.stop();
    fs::current_path(started);
    EXPECT_EQ(frame.StudyPath(), study);
    EXPECT_GT(fs::last_write_time(study), before) << "saved";
    EXPECT_TRUE(fs::is_empty(folder / "travail"));
    EXPECT_EQ(std::distance(fs::directory_iterator(odd), fs::directory_iterator()), 1);
    EXPECT_TRUE(messages.Shown().empty()) << messages.ShownTexts().front();
    fs::remove_all(folder);
}

// Printing: the print set-up chooses printer and paper and prints nothing; the print dialog
// offers pages 1 to the last page and proposes the study's name for a PDF, in its folder; the
// next-sheet arrow stops at the last page.
TEST(LumarelFrame, PrintSetUpPrintRangeAndTheLastSheet) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path folder = Scratch("print");
    CMainFrame frame;
    frame.resize(900, 700);
    ASSERT_TRUE(frame.OpenStudy(CopySample(folder, "remblai-general.qvd")));
    frame.Execute(cmd::Run);
    ASSERT_TRUE(messages.ShownTexts().empty()) << messages.ShownTexts()[0];
    ASSERT_TRUE(frame.InResultState());

    // Data page and one table page, no profile and no curves: two pages.
    for (int i = 0; i < 5; ++i) frame.Execute(cmd::NextSheet);
    EXPECT_EQ(frame.State().verticalOffset, -1166);
    frame.Execute(cmd::PreviousSheet);
    EXPECT_EQ(frame.State().verticalOffset, 0);
    frame.Execute(cmd::PreviousSheet);
    EXPECT_EQ(frame.State().verticalOffset, 10);

    // As the program does at its start: Qt's own texts in French.
    platform::UseQtTranslations("fr");
    QString setupKind;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        setupKind = QString::fromLatin1(dialog->metaObject()->className());
        Shot(*dialog, "print-setup.png");
        qobject_cast<QDialog*>(dialog)->reject();
    });
    frame.Execute(cmd::PrintSetup);
    EXPECT_TRUE(setupKind.contains(QStringLiteral("PageSetup"))) << setupKind.toStdString();

    int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
    QString pdf;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        minPage = dialog->minPage();
        maxPage = dialog->maxPage();
        fromPage = dialog->printer()->fromPage();
        toPage = dialog->printer()->toPage();
        pdf = dialog->printer()->outputFileName();
        Shot(*dialog, "print-dialog.png");
        dialog->reject();
    });
    frame.Execute(cmd::Print);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 2);
    EXPECT_EQ(fromPage, 1);
    EXPECT_EQ(toPage, 2);
    EXPECT_EQ(pdf.toStdString(), (folder / "remblai-general.pdf").string());
    EXPECT_TRUE(messages.ShownTexts().empty());

    // Accepted as proposed: every page, into the study's PDF.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    frame.Execute(cmd::Print);
    EXPECT_TRUE(messages.ShownTexts().empty());
    std::string written;
    ASSERT_TRUE(platform::ReadFileBytes(folder / "remblai-general.pdf", written));
    EXPECT_NE(written.find("/Count 2"), std::string::npos);

    // The study itself, a link to it, the engine's input or a link to the results read back chosen
    // as the PDF: refused with the reason, every file intact.
    const fs::path study = folder / "remblai-general.qvd", kzt = folder / "remblai-general.kzt",
                   out = folder / "remblai-general.out";
    fs::create_symlink(study, folder / "lien.pdf");
    fs::create_symlink(out, folder / "resultats.pdf");
    std::vector<std::string> before;
    for (const fs::path& input : {study, kzt, out}) {
        ASSERT_TRUE(platform::ReadFileBytes(input, before.emplace_back())) << input;
    }
    struct Case {
        fs::path pdf;
        std::string reason;
    };
    const Case cases[] = {
        {study, " est l'étude elle-même : rien n'a été imprimé."},
        {folder / "lien.pdf", " est l'étude elle-même : rien n'a été imprimé."},
        // Named as Lumarel names it: said once.
        {kzt, " est un fichier que Lumarel lit : rien n'a été imprimé."},
        {folder / "." / "remblai-general.out", " est un fichier que Lumarel lit : rien n'a été imprimé."},
        {folder / "resultats.pdf", " est le fichier " + out.string() + ", que Lumarel lit : rien n'a été imprimé."},
    };
    for (const Case& c : cases) {
        messages.Clear();
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                file->setText(QString::fromStdString(c.pdf.string()));
            dialog->accept();
        });
        frame.Execute(cmd::Print);
        EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"Le fichier " + c.pdf.string() + c.reason});
    }
    std::size_t i = 0;
    for (const fs::path& input : {study, kzt, out}) {
        std::string after;
        ASSERT_TRUE(platform::ReadFileBytes(input, after));
        EXPECT_EQ(after, before[i++]) << input;
    }
    messages.Clear();
    EXPECT_FALSE(frame.PrintToPdf(kzt));
    EXPECT_EQ(messages.ShownTexts().size(), 1u);

    // The range read from the dialog's choice, kept within the pages.
    QPrinter printer;
    EXPECT_EQ(ChosenPages(printer, 4), (std::pair{1, 4}));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    EXPECT_EQ(ChosenPages(printer, 4), (std::pair{2, 3}));
    printer.setFromTo(3, 9);
    EXPECT_EQ(ChosenPages(printer, 4), (std::pair{3, 4}));
    printer.setFromTo(0, 0);
    EXPECT_EQ(ChosenPages(printer, 4), (std::pair{1, 4}));
    fs::remove_all(folder);
}

// A PDF printed to a name that is a FIFO: Qt's print box opened it, to see whether it could write
// there, before Lumarel looked at it, and Lumarel froze waiting for a reader. The name is refused
// with its reason as the print button is pressed; nothing opens it, and it stays.
TEST(LumarelFrame, APrintToAFifoIsRefusedBeforeAnythingOpensIt) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path folder = Scratch("print-fifo");
    CMainFrame frame;
    ASSERT_TRUE(frame.OpenStudy(CopySample(folder, "remblai-general.qvd")));
    frame.Execute(cmd::Run);
    ASSERT_TRUE(frame.InResultState());
    platform::test::WatchedFifo fifo(folder / "tube.pdf");
    ASSERT_TRUE(fifo.Ready());
    messages.Clear();
    {
        platform::test::PrintBoxScript script(fifo.Path());
        frame.Execute(cmd::Print);
        EXPECT_TRUE(script.Pressed());
        EXPECT_TRUE(script.Questions().isEmpty()) << script.Questions().join('|').toStdString();
    }
    EXPECT_FALSE(fifo.OpenedToWrite());
    EXPECT_EQ(messages.ShownTexts(),
              std::vector<std::string>{"Impossible d'imprimer dans le fichier " + fifo.Path().string() +
                                       " : ce n'est pas un fichier ordinaire (un tube nommé, un périphérique ou un "
                                       "socket), qui n'est ni remplacé ni supprimé."});
    EXPECT_EQ(fs::symlink_status(fifo.Path()).type(), fs::file_type::fifo);
    fs::remove_all(folder);
}

// One study printed twice by two runs of Lumarel gave two PDF files that differed beyond their
// date: Qt's PDF writer put the fonts in the order of a table hashed with the process's own seed.
// Both roads are printed: the PDF written by the program and the print box's print to a file.
TEST(LumarelFrame, IdenticalPrintsGiveIdenticalFilesWhateverTheHashSeed) {
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const fs::path folder = Scratch("print-alike");
    CMainFrame frame;
    ASSERT_TRUE(frame.OpenStudy(CopySample(folder, "remblai-general.qvd")));
    frame.Execute(cmd::Run);
    ASSERT_TRUE(frame.InResultState());
    const fs::path pdf = folder / "remblai-general.pdf";
    const auto bytes = [&] {
        std::string read;
        EXPECT_TRUE(platform::ReadFileBytes(pdf, read));
        return QByteArray::fromStdString(read);
    };
    const auto printToPdf = [&] {
        EXPECT_TRUE(frame.PrintToPdf(pdf));
        return bytes();
    };
    const auto printThroughTheBox = [&] {
        const platform::test::PrintBoxScript script(pdf);
        frame.Execute(cmd::Print);
        EXPECT_TRUE(script.Pressed());
        return bytes();
    };
    EXPECT_TRUE(platform::test::PrintsAlikeWhateverTheHashSeed(printToPdf));
    EXPECT_TRUE(platform::test::PrintsAlikeWhateverTheHashSeed(printThroughTheBox));
    EXPECT_TRUE(messages.ShownTexts().empty()) << messages.ShownTexts()[0];
    fs::remove_all(folder);
}

TEST(LumarelDialogs, TitleBlockLimitsAndCancel) {
    CCartoucheTassement cartouche;
    {
        CDialSaisieCartouche dialog(cartouche);
        QLineEdit* title = dialog.Edit(1099);
        title->clear();
        QTest::keyClicks(title, QString(31, QLatin1Char('a')));
        EXPECT_EQ(title->text().size(), 30);  // the 31st character is refused
        QLineEdit* signature = dialog.Edit(1112);
        QTest::keyClicks(signature, QStringLiteral("JPÉ12"));
        dialog.Edit(1106)->setText(QStringLiteral("Remblai d'essai à Saint-Étienne"));
        Shot(dialog, "title-block.png");
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(cartouche.m_strTitre, std::string(30, 'a'));
    EXPECT_EQ(cartouche.m_strSignature, "JPÉ12");
    EXPECT_EQ(cartouche.m_strCommentaire1, "Remblai d'essai à Saint-Étienne");
    EXPECT_EQ(cartouche.m_strTypeFigure, "FIGURE");
    {
        CDialSaisieCartouche dialog(cartouche);
        dialog.Edit(1110)->setText(QStringLiteral("99"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(cartouche.m_strNumeroPage, "");
    // A reference longer than 10 characters read from a study is shown whole and refused on OK.
    cartouche.m_strReference = "REF-2026-0042";
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CDialSaisieCartouche dialog(cartouche);
    EXPECT_EQ(dialog.Edit(1111)->text(), QStringLiteral("REF-2026-0042"));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"Entrez au plus 10 caractères pour « Référence »."});
    EXPECT_EQ(cartouche.m_strReference, "REF-2026-0042");
}

TEST(LumarelDialogs, DataCheckListsInRedAndReturnsItsCount) {
    LumarelStudy clean;
    ASSERT_TRUE(ReadStudyFile(SourceDir() / "examples" / "lumarel" / "remblai-trapeze.qvd", clean).ok);
    EXPECT_EQ(CDialVerificationDonnees::Run(clean, nullptr), 0);  // never shown

    CDialVerificationDonnees dialog({"Nombre de sols incorrects", "Au moins un cas de charge doit être défini"});
    ASSERT_EQ(dialog.List()->count(), 2);
    EXPECT_EQ(dialog.List()->item(0)->foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(dialog.List()->font().bold());
    QTimer::singleShot(0, [&] { QTest::keyClick(&dialog, Qt::Key_Return); });
    EXPECT_EQ(dialog.exec(), 2);

    CDialCalculEnCours progress;
    progress.Show(300);
    for (int i = 0; i < 120; ++i) progress.Step();
    EXPECT_EQ(progress.Bar()->value(), 120);
    EXPECT_EQ(progress.Bar()->maximum(), 300);
    Shot(progress, "progress.png");
    progress.Hide();
    CAboutDlg about;
    Shot(about, "about.png");

    // The placement helper: 20 right and 90 below the reference, one window shown at a time.
    QWidget reference;
    reference.move(100, 50);
    reference.show();
    QDialog first, second;
    CAffichageFenetre placement;
    placement.Afficher(&first, &reference);
    EXPECT_EQ(first.frameGeometry().topLeft(), reference.frameGeometry().topLeft() + QPoint(20, 90));
    EXPECT_TRUE(first.isVisible());
    placement.Afficher(&second, &reference);
    EXPECT_FALSE(first.isVisible());
    EXPECT_TRUE(second.isVisible());
    placement.Masquer();
    EXPECT_FALSE(second.isVisible());
    EXPECT_FALSE(placement.IsShowing());
}

TEST(LumarelProgram, StartsFromTheBuildFolderOnASample) {
    const char* program = std::getenv("LUMAREL_PROGRAM");
    ASSERT_NE(program, nullptr);
    // Where Tarvane's "Outils" menu looks for it: Lumarel/Lumarel under the suite's folder.
    EXPECT_EQ(fs::path(program).parent_path().filename(), "Lumarel");
    EXPECT_EQ(fs::path(program).filename(), "Lumarel");
    const fs::path folder = Scratch("program");
    const auto [started, said] = StartProgramOn(CopySample(folder, "remblai-trapeze.qvd"), folder);
    EXPECT_TRUE(started.ExitedWithZero()) << started.error;
    // It opened the study and found its engine in the suite's folder above its own.
    const fs::path engine = fs::path(program).parent_path().parent_path() / "lumarel.orv";
    EXPECT_NE(said.find("Lumarel: Remblai trapézoïdal, 1 cas de charge, moteur " + engine.string()), std::string::npos)
        << said;
    // Qt's own dialogs (files, printing) speak French where Qt's French texts are installed.
    if (fs::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString() + "/qtbase_fr.qm")) {
        EXPECT_NE(said.find("dialogues de Qt en français"), std::string::npos) << said;
    }

    // A study that cannot be read ends the start-up, its message on the error stream.
    const ProgramStart missing = StartProgramOn(folder / "absente.qvd", folder);
    EXPECT_EQ(missing.result.exitCode, 1);
    EXPECT_NE(missing.said.find("absente.qvd"), std::string::npos) << missing.said;
    fs::remove_all(folder);
}

// The user's logo and the settings file of the recent studies when they are no regular file, and a
// logo cut short: the pages drew no logo and the recent list stayed empty without a word. Each is named
// as the window opens; the program starts and goes on without them.
TEST(LumarelProgram, OwnFilesThatAreNoRegularFileAreNamedAtStart) {
    const fs::path folder = Scratch("own-files");
    // The logo lies in the program's folder: one of this test's own stands for it.
    const fs::path program = folder / "programme";
    fs::create_directories(program);
    ASSERT_EQ(::mkfifo((program / "utilisateur.bmp").c_str(), 0600), 0);
    {
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        CMainFrame::CheckOwnFiles(program.string() + "/");
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].icon, platform::MessageIcon::Warning);
        EXPECT_NE(messages.ShownTexts()[0].find((program / "utilisateur.bmp").string() + " n'est pas un fichier ordinaire"),
                  std::string::npos)
            << messages.ShownTexts()[0];
    }
    // A logo cut short (a copy that stopped) holds no picture: the pages left it out without a word.
    {
        fs::remove(program / "utilisateur.bmp");
        std::string bmp = "BM";
        const auto u32 = [&](std::uint32_t v) {
            for (int k = 0; k < 4; ++k)
                bmp += static_cast<char>((v >> (8 * k)) & 0xFF);
        };
        u32(54 + 8 * 4), u32(0), u32(54), u32(40), u32(2), u32(4);
        bmp += std::string("\x01\x00\x18\x00", 4);
        u32(0), u32(8 * 4), u32(0), u32(0), u32(0), u32(0);
        bmp += std::string(8 * 2, '\x7f'); // two rows of four
        ASSERT_TRUE(platform::WriteFileAtomically(program / "utilisateur.bmp", bmp));
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        CMainFrame::CheckOwnFiles(program.string() + "/");
        CMainFrame::CheckOwnFiles(program.string() + "/");
        ASSERT_EQ(messages.Shown().size(), 1u) << "said once";
        EXPECT_EQ(messages.Shown()[0].textId, 49203);
        EXPECT_NE(messages.ShownTexts()[0].find((program / "utilisateur.bmp").string() + " est une image coupée"),
                  std::string::npos)
            << messages.ShownTexts()[0];
    }

    const fs::path settings = folder / "config" / "Local AppWizard-Generated Applications" / "Lumarel.ini";
    fs::create_directories(settings);
    const auto [started, said] = StartProgramOn(CopySample(folder, "remblai-trapeze.qvd"), folder,
                                                {{"XDG_CONFIG_HOME", (folder / "config").string()}});
    EXPECT_TRUE(started.ExitedWithZero()) << started.error << said;
    EXPECT_NE(said.find(settings.string() + " n'est pas un fichier ordinaire"), std::string::npos) << said;
    EXPECT_NE(said.find("Lumarel: Remblai trapézoïdal"), std::string::npos) << said;
    fs::remove_all(folder);
}

}  // namespace
}  // namespace lumarel
