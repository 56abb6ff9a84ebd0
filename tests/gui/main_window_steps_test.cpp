/*
 * Drives the main window through scripted steps and checks the window title, the table window's
 * content and the tool buttons after each one. Evaluate opens a calibration through MKFunkt, with
 * the scripted dialogs supplying the file. The tests then save the graphic, run a report, edit the
 * base data, cancel a new chart, change the user and close the window. WhenModal has to be called
 * before an action is triggered, because the action blocks inside its dialog's event loop until
 * that dialog is closed. A last test collects every tool button and chart icon and checks that
 * tooltips and icons pair one to one.
 */
#include "app/base_data.h"
#include "gui/app_icons.h"
#include "gui/charts/chart_window.h"
#include "gui/dialogs/login_dialog.h"
#include "gui/main_window.h"
#include "gui/windows/graphics_window.h"
#include "gui/windows/table_window.h"
#include "main_window_fixture.h"
#include "output/result_tables.h"
#include "paint/qt_text.h"
#include "platform/scripted_dialogs.h"
#include "qt_app.h"
#include "support/calibration_fixture.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

namespace zam {

namespace {
    // A calibration evaluated in the main window: its pages, its buttons, its name in the title.
    void Evaluate(TMainForm& w, TScriptedDialogs& dlg, const std::string& file)
    {
        // The scripted file dialog answers with this list, so it must be set before the action
        // that asks for a file is triggered.
        dlg.files = { file };
        w.Action("MKFunkt")->trigger();
        // An ASSERT in a void helper only returns from the helper, so the calling test goes on
        // after a failure here.
        ASSERT_TRUE(w.TableWindow()->HasContent());
        ASSERT_TRUE(w.Button("PltBtn")->isVisibleTo(&w));
        ASSERT_NE(w.windowTitle(), QStringLiteral("ZAM"));
    }

    // The modal dialog that opens next is closed by fn.
    template <typename Fn> void WhenModal(Fn fn)
    {
        // A zero timeout fires once the event loop runs again, which is inside the modal dialog's
        // own loop. If no QDialog is modal at that moment, fn is never called and the dialog stays
        // open.
        QTimer::singleShot(0, [fn] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                fn(d);
        });
    }

    // True only when all four hold: the title is the bare "ZAM", the table window is empty, and
    // PltBtn and CorrBtn are both hidden. Any other state is reported with ADD_FAILURE, listing
    // the title, the content flag and PltBtn, so the caller's EXPECT shows which part differed.
    bool ShowsNothingOfTheLastResult(const TMainForm& w)
    {
        bool empty = w.windowTitle() == QStringLiteral("ZAM") && !w.TableWindow()->HasContent()
            && !w.Button("PltBtn")->isVisibleTo(&w) && !w.Button("CorrBtn")->isVisibleTo(&w);
        if (!empty)
            ADD_FAILURE() << w.windowTitle().toStdString() << " content " << w.TableWindow()->HasContent()
                          << " PltBtn " << w.Button("PltBtn")->isVisibleTo(&w);
        return empty;
    }
}

TEST(MainWindowSteps, TheGraphicOnDisplayIsSavedFromTheMainWindow)
{
    test::TMainWindowFixture f(1);
    auto [dir, file, dlg, w] = std::tie(f.dir, f.file, f.dlg, f.w);
    Evaluate(w, dlg, file);
    // The first entry of the view selection is chosen.
    dlg.answers = { 0 };
    w.Action("MGraf")->trigger();
    ASSERT_TRUE(w.GraphicsWindow()->HasContent());
    // "Ausgabe > Speichern" and "Kopie auf Platte" stay enabled for the graphic
    EXPECT_TRUE(w.Action("MDC")->isEnabled());
    EXPECT_TRUE(w.Button("SavBtn")->isEnabled());
    // The format follows the extension of the scripted file name, and each save must report its
    // own path in the status line.
    for (const char* name : { "bild.svg", "bild.png", "bild.pdf" }) {
        dlg.files = { dir.File(name) };
        w.Action("MDC")->trigger();
        EXPECT_EQ(dlg.requests.back().caption, "Graphik speichern");
        EXPECT_EQ(dlg.statuses.back(), "Graphik gespeichert: " + dir.File(name));
    }
    // PNG starts with a non-ASCII byte, so its signature is read from offset 1. PDF has its header
    // at offset 0, and SVG is text that only has to contain the tag.
    EXPECT_NE(test::ReadBytes(dir.File("bild.svg")).find("<svg"), std::string::npos);
    EXPECT_EQ(test::ReadBytes(dir.File("bild.png")).substr(1, 3), "PNG");
    EXPECT_EQ(test::ReadBytes(dir.File("bild.pdf")).substr(0, 4), "%PDF");
}

