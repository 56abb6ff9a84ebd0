#include "app/base_data.h"
#include "app/start_directory.h"
#include "gui/procedures/qc_uncertainty_dialog.h"
#include "paint/qt_text.h"
#include "platform/scripted_dialogs.h"
#include "qt_app.h"
#include "support/global_guards.h"
#include "support/qc_uncertainty_fixture.h"
#include "support/temp_dir.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace zam {

namespace {
    template <class W> W* WithText(QWidget& w, const QString& text)
    {
        for (W* b : w.findChildren<W*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
}

// A stored file opens with its sources and its recovery window; the choice
// of the bias source shows the table or the recovery chart; a typed value
// joins the list.
TEST(QcUncertaintyDialog, ShowsTheSourcesAndSwitchesTheBiasSource)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    test::TBaseDataGuard baseGuard;
    StartFolders().StartWork(dir.Path());
    BaseData().BaseDataStart(dir.Path());
    test::WriteHandCase1Charts(dir.Path());
    std::string file = dir.File("blei.qmu");
    ASSERT_TRUE(test::WriteQmuFile(file, test::HandCase1Spec()));
    TScriptedDialogs dlg;

    TQmuDlg d;
    ASSERT_TRUE(d.Init(file));
    d.show();
    ASSERT_EQ(d.Sources()->count(), 2);
    EXPECT_EQ(d.Sources()->item(0)->text(),
        ToQString("1. Mittelwertkarte Kontrollprobe.mwk, lfd. Nr. 1 bis 20, absolut"));
    EXPECT_EQ(d.Sources()->item(1)->text(),
        ToQString("2. Spannweitenkarte Doppelbestimmung.spk, alle 18 Werte, relativ"));
    auto* byRecovery = WithText<QRadioButton>(d, ToQString("aus einer &Wiederfindungsraten-Karte"));
    auto* byTable
        = WithText<QRadioButton>(d, ToQString("aus &Referenzmaterialien / Ringversuchen (Tabelle)"));
    ASSERT_NE(byRecovery, nullptr);
    ASSERT_NE(byTable, nullptr);
    EXPECT_TRUE(byRecovery->isChecked());
    EXPECT_FALSE(d.Grid()->isVisibleTo(&d));
    byTable->click();
    EXPECT_FALSE(d.Model().recoveryBias);
    EXPECT_TRUE(d.Grid()->isVisibleTo(&d));

    auto edits = d.findChildren<QLineEdit*>();
    QLineEdit* text = nullptr;
    QLineEdit* value = nullptr;
    for (QLineEdit* e : edits) {
        if (e->maxLength() == 60)
            text = e;
        if (e->maximumWidth() == 80)
            value = e;
    }
    ASSERT_NE(text, nullptr);
    ASSERT_NE(value, nullptr);
    text->setText(QStringLiteral("Validierung"));
    value->setText(QStringLiteral("2,5"));
    WithText<QPushButton>(d, ToQString("Wert &hinzufügen"))->click();
    ASSERT_EQ(d.Sources()->count(), 3);
    EXPECT_EQ(d.Sources()->item(2)->text(), ToQString("3. Validierung: 2.5 %"));
    EXPECT_TRUE(dlg.messages.empty());
    d.Model().ReleaseLock();
}

// "Außer-Kontroll-Werte ausschließen" belongs to the chart window chosen in
// the list: a file of an earlier version has it off, a typed value has none,
// and the recovery chart's window has its own.
TEST(QcUncertaintyDialog, ExcludingOutOfControlValuesIsChosenPerChartWindow)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    test::TBaseDataGuard baseGuard;
    StartFolders().StartWork(dir.Path());
    BaseData().BaseDataStart(dir.Path());
    test::WriteHandCase1Charts(dir.Path());
    std::string file = dir.File("blei.qmu");
    test::TQmuFileSpec spec = test::HandCase1Spec();
    spec.sources.push_back("V^R^Validierung^2.5^^^^");
    ASSERT_TRUE(test::WriteQmuFile(file, spec));
    TScriptedDialogs dlg;

    TQmuDlg d;
    ASSERT_TRUE(d.Init(file));
    d.show();
    QCheckBox* source = d.ExcludeSource();
    ASSERT_NE(source, nullptr);
    d.Sources()->setCurrentRow(0);
    EXPECT_TRUE(source->isEnabled());
    EXPECT_FALSE(source->isChecked()); // as the earlier version took them
    source->click();
    EXPECT_TRUE(d.Model().sources[0].window.excludeOutOfControl);
    EXPECT_FALSE(d.Model().sources[1].window.excludeOutOfControl);
    d.Sources()->setCurrentRow(2); // the typed value
    EXPECT_FALSE(source->isEnabled());
    d.Sources()->setCurrentRow(0);
    EXPECT_TRUE(source->isChecked());
    ASSERT_NE(d.ExcludeRecovery(), nullptr);
    EXPECT_TRUE(d.ExcludeRecovery()->isEnabled());
    d.ExcludeRecovery()->click();
    EXPECT_TRUE(d.Model().recoveryWindow.excludeOutOfControl);
    EXPECT_TRUE(d.Model().HasChanges());
    d.Model().ReleaseLock();
}

}
