/*
 * Tests the control-chart dialogs (create, value entry, manual and percent limits, limit check and
 * parameters) on mean-chart files written into a temporary folder. WriteMeanChart builds those
 * files in the states each test needs. The ChartDialogs fixture points the work folder and base
 * data there and sets the current user. kBadInputCases holds one bad-input scenario per dialog; a
 * single test runs them all and checks the one message each produces. Other tests compare raw file
 * bytes before and after cancelling, check lock files, and drive grids with keys and a memory
 * clipboard. They also check the rule-pack lines written by the parameters dialog.
 */
#include "app/base_data.h"
#include "app/start_directory.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "gui/charts/chart_create_dialog.h"
#include "gui/charts/chart_entry_dialog.h"
#include "gui/charts/chart_head_fields.h"
#include "gui/charts/chart_limit_check_dialog.h"
#include "gui/charts/chart_limit_dialogs.h"
#include "gui/charts/chart_params_dialog.h"
#include "gui/charts/chart_settings_boxes.h"
#include "paint/qt_text.h"
#include "platform/clipboard.h"
#include "platform/scripted_dialogs.h"
#include "qt_app.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace zam {

namespace {
    // Twelve sample values: the first eight fill the pre-period, and the period rows cycle through
    // all twelve.
    const char* const kPreValues[]
        = { "10.2", "10.5", "9.8", "10.1", "10.4", "9.9", "10.0", "10.3", "10.2", "10.5", "9.8", "10.1" };

    // A mean chart: limit state, recalculation flag, period values (none
    // while the pre-period is open).
    std::string WriteMeanChart(
        const std::string& file, const std::string& state, const std::string& recalc, int values)
    {
        // Builds the chart as sections: [HEAD] with six fixed lines and [PARAMS] led by the given
        // state and recalculation flag. Eight pre-period values follow. Only when values is
        // positive are the period rows and a single fixed [LIMITS] line added.
        TSectionFile list;
        list.SetTitle("Kontrollprobe Blei");
        int head = list.AddSection("[HEAD]").index;
        for (const char* l :
            { "03", "Kontrollprobe Blei", "DIN EN ISO 11885", "Blei [mg/l]", "Intensität [cps]", "1" })
            list.AddLine(head, l);
        int params = list.AddSection("[PARAMS]").index;
        for (const std::string& l :
            { state, recalc, std::string("20"), std::string("20"), std::string(), std::string("111") })
            list.AddLine(params, l);
        int pre = list.AddSection("[PREPERIOD]").index;
        for (int k = 0; k < 8; ++k)
            list.AddLine(pre, kPreValues[k]);
        if (values > 0) {
            int data = list.AddSection("[DATA]").index;
            for (int i = 0; i < values; ++i) {
                // The day is i mod 28 plus one, padded to two digits, so i = 0 gives 01 and i = 11
                // gives 12. Every row has the same time and the user name the fixture sets.
                std::string day = std::to_string(1 + i % 28);
                list.AddLine(data,
                    std::string(kPreValues[i % 12]) + "^" + (day.size() < 2 ? "0" : "") + day
                        + ".03.24  08:00^Erika Muster^");
            }
            list.AddLine(list.AddSection("[LIMITS]").index,
                "   1 10.15^0.24495^12.18^10.8849^10.6399^9.66011^9.41516^8.12^8");
        }
        // A failed save is reported, but the path is still returned, so the calling test goes on
        // and fails at its own checks.
        EXPECT_TRUE(list.SaveFile(file, kOpenExclusive));
        return file;
    }

