// The program's windows on a screen of 800×600 and on one of 1280×1000 beside it: every window of
// the dialog table over each sample project, the import window over a sounding window, and the
// shell's own dialogs. Each fits the screen it opens on with its buttons in sight; on the large
// screen nothing scrolls but the oedometer layers, whose fields are wider than the screen.
#include "platform/qt/tests/ScreenCheck.h"
#include "tarvane/dialogs/config/DialExportCsv.h"
#include "tarvane/dialogs/foundation/DeepFoundationSideDialogs.h"
#include "tarvane/dialogs/foundation/DialColonne.h"
#include "tarvane/dialogs/foundation/DialFondation.h"
#include "tarvane/dialogs/foundation/DialSismique.h"
#include "tarvane/dialogs/soil/DialAjoutVal.h"
#include "tarvane/dialogs/soil/DialCaracterePredominant.h"
#include "tarvane/dialogs/soil/DialModifValPressio.h"
#include "tarvane/dialogs/soil/DialSaisieZone.h"
#include "tarvane/dialogs/soil/DialValImpose.h"
#include "tarvane/dialogs/soil/DlgImportXl.h"
#include "tarvane/dialogs/soil/SoundingEditor.h"
#include "tarvane/export/ExportCell.h"
#include "tarvane/model/SoundingExtension.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/shell/DialogTable.h"
#include "tarvane/shell/ShellDialogs.h"
#include "tarvane/shell/tests/ProjectWindow.h"
#include "tarvane/shell/tests/ShellTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <vector>

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

// The limit is inclusive: the 1280-pixel screen counts as large, the 800-pixel one does not.
bool Large(const QScreen* screen)
{
    return screen->geometry().width() >= 1280;
}

// Where the windows are looked at by eye (build/bin/screenshots).
void Picture(QWidget* window, const std::string& name, const QScreen* screen)
{
    // The folder is relative to the directory the test runs in. The screen's name ends the file
    // name, so the two screens' pictures of one window stay apart.
    std::filesystem::create_directories("screenshots");
    window->grab().save(QString::fromStdString("screenshots/screen-" + name + "-") + screen->name() + ".png");
}

} // namespace

// Each sample is opened once in its own main window, which then goes from screen to screen while
// every name of the table is run over it. A name may open its dialog for one sample and a message
// for another, so opened dialogs are counted over all samples together.
TEST(ScreenFit, EveryWindowOfTheDialogTableFitsASmallAndALargeScreen)
{
    screencheck::ScopedWindowFitting fitting;
    // The loops below go over whatever screens exist, so with a single screen they would pass
    // without trying the other size. The assertion stops the test first.
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the test screens of platform/qt/tests/screens.json";
    const std::set<std::string> pictured{"CDialValPressio", "CDialValPenetroProfEC7", "CDialFondation", "CDialChargeSemelle",
                                         "CDialGroupePieux", "CDialTableauRecap", "CDialValOedo"};
    Scratch scratch("screens");
    std::set<std::string> dialogs; // the names that opened a dialog rather than a message
    for (const char* sample : {"semelle-pressio.tvx", "pieu-pressio.tvx", "groupe-pieux.tvx"}) {
        ProjectWindow w;
        ASSERT_TRUE(w.frame.OpenProject(scratch.Example(sample)));
        for (QScreen* screen : QGuiApplication::screens()) {
            EXPECT_EQ(screencheck::OpenOn(&w.frame, screen), "") << sample << ", the main window on " << screen->name().toStdString();
            for (const std::string& name : DialogTableNames())
                screencheck::EachModal([&] { RunDialogByName(name, &w.frame); },
                                       [&](QWidget* window) {
                                           const std::string where = std::string(sample) + ", " + name + " on " +
                                                                     screen->name().toStdString();
                                           EXPECT_EQ(screencheck::Misfit(window), "") << where;
                                           if (Large(screen) && name != "CDialValOedo") {
                                               EXPECT_EQ(screencheck::ScrolledContent(window), nullptr) << where;
                                           }
                                           // A message box is checked for fit but does not count
                                           // as the dialog of that name. The set keeps a name
                                           // once, however many samples and screens showed it.
                                           if (qobject_cast<QMessageBox*>(window) == nullptr)
                                               dialogs.insert(name);
                                           // The picture's file name does not carry the sample, so
                                           // a second sample would overwrite the first. The
                                           // std::string makes == compare the text and not two
                                           // pointers.
                                           if (pictured.count(name) && sample == std::string("semelle-pressio.tvx"))
                                               Picture(window, name, screen);
                                       });
        }
    }
    // The set is filled from the table's own names, so equal sizes mean that each name opened a
    // real dialog at least once.
    EXPECT_EQ(dialogs.size(), DialogTableNames().size()) << "every window of the table was seen";
}