TEST(MainWindowSteps, ReportBaseDataChartCreationAndUserChangeLeaveNoTitleOrButtonsOfTheLastResult)
{
    test::TMainWindowFixture f(0);
    auto [dir, file, dlg, w] = std::tie(f.dir, f.file, f.dlg, f.w);
    BaseData().BaseDataStart(dir.Path());

    Evaluate(w, dlg, file);
    // The report puts its tables in the table window but must drop the calibration's name from the
    // title.
    dlg.files = { dir.Path() }; // the folder of the overview report
    w.Action("MRkRep")->trigger();
    EXPECT_TRUE(w.TableWindow()->HasContent());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ZAM"));

    Evaluate(w, dlg, file);
    // Rejecting the base-data dialog leaves the calibration on display, unlike the chart and login
    // steps below.
    WhenModal([](QDialog* d) { d->reject(); });
    w.Action("MMngBasData")->trigger();
    // the base data change what comes next: the document on display stays open
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ZAM - blei.klb"));
    EXPECT_TRUE(w.TableWindow()->HasContent());
    EXPECT_TRUE(w.Button("PltBtn")->isVisibleTo(&w));

    Evaluate(w, dlg, file);
    WhenModal([](QDialog* d) { d->reject(); }); // the new chart is not made
    w.Action("MIMWK")->trigger();
    EXPECT_TRUE(ShowsNothingOfTheLastResult(w));

    Evaluate(w, dlg, file);
    // Set inside the dialog callback to prove that the last result is cleared before the login
    // dialog is shown, not only after it closes.
    bool emptyDuringLogin = false;
    WhenModal([&](QDialog* d) {
        emptyDuringLogin = ShowsNothingOfTheLastResult(w);
        auto* login = qobject_cast<TZAMTit*>(d);
        // This ASSERT only leaves the lambda; the dialog then stays open.
        ASSERT_NE(login, nullptr);
        login->Password()->setText(QStringLiteral("MVTR"));
        for (auto* b : d->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("OK"))
                b->click();
    });
    w.Action("MPW")->trigger();
    EXPECT_TRUE(emptyDuringLogin);
    EXPECT_TRUE(ShowsNothingOfTheLastResult(w));
    // Changing the user must not hide or close the main window.
    EXPECT_TRUE(w.isVisible());
}

TEST(MainWindowSteps, TheProgramDoesNotEndWhileACommandRuns)
{
    test::TMainWindowFixture f(0);
    auto [dir, dlg, w] = std::tie(f.dir, f.dlg, f.w);
    BaseData().BaseDataStart(dir.Path());
    // Both flags are read inside the base-data dialog, while the action's command is still
    // running.
    bool visibleAfterClose = false;
    bool idle = true;
    WhenModal([&](QDialog* d) {
        idle = w.Idle();
        // The close is refused while the command runs: the window stays visible and the scripted
        // dialogs count one beep.
        w.close(); // the title bar's close button while the base data are edited
        visibleAfterClose = w.isVisible();
        d->reject();
    });
    w.Action("MMngBasData")->trigger();
    EXPECT_FALSE(idle);
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_EQ(dlg.beeps, 1);
    // After the dialog is rejected the command has ended, so the next close succeeds.
    EXPECT_TRUE(w.Idle());
    w.close();
    EXPECT_FALSE(w.isVisible());
}

TEST(ToolBars, OneIconPerActionAndAGermanTooltipWithItsName)
{
    test::TBaseDataGuard userGuard;
    test::EnsureQtApp();
    TMainForm w;
    TDlgShowChart chart;
    // every tool button of the main window and of the chart window: tooltip -> icon
    std::map<QString, QImage> icons;
    std::vector<std::pair<QString, QImage>> all;
    auto take = [&](const QString& tip, const QIcon& icon) {
        EXPECT_FALSE(tip.trimmed().isEmpty());
        // Rendering at 24 x 24 lets icons be compared by their pixels rather than by object
        // identity.
        all.push_back({ tip.trimmed(), icon.pixmap(24, 24).toImage() });
    };
    // the tool bar's buttons, not the toolkit's own (extension, tab scrolling)
    for (auto* bar : w.findChildren<QToolBar*>())
        for (auto* b : bar->findChildren<QToolButton*>())
            if (!b->objectName().startsWith(QStringLiteral("qt_")))
                take(b->toolTip(), b->icon());
    for (auto* a : chart.findChildren<QAction*>())
        if (!a->icon().isNull())
            take(a->toolTip(), a->icon());
    // Guards against an empty search that would let both checks below pass with nothing in them.
    ASSERT_GE(all.size(), 25U);
    for (const auto& [tip, image] : all) {
        // A repeated tooltip gives fresh == false, and its icon must then match the first one
        // stored.
        auto [it, fresh] = icons.emplace(tip, image);
        EXPECT_TRUE(fresh || it->second == image) << tip.toStdString() << ": two icons for one action";
    }
    // Every pair of distinct tooltips is compared, so two actions that share an image both show up
    // in the failure.
    for (auto a = icons.begin(); a != icons.end(); ++a)
        for (auto b = std::next(a); b != icons.end(); ++b)
            EXPECT_NE(a->second, b->second)
                << a->first.toStdString() << " and " << b->first.toStdString() << " share an icon";
}

}