    // Reads the file raw, so a cancelled dialog can be checked byte for byte against the state
    // before it opened.
    std::string Bytes(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Sends a key with no text, for keys such as Return, Escape or Ctrl+V.
    void Key(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        test::Key(w, key, {}, modifiers);
    }

    class ChartDialogs : public ::testing::Test {
    protected:
        // Runs after dir, baseGuard and dialogs are constructed, so the work folder and base data
        // point into the temporary folder. Rights are reset to 0 for every test, and tests needing
        // another level set it themselves.
        void SetUp() override
        {
            test::EnsureQtApp();
            StartFolders().StartWork(dir.Path());
            BaseData().BaseDataStart(dir.Path());
            CurrentUser().name = "Erika Muster";
            CurrentUser().rights = 0;
        }
        test::TTempDir dir;
        test::TBaseDataGuard baseGuard;
        TScriptedDialogs dialogs;
    };

    // One dialog refusing one bad input: builds the dialog in the folder,
    // puts the bad input in, presses OK and tells whether the field the
    // message names holds the focus.
    struct TBadInputCase {
        const char* name;
        const char* message;
        // Returns true only when the dialog refused the input and the named field or grid cell
        // holds the focus. The message itself is checked by the looping test.
        std::function<bool(const std::string& folder)> run;
    };

    // focusWidget is the last child that was given focus, so this check works on dialogs that were
    // never shown.
    bool Focused(QDialog& d, QWidget* field) { return d.focusWidget() == field; }

    const TBadInputCase kBadInputCases[] = {
        { "create: period length", "Unzulässiger Eintrag Periodenlänge (15 - 60)",
            [](const std::string&) {
                TMakeChartDlg d(1);
                // 14 is one below the allowed 15.
                d.Stats()->PeriodLength()->setText(QStringLiteral("14"));
                d.OkClicked();
                return Focused(d, d.Stats()->PeriodLength()) && d.result() != QDialog::Accepted;
            } },
        { "create: repetitions of a range chart", "Unzulässiger Eintrag Anz. Mehrfachmessungen (2 - 10)",
            [](const std::string&) {
                TMakeChartDlg d(4);
                // 11 is one above the allowed 10 repetitions.
                d.Stats()->Parallel()->setText(QStringLiteral("11"));
                d.OkClicked();
                return Focused(d, d.Stats()->Parallel());
            } },
        { "pre-period: exclusion", "Unzulässiger Eintrag für %-Ausschlussgrenze (1 - 500)",
            [](const std::string& folder) {
                TChartInpDlg d;
                // A chart still in its pre-period: state 0 and no [DATA] rows. If Init fails, the
                // case fails.
                if (!d.Init(WriteMeanChart(folder + "/vor.mwk", "0", "1", 0), 0))
                    return false;
                d.Stats()->Exclusion()->setText(QStringLiteral("501"));
                d.OkClicked();
                return Focused(d, d.Stats()->Exclusion());
            } },
        { "periods: value", "Unzulässige Eingabe",
            [](const std::string& folder) {
                TChartInpDlg d;
                if (!d.Init(WriteMeanChart(folder + "/per.mwk", "1", "1", 12), 0))
                    return false;
                // The twelve stored values fill rows 0 to 11, so row 12 is the first empty row.
                // The refused cell becomes the grid's current cell.
                d.Grid()->item(12, 1)->setText(QStringLiteral("abc"));
                d.OkClicked();
                return Focused(d, d.Grid()) && d.Grid()->currentRow() == 12 && d.Grid()->currentColumn() == 1;
            } },
        { "periods: date order", "Sortierfolgefehler Datum/Zeit",
            [](const std::string& folder) {
                TChartInpDlg d;
                if (!d.Init(WriteMeanChart(folder + "/dat.mwk", "1", "1", 12), 0))
                    return false;
                // A valid value in row 12 dated earlier than the stored rows. Only the date order
                // is refused, and the date column becomes current.
                d.Grid()->item(12, 1)->setText(QStringLiteral("10.1"));
                d.Grid()->item(12, 2)->setText(QStringLiteral("01.03.24  07:00"));
                d.OkClicked();
                return d.Grid()->currentRow() == 12 && d.Grid()->currentColumn() == 2;
            } },
        { "manual limits: value", "Unzulässige Eingabe",
            [](const std::string&) {
                TManLimDlg d(1, "   1 ^^12.5^12^11.5^8.5^8^7.5^");
                d.Field(2)->setText(QStringLiteral("abc"));
                d.OkClicked();
                return Focused(d, d.Field(2));
            } },
        { "manual limits: order", "Sortierfehler Kontrollgrenzen",
            [](const std::string&) {
                TManLimDlg d(1, "   1 ^^12.5^12^11.5^8.5^8^7.5^");
                // 13 is a number but breaks the order of the limits. The focus goes to the first
                // field, not the changed one.
                d.Field(2)->setText(QStringLiteral("13"));
                d.OkClicked();
                return Focused(d, d.Field(0));
            } },
        { "percent limits: mean", "Unzulässige Eingabe",
            [](const std::string&) {
                TPercentLimDlg d(1);
                d.Field(0)->setText(QStringLiteral("x"));
                // Field 1 holds a valid 5, so only the mean in field 0 is at fault.
                d.Field(1)->setText(QStringLiteral("5"));
                d.OkClicked();
                return Focused(d, d.Field(0));
            } },
        { "parameters: period length", "Unzulässiger Eintrag Periodenlänge (15 - 60)",
            [](const std::string& folder) {
                TChartParamsDlg d;
                if (!d.Init(WriteMeanChart(folder + "/par.mwk", "0", "1", 0)))
                    return false;
                // 61 is one above the allowed 60.
                d.Stats()->PeriodLength()->setText(QStringLiteral("61"));
                d.OkClicked();
                return Focused(d, d.Stats()->PeriodLength());
            } },
    };
}

TEST_F(ChartDialogs, BadInputShowsTheMessageAndFocusesTheField)
{
    for (const TBadInputCase& c : kBadInputCases) {
        SCOPED_TRACE(c.name);
        // Messages are cleared before each case, so the single expected message must come from
        // that case alone.
        dialogs.messages.clear();
        EXPECT_TRUE(c.run(dir.Path()));
        ASSERT_EQ(dialogs.messages.size(), 1U);
        EXPECT_EQ(dialogs.messages[0].text, c.message);
    }
}

TEST_F(ChartDialogs, OpenWithTheirContent)
{
    TMakeChartDlg create(1);
    EXPECT_EQ(create.windowTitle(), ToQString("Neuanlage Mittelwert-Karte"));
    EXPECT_EQ(create.Stats()->PeriodLength()->text(), QStringLiteral("20"));
    EXPECT_EQ(create.Stats()->Exclusion()->text(), QStringLiteral("20"));
    // Type 1 hides the repetitions field. isVisibleTo still answers while the dialog itself is not
    // shown.
    EXPECT_FALSE(create.Stats()->Parallel()->isVisibleTo(&create));

    std::string file = WriteMeanChart(dir.File("blei.mwk"), "1", "1", 12);
    {
        TChartInpDlg entry;
        ASSERT_TRUE(entry.Init(file, 0));
        EXPECT_EQ(entry.windowTitle(), ToQString("Mittelwert-Karte - " + ShortenPath(file, 30)));
        EXPECT_EQ(entry.Head()->Edit(0)->text(), QStringLiteral("Kontrollprobe Blei"));
        EXPECT_EQ(entry.Head()->Edit(3)->text(), ToQString("Intensität [cps]"));
        // Row numbers are shown one-based with a dot. With twelve stored values, the first empty
        // row (12) is current and the grid has the focus.
        EXPECT_EQ(entry.Grid()->item(11, 0)->text(), QStringLiteral("12."));
        EXPECT_EQ(entry.Grid()->item(11, 1)->text(), QStringLiteral("10.1"));
        EXPECT_EQ(entry.Grid()->currentRow(), 12); // the first empty row
        EXPECT_EQ(entry.focusWidget(), entry.Grid());
        EXPECT_TRUE(FileExists(LockFileName(file)));
    }
    // The lock file exists only while the entry dialog is alive.
    EXPECT_FALSE(FileExists(LockFileName(file)));

    TManLimDlg manual(1, "   1 ^^12.5^12^11.5^8.5^8^7.5^");
    EXPECT_EQ(manual.windowTitle(), QStringLiteral("Grenzen manuell"));
    EXPECT_EQ(manual.Field(0)->text(), QStringLiteral("12.5"));
    EXPECT_EQ(manual.Field(5)->text(), QStringLiteral("7.5"));

    TPercentLimDlg percent(1);
    EXPECT_EQ(percent.windowTitle(), ToQString("Grenzen: Mittelwert +/- %-Abw."));

    std::string check = WriteMeanChart(dir.File("pruef.mwk"), "1", "0", 24);
    TChLimDlg limits;
    ASSERT_TRUE(limits.Init(check));
    // With 24 values the check dialog fills its grid. Column 0 is headed with the same mark that
    // flags an excluded row.
    EXPECT_TRUE(limits.windowTitle().startsWith(ToQString("Neuberechnung Kontrollgrenzen - ")));
    EXPECT_GT(limits.Grid()->rowCount(), 0);
    EXPECT_EQ(limits.Grid()->horizontalHeaderItem(0)->text(), QStringLiteral(" X"));

    TChartParamsDlg params;
    ASSERT_TRUE(params.Init(WriteMeanChart(dir.File("par.mwk"), "0", "1", 0)));
    EXPECT_EQ(params.Stats()->PeriodLength()->text(), QStringLiteral("20"));
}

TEST_F(ChartDialogs, NoneCanBeMaximised)
{
    std::string file = WriteMeanChart(dir.File("blei.mwk"), "1", "0", 24);
    TMakeChartDlg create(1);
    TChartInpDlg entry;
    ASSERT_TRUE(entry.Init(file, 0));
    TManLimDlg manual(1, "   1 ^^12.5^12^11.5^8.5^8^7.5^");
    TPercentLimDlg percent(1);
    // None of the four dialogs may carry the maximise button hint in its window flags.
    for (QDialog* d : std::initializer_list<QDialog*> { &create, &entry, &manual, &percent })
        EXPECT_FALSE(d->windowFlags().testFlag(Qt::WindowMaximizeButtonHint))
            << d->windowTitle().toStdString();
}

TEST_F(ChartDialogs, CancelWritesNothing)
{
    std::string pre = WriteMeanChart(dir.File("vor.mwk"), "0", "1", 0);
    std::string periods = WriteMeanChart(dir.File("per.mwk"), "1", "1", 12);
    std::string check = WriteMeanChart(dir.File("pruef.mwk"), "1", "0", 24);
    std::string params = WriteMeanChart(dir.File("par.mwk"), "0", "1", 0);
    const std::string files[] = { pre, periods, check, params };
    std::vector<std::string> before;
    for (const auto& f : files)
        before.push_back(Bytes(f));
    // Counts folder entries, so a stray backup, lock or new chart file would show up as a changed
    // count.
    auto entries = [&] { return std::distance(std::filesystem::directory_iterator(dir.Path()), {}); };
    auto count = entries();
    dialogs.answers = { kResYes, kResYes }; // typed changes go only after the question
    {
        TMakeChartDlg d(1);
        d.Head()->Edit(0)->setText(QStringLiteral("Neue Karte"));
        d.reject();
    }
    {
        TChartInpDlg d;
        ASSERT_TRUE(d.Init(pre, 0));
        d.Stats()->PeriodLength()->setText(QStringLiteral("30"));
        d.Grid()->item(8, 0)->setText(QStringLiteral("9.9"));
        d.reject();
    }
    {
        TChartInpDlg d;
        ASSERT_TRUE(d.Init(periods, 0));
        d.Grid()->item(3, 1)->setText(QStringLiteral("9.9"));
        d.Grid()->item(12, 1)->setText(QStringLiteral("9.9"));
        d.reject();
    }
    {
        TChLimDlg d;
        ASSERT_TRUE(d.Init(check));
        d.Grid()->setCurrentCell(0, 0);
        d.OkClicked();
        // OK on the limit check followed by reject must still leave the file byte for byte as it
        // was.
        d.reject();
    }
    {
        TChartParamsDlg d;
        ASSERT_TRUE(d.Init(params));
        d.Stats()->PeriodLength()->setText(QStringLiteral("30"));
        d.reject();
    }
    EXPECT_EQ(entries(), count);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(Bytes(files[k]), before[k]) << files[k];
        EXPECT_FALSE(FileExists(LockFileName(files[k]))) << files[k];
    }
    // Across the five dialogs exactly two discard questions are asked, and each takes one of the
    // queued Yes answers.
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>(2, kDiscardQuestion));
}