TEST(ScreenFit, TheImportWindowKeepsItsButtonsInSightOverASoundingWindow)
{
    // A sheet of six columns and two hundred rows previewed in the import window, opened from the
    // pressuremeter sounding window: OK and Annuler whole within the window and the screen.
    screencheck::ScopedWindowFitting fitting;
    Scratch scratch("import-screens");
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the window reads it.
    std::ofstream(scratch.folder / "long.csv") << [] {
        std::string text = "Prof;Pl;E;alpha;Pf;formation\n";
        for (int i = 1; i <= 200; ++i)
            text += std::to_string(i) + ";1;2;3;4;argile\n";
        return text;
    }();
    for (QScreen* screen : QGuiApplication::screens()) {
        ProjectWindow w;
        ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
        screencheck::OpenOn(&w.frame, screen);
        std::string sounding, import;
        // An empty string is both the starting value of import and its passing result. Without
        // this flag the test would pass when the import window did not open.
        bool seen = false;
        // Queued before RunDialogByName, which holds this function until the sounding window
        // closes. The lambda runs from that window's event loop, when the window is the active
        // modal one.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            sounding = screencheck::Misfit(dialog);
            // Queued before the click for the same reason: the click opens the import window, and
            // this lambda runs while that window is the active one.
            QTimer::singleShot(0, [&] {
                auto* window = qobject_cast<CdlgImportXl*>(QApplication::activeModalWidget());
                ASSERT_NE(window, nullptr);
                seen = true;
                ASSERT_TRUE(window->OnFileChanged((scratch.folder / "long.csv").string()));
                // Lets the layout and resize events caused by the loaded preview be handled before
                // the window is measured and pictured.
                QApplication::processEvents();
                import = screencheck::Misfit(window);
                Picture(window, "CdlgImportXl", screen);
                // The windows close from the inside out: this lets the click below return, after
                // which the sounding window is rejected and RunDialogByName returns.
                window->reject();
            });
            dialog->findChild<QPushButton*>(QString::number(sounding_ids::kImport))->click();
            static_cast<QDialog*>(dialog)->reject();
        });
        RunDialogByName("CDialValPressio", &w.frame);
        EXPECT_TRUE(seen);
        EXPECT_EQ(sounding, "") << screen->name().toStdString();
        EXPECT_EQ(import, "") << screen->name().toStdString();
    }
}

TEST(ScreenFit, TheWindowsOpenedFromOtherWindowsFitASmallAndALargeScreen)
{
    // What the foundation and sounding windows open over themselves, and the sounding extension
    // a calculation asks for, over the pile sample.
    screencheck::ScopedWindowFitting fitting;
    Scratch scratch("side-screens");
    ProjectWindow w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("pieu-pressio.tvx")));
    for (QScreen* screen : QGuiApplication::screens()) {
        screencheck::OpenOn(&w.frame, screen);
        // The values are declared before the dialogs built on them, so they are destroyed after
        // them.
        CValImposees imposed;
        RaftValues raft;
        CValPressio sounding;
        std::vector<OrvaExportDatas::CExportHeader> columns;
        for (const char* title : {"Profondeur sous le terrain naturel", "Frottement latéral unitaire limite", "Résistance de pointe"})
            columns.push_back(OrvaExportDatas::CExportColumn(title, title, "kPa", std::vector<double>{}));
        // These dialogs live on the stack although they have a parent. They are destroyed before
        // the frame, and a destroyed Qt child leaves its parent's list, so the frame does not
        // delete them again.
        CDialDefTalusPI slope(&w.frame);
        CDialDefTalusGP groupSlope(&w.frame);
        DialDicontB width(g_FondationProf, &w.frame);
        CDial_Val_TypePieu intervals(g_FondationProf, &w.frame);
        CDialEBVar modulus(g_FondationProf, &w.frame);
        CDialValSolsFn friction(g_FondationProf, &w.frame);
        CDialSismique seismic(&w.frame);
        CDialValDiamColBal diameters(&w.frame);
        CDialRadier raftDialog(raft, &w.frame);
        CDialModifValPressio change(&w.frame);
        CDialSaisieZone zone(&w.frame);
        CDialCaracterePredominant character(&w.frame);
        CDialValImpose imposedDialog(imposed, &w.frame);
        CDialAjoutVal extension(sounding, SoundingExtensionMode::StoneColumns, 0, 0,
                                "Le sondage s'arrête avant la profondeur que demande le calcul.", &w.frame);
        CDialConfigColonneExport exportColumns(columns, &w.frame);
        // The addresses have different pointer types, so the list's type is written out to turn
        // each into a QDialog pointer.
        for (QDialog* d : std::initializer_list<QDialog*>{&slope, &groupSlope, &width, &intervals, &modulus, &friction,
                                                         &seismic, &diameters, &raftDialog, &change, &zone, &character,
                                                         &imposedDialog, &extension, &exportColumns})
            EXPECT_EQ(screencheck::ShowAndCheck(d), "") << d->metaObject()->className() << " on " << screen->name().toStdString();
    }
}

TEST(ScreenFit, TheShellsOwnDialogsFitASmallAndALargeScreen)
{
    screencheck::ScopedWindowFitting fitting;
    screencheck::OnEachScreen([](QScreen* screen, QWidget* parent) {
        QPrinter printer;
        CDialZoomPerso zoom(100, parent);
        // The paper given is A4 in centimetres, 21 by 29.7, with margins of 1.
        CDialMarges margins(1, 1, 1, 1, true, 21, 29.7, parent);
        CDialExport page(3, parent);
        PrintSetupDialog setup(printer, parent);
        for (QDialog* d : std::initializer_list<QDialog*>{&zoom, &margins, &page, &setup})
            EXPECT_EQ(screencheck::ShowAndCheck(d), "") << d->windowTitle().toStdString() << " on " << screen->name().toStdString();
    });
}
