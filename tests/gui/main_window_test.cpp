/*
 * Checks the main window and the program's entry points. They cover text conversion between
 * std::string and QString, the bare caption, the version and help output of the program run as a
 * separate process without a display, and the about box. They also open files given to the window:
 * a calibration, a file that is not a ZAM file and a control chart, which comes up modally.
 */
#include "app/base_data.h"
#include "app/version_info.h"
#include "gui/charts/chart_window.h"
#include "gui/dialogs/login_dialog.h"
#include "gui/main_window.h"
#include "gui/windows/table_window.h"
#include "output/result_tables.h"
#include "paint/qt_text.h"
#include "platform/cp1252.h"
#include "platform/scripted_dialogs.h"
#include "qt_app.h"
#include "support/calibration_fixture.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

namespace zam {

TEST(QtText, ConversionKeepsWindows1252)
{
    std::string text = "Größe € ‚x‘";
    // The round trip must give back exactly the input bytes, including the quote and euro
    // characters.
    QString q = ToQString(text);
    EXPECT_EQ(q,
        QString::fromUtf8("Gr\xC3\xB6\xC3\x9F"
                          "e \xE2\x82\xAC \xE2\x80\x9Ax\xE2\x80\x98"));
    EXPECT_EQ(FromQString(q), text);
}

TEST(MainWindow, ShowsCaptionZam)
{
    test::EnsureQtApp();
    TMainForm w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ZAM"));
}

namespace {
    // What the program prints, run without a display.
    std::string ZamOutput(const std::string& arguments)
    {
        // Removing DISPLAY and QT_QPA_PLATFORM makes the run fail if --version or --help need a
        // display. ZAM_EXE is the program path given at build time.
        std::string cmd = std::string("env -u DISPLAY -u QT_QPA_PLATFORM ") + ZAM_EXE + " " + arguments;
        FILE* p = ::popen(cmd.c_str(), "r");
        EXPECT_NE(p, nullptr);
        if (p == nullptr)
            return {};
        std::string out;
        char buf[4096];
        // fread returns 0 at the end of the pipe, which ends the loop.
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        int status = ::pclose(p);
        // A nonzero exit status fails the test with the arguments that were passed.
        EXPECT_EQ(WEXITSTATUS(status), 0) << arguments;
        return out;
    }
}

TEST(ZamProgram, VersionWorksWithoutDisplay)
{
    std::string out = ZamOutput("--version");
    // rfind with position 0 only matches at the start, so this checks a prefix.
    EXPECT_EQ(out.rfind("zam ", 0), 0U);
    // the same lines as the about box, in UTF-8
    EXPECT_EQ(out.substr(0, out.find(" mit Qt ")),
        Cp1252ToUtf8(VersionText("zam")).substr(0, out.find(" mit Qt ")));
}

TEST(ZamProgram, HelpIsTheUsageTextAndTheDialogNames)
{
    std::string out = ZamOutput("--help");
    EXPECT_EQ(out.rfind("zam - Analytische Qualit\xC3\xA4tssicherung im Labor", 0), 0U) << out;
    EXPECT_NE(out.find("\nAufruf: zam [--home VERZEICHNIS] [DATEI]\n"), std::string::npos);
    EXPECT_NE(out.find("\nNamen der Dialoge (--show-dialog): "), std::string::npos);
    EXPECT_NE(out.find("about"), std::string::npos);
}

TEST(AboutBox, ShowsVersionBuildDateAndQt)
{
    test::EnsureQtApp();
    TZAMAbout about;
    bool found = false;
    for (QLabel* label : about.findChildren<QLabel*>())
        found = found || FromQString(label->text()).rfind(VersionText("ZAM, Version", qVersion()), 0) == 0;
    EXPECT_TRUE(found);
}

TEST(MainWindow, AFileGivenToTheProgramIsShown)
{
    test::TBaseDataGuard userGuard;
    test::EnsureQtApp();
    test::TTempDir dir;
    std::string file = dir.File("blei.klb");
    ASSERT_TRUE(test::WriteComputedCalibration(file, test::LeadCalibration()));
    TScriptedDialogs dlg;
    TMainForm w;
    // Keeps the close from asking a question that no script answers.
    w.askOnClose = false;
    w.show();
    w.OpenFile(file);
    EXPECT_TRUE(dlg.messages.empty());
    EXPECT_EQ(ShownPages().CommandCode, 210); // as "Kalibrierfunktionen" shows it
    EXPECT_TRUE(w.TableWindow()->HasContent());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ZAM - blei.klb"));

    test::WriteBytes(dir.File("notiz.txt"), "kein ZAM");
    w.OpenFile(dir.File("notiz.txt"));
    // The unreadable file adds exactly one message and leaves the calibration's title in place.
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text, "Datei " + dir.File("notiz.txt") + " ist keine ZAM-Datei!");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ZAM - blei.klb")); // the display stays

    // a control chart opens in a window of its own
    std::string chart = dir.File("blei.mwk");
    test::WriteBytes(chart, test::ReadBytes(test::DemoFolder() + "/blei_mittelwert.mwk"));
    bool shown = false;
    // OpenFile runs the chart window's modal loop before returning. The timer fires every 20 ms
    // inside that loop and closes the window once it is the active modal widget, which lets
    // OpenFile return.
    QTimer timer; // opening the chart runs the event loop before the window is up
    QObject::connect(&timer, &QTimer::timeout, [&shown] {
        if (auto* window = qobject_cast<TDlgShowChart*>(QApplication::activeModalWidget());
            window != nullptr) {
            shown = true;
            window->close();
        }
    });
    timer.start(20);
    w.OpenFile(chart);
    timer.stop();
    EXPECT_TRUE(shown);
    // Opening the chart must not add a message to the one from the text file.
    EXPECT_EQ(dlg.messages.size(), 1U);
}

}