TEST_F(ChartDialogs, EntryAsksBeforeTypedChangesGo)
{
    std::string pre = WriteMeanChart(dir.File("vor.mwk"), "0", "1", 0);
    std::string periods = WriteMeanChart(dir.File("per.mwk"), "1", "1", 12);
    const std::string before[] = { Bytes(pre), Bytes(periods) };
    struct TCase {
        const char* name;
        std::string file;
        std::function<void(TChartInpDlg&)> type;
    };
    const TCase cases[] = {
        { "a pre-period value", pre,
            [](TChartInpDlg& d) { d.Grid()->item(8, 0)->setText(QStringLiteral("9.9")); } },
        { "the period length", pre,
            [](TChartInpDlg& d) { d.Stats()->PeriodLength()->setText(QStringLiteral("30")); } },
        { "a new period value", periods,
            [](TChartInpDlg& d) { d.Grid()->item(12, 1)->setText(QStringLiteral("9.9")); } },
        { "a stored remark", periods,
            [](TChartInpDlg& d) { d.Grid()->item(2, 3)->setText(QStringLiteral("Nachmessung")); } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TChartInpDlg d;
        ASSERT_TRUE(d.Init(c.file, 0));
        d.show();
        // nothing typed: closes at once
        d.reject();
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(dialogs.messages.empty());
        // The same dialog is shown again and only then typed into, so the checks below concern
        // typed changes alone.
        d.show();
        c.type(d);
        // Escape asks; "Nein" keeps the dialog and what was typed
        dialogs.answers = { kResNo };
        // Escape on a QDialog goes to reject, so it takes the same path as cancelling.
        Key(&d, Qt::Key_Escape);
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string> { kDiscardQuestion });
        EXPECT_TRUE(d.isVisible());
        dialogs.Clear();
        dialogs.answers = { kResYes };
        d.reject();
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string> { kDiscardQuestion });
        EXPECT_FALSE(d.isVisible());
        dialogs.Clear();
        // After the Yes answer the dialog is closed, and its lock must be gone even though the
        // dialog object is still alive.
        EXPECT_FALSE(FileExists(LockFileName(c.file)));
    }
    // None of the four cases may have written to either file.
    EXPECT_EQ(Bytes(pre), before[0]);
    EXPECT_EQ(Bytes(periods), before[1]);
}

