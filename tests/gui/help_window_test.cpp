#include "app/help_topics.h"
#include "gui/help_viewer.h"
#include "qt_app.h"
#include "support/global_guards.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QShortcut>
#include <QTextBrowser>

#include "gui/dialogs/dialog_support.h"

#include <gtest/gtest.h>

namespace zam {

TEST(HelpWindow, ShownAboveTheModalDialogThatAskedAndStaysAfterIt)
{
    test::EnsureQtApp();
    TQtHelpViewer viewer;
    test::THelpViewerGuard viewerGuard(&viewer);
    QDialog dialog;
    auto* box = new QDialogButtonBox(&dialog);
    AddHelpButton(*box, 110, 0);
    QWidget* owner = nullptr;
    bool visible = false;
    test::WhenDialogOpen([&] {
        // F1 in the dialog does what its help button does
        QShortcut* f1 = dialog.findChild<QShortcut*>();
        ASSERT_NE(f1, nullptr);
        EXPECT_EQ(f1->key(), QKeySequence(Qt::Key_F1));
        emit f1->activated();
        ASSERT_NE(viewer.Window(), nullptr);
        owner = viewer.Window()->parentWidget();
        visible = viewer.Window()->isVisible();
        dialog.reject();
    });
    dialog.exec();
    // a modal dialog blocks all windows but its own
    EXPECT_EQ(owner, &dialog);
    EXPECT_TRUE(visible);
    ASSERT_NE(viewer.Window(), nullptr);
    EXPECT_EQ(viewer.Window()->parentWidget(), nullptr);
    EXPECT_TRUE(viewer.Window()->isVisible());
    EXPECT_TRUE(viewer.Window()->Browser()->source().toString().endsWith(QStringLiteral("kalibin.htm")));
    viewer.CloseAll();
}

}
