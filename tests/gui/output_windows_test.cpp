/*
 * Checks the MDI sub-windows that hold the main window's table and graphics output. TOutputFixture
 * writes a computed calibration into a temporary folder and sets the current user's rights to 1
 * before each test. It resets the user afterwards, and its Evaluate shows the calibration through
 * MKFunkt with the scripted file dialog answering. The tests cover sub-windows refusing to close,
 * a new result removing an earlier graphic, and the window menu's tiling and icon arrangement.
 */
#include "app/base_data.h"
#include "gui/main_window.h"
#include "gui/windows/graphics_window.h"
#include "gui/windows/table_window.h"
#include "output/result_tables.h"
#include "platform/scripted_dialogs.h"
#include "procedures/procedure_dispatch.h"
#include "qt_app.h"
#include "support/calibration_fixture.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zam {

namespace {
    struct TOutputFixture : ::testing::Test {
        test::TTempDir dir;
        TScriptedDialogs dlg;
        std::string file = dir.File("blei.klb");
        void SetUp() override
        {
            test::EnsureQtApp();
            ASSERT_TRUE(test::WriteComputedCalibration(file, test::LeadCalibration()));
            // The user is global, so TearDown resets it to keep these rights out of later tests.
            CurrentUser().rights = 1;
        }
        void TearDown() override { CurrentUser() = TUser(); }
        void Evaluate(TMainForm& w)
        {
            dlg.files = { file };
            w.Action("MKFunkt")->trigger();
        }
    };
    using OutputWindows = TOutputFixture;
}

TEST_F(OutputWindows, ClosingMinimisesAndTheWindowsStay)
{
    TMainForm w;
    w.askOnClose = false;
    w.show();
    // A QPointer turns null if the sub-window is deleted, which the ASSERTs below check.
    QPointer<QMdiSubWindow> table = w.TableSubWindow();
    QPointer<QMdiSubWindow> graphics = w.GraphicsSubWindow();
    for (QMdiSubWindow* s : { w.TableSubWindow(), w.GraphicsSubWindow() }) {
        s->showNormal();
        // close returns false: the sub-window refuses to close and is minimised instead.
        EXPECT_FALSE(s->close());
    }
    // Runs any pending deleteLater now, so a deleted sub-window would already show as a null
    // pointer.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(table);
    ASSERT_TRUE(graphics);
    EXPECT_TRUE(table->isMinimized());
    EXPECT_TRUE(graphics->isMinimized());
    Evaluate(w); // showing a result after the close
    EXPECT_TRUE(w.TableWindow()->HasContent());
    EXPECT_FALSE(w.TableSubWindow()->isMinimized());
}

TEST_F(OutputWindows, ANewResultTakesThePreviousGraphicAway)
{
    TMainForm w;
    w.askOnClose = false;
    w.show();
    Evaluate(w);
    // the file name, not the path, and no child caption in the frame's
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ZAM - blei.klb"));
    dlg.answers = { 0 };
    w.Action("MGraf")->trigger();
    ASSERT_TRUE(w.GraphicsWindow()->HasContent());
    EXPECT_EQ(w.ActiveHelpContext(), 200000);
    // the graphics window shows its own flags "111": graph, edit, switch
    EXPECT_TRUE(w.Button("UBtn")->isVisibleTo(&w));
    EXPECT_TRUE(w.Button("EdiBtn")->isVisibleTo(&w));
    EXPECT_TRUE(w.Action("MPrint")->isEnabled());

    // The second evaluation must clear the graphic, minimise its sub-window and grey UBtn while
    // keeping its place.
    Evaluate(w);
    EXPECT_FALSE(w.GraphicsWindow()->HasContent());
    EXPECT_TRUE(w.GraphicsSubWindow()->isMinimized());
    EXPECT_FALSE(w.Button("UBtn")->isEnabled()); // nothing to switch to (its place kept)
    EXPECT_TRUE(w.Button("PltBtn")->isVisibleTo(&w));
    EXPECT_TRUE(w.Button("PrBtn")->isEnabled()); // a calibration prints
    EXPECT_TRUE(w.Action("MDC")->isEnabled());
    EXPECT_EQ(w.ActiveHelpContext(), 2100);
}

TEST_F(OutputWindows, WindowMenuTilesStackedSideBySideAndArrangesIcons)
{
    TMainForm w;
    w.askOnClose = false;
    w.resize(1000, 700);
    w.show();
    // FUnter stacks the two sub-windows with equal widths, and MFNeben then places them at the
    // same top.
    w.Action("FUnter")->trigger();
    QRect a = w.TableSubWindow()->geometry();
    QRect b = w.GraphicsSubWindow()->geometry();
    EXPECT_EQ(a.width(), b.width());
    EXPECT_NE(a.top(), b.top()); // one above the other
    w.Action("MFNeben")->trigger();
    a = w.TableSubWindow()->geometry();
    b = w.GraphicsSubWindow()->geometry();
    EXPECT_EQ(a.top(), b.top());
    EXPECT_NE(a.left(), b.left()); // side by side
    // All sub-windows are minimised first, so MArrange lines their icons up along one bottom edge.
    w.Action("MMinall")->trigger();
    w.Action("MArrange")->trigger();
    a = w.TableSubWindow()->geometry();
    b = w.GraphicsSubWindow()->geometry();
    EXPECT_EQ(a.bottom(), b.bottom()); // a row of icons at the bottom
    EXPECT_NE(a.left(), b.left());
}

}