TEST_F(ChartDialogs, PeriodGridWorksFromTheKeyboard)
{
    std::string file = WriteMeanChart(dir.File("blei.mwk"), "1", "1", 12);
    TMemoryClipboard clipboard;
    // Routes the program's clipboard to the memory clipboard for this test.
    test::TClipboardGuard clipGuard(&clipboard);
    // Two rows with tab-separated columns and CRLF line ends: value, date and remark, then a value
    // alone.
    clipboard.SetText("10.6\t13.03.24  09:00\tNachmessung\r\n10.7\r\n");
    CurrentUser().rights = 2; // sees the last five values and cannot change them
    TChartInpDlg d;
    ASSERT_TRUE(d.Init(file, 2));
    QTableWidget* grid = d.Grid();
    // Twelve values are stored, and the last five show in rows 0 to 4, so row 4 is the twelfth
    // value and row 5 is the first empty row.
    ASSERT_EQ(grid->currentRow(), 5);
    // The paste lands in row 5 from the value column on, and the second clipboard row goes into
    // row 6.
    Key(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->item(5, 1)->text(), QStringLiteral("10.6"));
    EXPECT_EQ(grid->item(5, 2)->text(), QStringLiteral("13.03.24  09:00"));
    EXPECT_EQ(grid->item(5, 3)->text(), QStringLiteral("Nachmessung"));
    EXPECT_EQ(grid->item(6, 1)->text(), QStringLiteral("10.7"));
    grid->setCurrentCell(6, 1);
    // Unlike the calibration grid, Return here moves down within the value column.
    Key(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentRow(), 7);
    EXPECT_EQ(grid->currentColumn(), 1);
    grid->setCurrentCell(6, 3);
    Key(grid, Qt::Key_Return); // the remarks go straight down
    EXPECT_EQ(grid->currentRow(), 7);
    EXPECT_EQ(grid->currentColumn(), 3);
    grid->selectAll();
    // Delete on a full selection clears only the new rows. Stored rows keep their values at this
    // rights level, and no message is raised.
    Key(grid, Qt::Key_Delete);
    EXPECT_EQ(grid->item(4, 1)->text(), QStringLiteral("10.1")); // a stored value stays
    EXPECT_EQ(grid->item(4, 0)->text(), QStringLiteral("12."));
    EXPECT_TRUE(grid->item(5, 1)->text().isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ChartDialogs, LimitCheckExcludesByClickOrSpace)
{
    TChLimDlg d;
    ASSERT_TRUE(d.Init(WriteMeanChart(dir.File("pruef.mwk"), "1", "0", 24)));
    d.Grid()->setCurrentCell(2, 2);
    // Space toggles exclusion of the current row: the mark appears in column 0, the model row is
    // flagged and the current row stays put, so a second Space clears it.
    Key(d.Grid(), Qt::Key_Space);
    EXPECT_EQ(d.Grid()->item(2, 0)->text(), QStringLiteral(" X"));
    EXPECT_TRUE(d.Model().rows[2].excluded);
    EXPECT_EQ(d.Grid()->currentRow(), 2);
    Key(d.Grid(), Qt::Key_Space);
    EXPECT_FALSE(d.Model().rows[2].excluded);
    // The cellClicked signal is emitted directly. A click in column 0 of row 3 excludes that row
    // too.
    emit d.Grid()->cellClicked(3, 0);
    EXPECT_TRUE(d.Model().rows[3].excluded);
}

// The rule pack in the parameters dialog: the additional Westgard rules show
// only for that pack, the partner list only for mean and recovery charts; OK
// stores what is shown. A user of level 1 reaches the rule pack alone.
TEST_F(ChartDialogs, ParametersChooseTheRulePack)
{
    std::string file = WriteMeanChart(dir.File("a.mwk"), "1", "0", 24);
    WriteMeanChart(dir.File("b.mwk"), "1", "0", 24);
    {
        TChartParamsDlg d;
        ASSERT_TRUE(d.Init(file));
        // A fresh chart has the pack "keines". The across-limit-sets box and the partner list are
        // disabled, and the six additional rules are hidden.
        EXPECT_EQ(d.Pack()->currentText(), QStringLiteral("keines"));
        EXPECT_FALSE(d.AcrossLimitSets()->isEnabled());
        EXPECT_FALSE(d.Partner()->isEnabled());
        EXPECT_EQ(d.Partner()->count(), 2); // "(keine)" and b.mwk
        ASSERT_EQ(d.AdditionalRules().size(), 6u);
        EXPECT_FALSE(d.AdditionalRules()[0]->isVisibleTo(&d));
        // Choosing the Westgard pack shows the additional rules and enables the partner list.
        d.Pack()->setCurrentIndex(1);
        EXPECT_EQ(d.Pack()->currentText(), ToQString("Westgard-Regeln"));
        EXPECT_TRUE(d.AdditionalRules()[0]->isVisibleTo(&d));
        EXPECT_TRUE(d.Partner()->isEnabled());
        d.AdditionalRules()[1]->setChecked(true); // 3-1s
        d.PrePeriodRules()->setChecked(true);
        d.Partner()->setCurrentIndex(1);
        d.OkClicked();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    TSectionFile list;
    ASSERT_TRUE(list.LoadFile(file, kOpenShared));
    // The stored lines are the pack key, its rules joined by ^ with the ticked 3-1s appended, two
    // flag lines and the partner file name.
    EXPECT_EQ(list.Lines(list.FindSection("[RULEPACK]").index),
        (std::vector<std::string> { "westgard", "1-2s^1-3s^2-2s^R-4s^4-1s^10-x^3-1s", "0", "1", "b.mwk" }));
    {
        // a pack without additional rules hides them and drops the partner
        TChartParamsDlg d;
        ASSERT_TRUE(d.Init(file));
        EXPECT_TRUE(d.AdditionalRules()[1]->isChecked());
        EXPECT_EQ(d.Partner()->currentText(), QStringLiteral("b.mwk"));
        // Index 2 is a pack with no additional rules, and the pre-period rule tick survives the
        // switch.
        d.Pack()->setCurrentIndex(2);
        EXPECT_FALSE(d.AdditionalRules()[0]->isVisibleTo(&d));
        EXPECT_FALSE(d.Partner()->isEnabled());
        EXPECT_TRUE(d.PrePeriodRules()->isChecked());
        d.OkClicked();
    }
    ASSERT_TRUE(list.LoadFile(file, kOpenShared));
    // The partner line is now empty, and the rules line holds that pack's own eight rules.
    EXPECT_EQ(list.Lines(list.FindSection("[RULEPACK]").index),
        (std::vector<std::string> { "nelson", "N1^N2^N3^N4^N5^N6^N7^N8", "0", "1", "" }));

    // At level 1 the statistics fields are disabled, while the pack box stays usable.
    CurrentUser().rights = 1;
    TChartParamsDlg limited;
    ASSERT_TRUE(limited.Init(file));
    EXPECT_FALSE(limited.Stats()->PeriodLength()->isEnabled());
    EXPECT_TRUE(limited.Pack()->isEnabled());
    limited.reject();
}

}
