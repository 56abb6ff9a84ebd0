#include "app/base_data.h"
#include "app/settings.h"
#include "base/file_lock.h"
#include "core/charts/chart_builder.h"
#include "gui/charts/chart_window.h"
#include "gui/main_window.h"
#include "gui/windows/graphics_window.h"
#include "output/graphics_editor.h"
#include "output/picture.h"
#include "platform/scripted_dialogs.h"
#include "qt_app.h"
#include "support/calibration_fixture.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace zam {

namespace {
    QDialog* OpenDialog() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }
}

TEST(MainWindowOptions, EditorAndOptionsFromTheMenu)
{
    test::TBaseDataGuard userGuard;
    test::EnsureQtApp();
    test::TTempDir dir;
    std::string file = dir.File("blei.klb");
    ASSERT_TRUE(test::WriteComputedCalibration(file, test::LeadCalibration()));
    CurrentUser().rights = 1;
    TScriptedDialogs dlg;
    TMainForm w;
    w.askOnClose = false;
    w.show();

    // no graphic yet: the editor's item is in its place, greyed
    EXPECT_TRUE(w.Action("MEdGrf")->isVisible());
    EXPECT_FALSE(w.Action("MEdGrf")->isEnabled());
    w.Action("MEdGrf")->trigger();
    EXPECT_EQ(dlg.beeps, 0);

    dlg.files = { file };
    w.Action("MKFunkt")->trigger();
    dlg.answers = { 0 };
    w.Action("MGraf")->trigger();
    ASSERT_TRUE(w.GraphicsWindow()->HasContent());
    w.GraphicsWindow()->Canvas()->grab(); // drawn once: the automatic frame is kept
    EXPECT_LT(Picture().frame.left, 0);

    QString caption;
    test::WhenDialogOpen([&] {
        QDialog* d = OpenDialog();
        caption = d->windowTitle();
        d->findChild<QLineEdit*>(QStringLiteral("line1"))->setText(QStringLiteral("Blei, bearbeitet"));
        for (auto* b : d->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("OK"))
                b->click();
    });
    w.Action("MEdGrf")->trigger();
    EXPECT_EQ(caption, QStringLiteral("Graphik editieren"));
    EXPECT_EQ(Picture().title1, "Blei, bearbeitet");
    EXPECT_FALSE(Picture().series.empty());

    TGraphicsBlock before = Settings().GetGraphicsBlock();
    test::WhenDialogOpen([&] {
        caption = OpenDialog()->windowTitle();
        OpenDialog()->reject();
    });
    w.Action("MGrfOpt")->trigger();
    EXPECT_EQ(caption, QStringLiteral("Graphik-Optionen"));
    EXPECT_EQ(Settings().GetGraphicsBlock(), before);

    test::WhenDialogOpen([&] {
        caption = OpenDialog()->windowTitle();
        OpenDialog()->reject();
    });
    w.Action("MTxtOpt")->trigger();
    EXPECT_EQ(caption, QStringLiteral("Optionen Text-/Tabellen"));
}

TEST(MainWindowOptions, ChartWindowEditsItsOwnGraphic)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    test::TBaseDataGuard baseGuard;
    TScriptedDialogs dlg;
    test::TChartSpec spec;
    spec.pre = test::Repeat("10", 20);
    spec.data = test::Repeat("10.0", 30);
    spec.limits = { "   1 10^1^15^13^12^8^7^5^20" };
    std::string file = dir.File("blei.mwk");
    test::BuildChart(spec).SaveFile(file, kOpenShared);
    TDlgShowChart w;
    ASSERT_TRUE(w.Open(file));
    TPic before = Picture();
    bool pagesOffered = false;
    test::WhenDialogOpen([&] {
        QDialog* d = OpenDialog();
        pagesOffered = d->windowTitle() == QStringLiteral("Graphik editieren");
        d->findChild<QLineEdit*>(QStringLiteral("line1"))->setText(QStringLiteral("Eigene Karte"));
        for (auto* b : d->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("OK"))
                b->click();
    });
    w.Action("EditGraphic")->trigger();
    EXPECT_TRUE(pagesOffered);
    EXPECT_EQ(w.Book()->currentIndex(), 1);
    EXPECT_EQ(w.Graphic().title1, "Eigene Karte");
    EXPECT_EQ(Picture().title1, before.title1); // the main window's picture stays
}

}
