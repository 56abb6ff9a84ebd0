/*
 * Tests the audit trail dialog on a copy of a demo file. Two saves by different people append
 * audit entries, and the date and person filters must narrow the shown rows. A save that skips the
 * audit entries must then show the red label naming the entry where the trail breaks.
 */
#include "app/audit_trail.h"
#include "base/section_file.h"
#include "gui/dialogs/audit_trail_dialog.h"
#include "paint/qt_text.h"
#include "qt_app.h"
#include "support/temp_dir.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace zam {

namespace {
    void SaveAs(const std::string& file, const std::string& title, const TAuditIdentity& who)
    {
        TSectionFile list;
        ASSERT_TRUE(list.LoadFile(file, kOpenShared));
        TAuditTrail trail = CheckAuditTrail(list);
        TSectionFile changed = list;
        changed.SetTitle(title);
        // The existing audit lines come first so the entries of this save are appended after them;
        // the entries are worked out against the unchanged list.
        std::vector<std::string> lines = AuditLines(list);
        for (const TAuditEntry& e : AuditEntriesOfSave(&list, changed, trail, {}, who))
            lines.push_back(AuditEntryLine(e));
        changed.AssignSection(changed.AddSection(kAuditSection).index, lines);
        ASSERT_TRUE(changed.SaveFile(file, kOpenShared));
    }
}

// The page lists every entry, and the filter by date and by person narrows
// it; a file changed outside the program shows the red line.
TEST(AuditTrailDialog, FiltersByDateAndPersonAndShowsTheRedLine)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    std::string file = test::CopyDemoFile(dir, "blei_mittelwert.mwk");
    SaveAs(file, "eins", { "2026-03-01T08:00:00Z", "em", "Erika Muster", "pc1", "1.0" });
    SaveAs(file, "zwei", { "2026-04-01T08:00:00Z", "mm", "Max Mustermann", "pc2", "1.0" });
    {
        TAuditTrailDlg dialog(file);
        EXPECT_EQ(dialog.ShownRows(), 3); // begun, two changes
        EXPECT_FALSE(dialog.findChild<QLabel*>()->isVisibleTo(&dialog));
        auto edits = dialog.findChildren<QLineEdit*>();
        ASSERT_EQ(edits.size(), 2);
        // Only the April change is dated on or after 2026-03-15, so one row remains.
        edits[0]->setText(QStringLiteral("2026-03-15"));
        EXPECT_EQ(dialog.ShownRows(), 1);
        // Cleared so that the date filter does not also narrow the person filter below.
        edits[0]->clear();
        auto* user = dialog.findChild<QComboBox*>();
        user->setCurrentText(QStringLiteral("Erika Muster"));
        EXPECT_EQ(dialog.ShownRows(), 2);
    }
    // Retitling and saving without audit entries breaks the trail, which the dialog reports at
    // entry 3.
    TSectionFile list;
    ASSERT_TRUE(list.LoadFile(file, kOpenShared));
    list.SetTitle("anders");
    ASSERT_TRUE(list.SaveFile(file, kOpenShared));
    TAuditTrailDlg tampered(file);
    QLabel* red = tampered.findChild<QLabel*>();
    EXPECT_TRUE(red->isVisibleTo(&tampered));
    EXPECT_EQ(
        red->text(), ToQString("Datei außerhalb von ZAM verändert / Audit-Trail unterbrochen bei Eintrag 3"));
}

}
