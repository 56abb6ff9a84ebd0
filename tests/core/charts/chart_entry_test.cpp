/*
 * Drives the chart entry model on files built into a temporary directory: a test opens a chart at
 * a user level, types into the pre-period grid or the period rows, and calls Ok(). Ok() refuses
 * with StayOpen and a marked field, row and column, saves with Saved, or returns Cancelled when
 * nothing changed. The fixture's Write builds and saves a chart from a spec, Data reads back its
 * data lines and Bytes its exact bytes, so refused or cancelled edits can be shown to leave the
 * file untouched. Checks also cover lock and backup files, protocol lines, the audit trail,
 * imported tables and change detection; answers for any question Ok() asks must be queued in the
 * scripted dialogs beforehand.
 */
#include "app/audit_trail.h"
#include "app/reason_policy.h"
#include "base/dates.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "charts/chart_entry.h"
#include "charts/chart_file.h"
#include "core/charts/chart_builder.h"
#include "output/exchange_table.h"
#include "platform/scripted_dialogs.h"
#include "procedures/data_file_audit.h"
#include "support/base_data_file.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace zam {
namespace {

    // Reads the whole file in binary mode so a refused or cancelled edit can be compared byte for
    // byte, line ends included.
    std::string Bytes(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    class ChartEntry : public ::testing::Test {
    protected:
        // Sets the current user; saved rows carry this name without its leading space, as the
        // level-two and import tests expect.
        ChartEntry() { CurrentUser() = { " Erika Muster", 0, true }; }

        // Builds the chart from the spec and saves it under the given name in the temporary
        // directory, returning the full path; a second chart in one test needs its own name or it
        // replaces the first.
        std::string Write(const test::TChartSpec& spec, const char* name = "Blei.mwk")
        {
            std::string file = dir.File(name);
            TSectionFile list = test::BuildChart(spec);
            list.SaveFile(file, kOpenExclusive);
            return file;
        }

        // Returns the stored lines of the data section, one per value row.
        std::vector<std::string> Data(const std::string& file)
        {
            TSectionFile list;
            list.LoadFile(file, kOpenShared);
            return list.Lines(list.FindSection("[DATA]").index);
        }

        test::TBaseDataGuard guard;
        test::TTempDir dir;
        TScriptedDialogs dialogs;
    };

    TEST_F(ChartEntry, RefusedPrePeriodInputNamesTheFieldAndWritesNothing)
    {
        // One refused pre-period entry: the three field texts, the value typed into grid row 2,
        // the expected message and the field to be marked.
        struct TCase {
            std::string period, exclusion, value, message;
            TChartEntryModel::TField field;
        };
        // Period length "abc" gets the same message as an out-of-range number; a grid message
        // begins with the row counted from 1.
        const TCase cases[] = {
            { "14", "20", "10", "Unzulässiger Eintrag Periodenlänge (15 - 60)",
                TChartEntryModel::TField::PeriodLength },
            { "61", "20", "10", "Unzulässiger Eintrag Periodenlänge (15 - 60)",
                TChartEntryModel::TField::PeriodLength },
            { "abc", "20", "10", "Unzulässiger Eintrag Periodenlänge (15 - 60)",
                TChartEntryModel::TField::PeriodLength },
            { "20", "0.5", "10", "Unzulässiger Eintrag für %-Ausschlussgrenze (1 - 500)",
                TChartEntryModel::TField::Exclusion },
            { "20", "20", "-1", "3: Unzulässige Eingabe", TChartEntryModel::TField::Grid },
            { "20", "20", "zehn", "3: Unzulässige Eingabe", TChartEntryModel::TField::Grid },
        };
        // Limit state "0" opens the pre-period page.
        std::string file = Write(test::Spec([&](test::TChartSpec& s) { s.limitState = "0"; }));
        // Taken once; every case must leave the file exactly like this.
        std::string before = Bytes(file);
        for (const auto& c : cases) {
            TChartEntryModel m;
            ASSERT_TRUE(m.Open(file, 0));
            m.periodLength = c.period;
            m.exclusion = c.exclusion;
            // Row 0 gets a valid value so the only grid fault is the case's value in row 2; row 1
            // stays empty.
            m.pre[0][0] = "10";
            m.pre[2][0] = c.value;
            dialogs.Clear();
            EXPECT_EQ(m.Ok(), TChartEntryModel::TOkResult::StayOpen) << c.message;
            ASSERT_EQ(dialogs.Texts().size(), 1u);
            EXPECT_EQ(dialogs.Texts()[0], c.message);
            EXPECT_EQ(m.badField, c.field);
            if (c.field == TChartEntryModel::TField::Grid) {
                // badRow counts from zero, so the row the message calls "3" is 2.
                EXPECT_EQ(m.badRow, 2);
            }
            // Cancel must leave neither changed bytes nor a lock file behind.
            m.Cancel();
            EXPECT_EQ(Bytes(file), before);
            EXPECT_FALSE(FileExists(LockFileName(file)));
        }
    }

    TEST_F(ChartEntry, PrePeriodSaveComputesLimits)
    {
        std::string file = Write(test::Spec([&](test::TChartSpec& s) { s.limitState = "0"; }));
        TChartEntryModel m;
        ASSERT_TRUE(m.Open(file, 0));
        // Ten valid values; saving them computes a limit set.
        const char* values[] = { "10", "12", "11", "13", "9", "11", "12", "10", "11", "11" };
        for (std::size_t k = 0; k < 10; ++k)
            m.pre[k][0] = values[k];
        // Written back as "20", without the leading zero.
        m.periodLength = "020";
        ASSERT_EQ(m.Ok(), TChartEntryModel::TOkResult::Saved);
        EXPECT_EQ(dialogs.statuses.back(), "Gespeichert: " + file);
        TSectionFile list;
        ASSERT_TRUE(list.LoadFile(file, kOpenShared));
        EXPECT_EQ(list.GetLine(list.FindSection("[PARAMS]").index, 2), "20");
        auto sets = ReadLimitSets(list);
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_NEAR(sets[0].Value(4), 14.464, 1E-3);
        // A save leaves a backup of the file and releases its lock.
        EXPECT_TRUE(FileExists(BackupFileName(file)));
        EXPECT_FALSE(FileExists(LockFileName(file)));
    }

    TEST_F(ChartEntry, DateOrderAndNewRowsWithoutDate)
    {
        std::string file = Write(test::Spec([&](test::TChartSpec& s) {
            // Two stored values, so grid row 2 is the first empty one.
            s.data = { "10^05.03.24  08:00^A^", "11^06.03.24  08:00^A^" };
        }));
        std::string before = Bytes(file);
        TChartEntryModel m;
        ASSERT_TRUE(m.Open(file, 0));
        ASSERT_EQ(m.FirstEmptyRow(), 2);
        m.rows[2].values[0] = "12";
        // Dates are typed with one space before the time; the file stores two, as the lines above
        // show.
        m.rows[2].date = "04.03.24 09:00";
        // The date lies before the last stored one, so the row is refused at the date column, col
        // 1.
        EXPECT_EQ(m.Ok(), TChartEntryModel::TOkResult::StayOpen);
        EXPECT_EQ(dialogs.Texts().back(), "Sortierfolgefehler Datum/Zeit");
        EXPECT_EQ(m.badRow, 2);
        EXPECT_EQ(m.badCol, 1);
        // An impossible calendar date is refused with its own message.
        m.rows[2].date = "31.02.24";
        EXPECT_EQ(m.Ok(), TChartEntryModel::TOkResult::StayOpen);
        EXPECT_EQ(dialogs.Texts().back(), "Datum/Zeit unzulässig");
        m.Cancel();
        EXPECT_EQ(Bytes(file), before);

        // a value entered earlier today does not make a new undated row a sort fault
        std::string now = NormalizeDateTime(NowText());
        // The stored value is dated now, in the stored form.
        std::string today
            = Write(test::Spec([&](test::TChartSpec& s) { s.data = { "10^" + now + "^A^" }; }), "Heute.mwk");
        TChartEntryModel t;
        ASSERT_TRUE(t.Open(today, 0));
        // A value with no date typed; the save gives it a time stamp.
        t.rows[1].values[0] = "11";
        ASSERT_EQ(t.Ok(), TChartEntryModel::TOkResult::Saved);
        auto data = Data(today);
        ASSERT_EQ(data.size(), 2u);
        EXPECT_EQ(data[1].substr(0, 3), "11^");
        // The stamp is not earlier than the stored one, so the sort check passed.
        EXPECT_GE(CompareDateTime(std::string(CaretField(data[1], 1)), now), 0);
    }

    TEST_F(ChartEntry, DeletingAValueShiftsTheFollowingAndIsLogged)
    {
        // Values 1 to 25, each dated on day 01 to 03 at hour i % 10 so the dates rise with i, and
        // with a remark "r" plus the number.
        std::vector<std::string> values;
        for (int i = 1; i <= 25; ++i)
            values.push_back(std::to_string(i) + "^0" + std::to_string(1 + i / 10) + ".03.24  "
                + (i % 10 < 10 ? "0" : "") + std::to_string(i % 10) + ":00^A^r" + std::to_string(i));
        std::string file = Write(test::Spec([&](test::TChartSpec& s) {
            s.autoRecalc = "0";
            s.data = values;
            s.limits = { "   1 10^1^13^13^12^8^7^7^20" };
        }));
        TChartEntryModel m;
        ASSERT_TRUE(m.Open(file, 0));
        // Row 4 (value 5) is cleared but keeps its running number, which makes it the deletion of
        // a stored value.
        m.rows[4] = { { "" }, "", "", m.rows[4].number };
        ASSERT_EQ(m.Ok(), TChartEntryModel::TOkResult::Saved);
        auto data = Data(file);
        // The row is removed rather than kept empty: 24 lines remain and the value 6 moves to
        // index 4.
        ASSERT_EQ(data.size(), 24u);
        EXPECT_EQ(data[4].substr(0, 2), "6^");
        TSectionFile list;
        list.LoadFile(file, kOpenShared);
        // The protocol names running number 5 and records the value as deleted.
        EXPECT_EQ(list.Lines(list.FindSection("[PROTOCOL]").index).back(), "  5./xi: \"5\" --> \"gelöscht\"");
    }

    // Where the base data require a reason, a deleted stored value asks for
    // it: cancelled, nothing is written; given, the trail records the
    // deletion with it.
    TEST_F(ChartEntry, ADeletionAsksForTheRequiredReasonAndTheTrailKeepsIt)
    {
        std::vector<std::string> values;
        for (int i = 1; i <= 12; ++i)
            values.push_back(std::to_string(i) + "^0" + std::to_string(1 + i / 10) + ".03.24  08:00^A^");
        std::string file = Write(test::Spec([&](test::TChartSpec& s) {
            s.autoRecalc = "0";
            s.data = values;
            s.limits = { "   1 10^1^13^13^12^8^7^7^20" };
        }));
        // The base data file with a reason section is written and made current before the model
        // opens.
        test::WriteBaseData(dir.File("zambasis.dat"), { { kReasonSection, { "X", "Messfehler" } } });
        BaseData().path = dir.File("zambasis.dat");
        TDataFileAudit recorder;
        std::string before = Bytes(file);
        TChartEntryModel m;
        ASSERT_TRUE(m.Open(file, 0));
        m.rows[4] = { { "" }, "", "", m.rows[4].number };
        // Answer -1 cancels the reason question: Ok() stays open and the file is untouched.
        dialogs.answers = { -1 };
        EXPECT_EQ(m.Ok(), TChartEntryModel::TOkResult::StayOpen);
        EXPECT_EQ(Bytes(file), before);
        // Answer 0 yields the reason "Messfehler", which the trail keeps with the deletion.
        dialogs.answers = { 0 };
        ASSERT_EQ(m.Ok(), TChartEntryModel::TOkResult::Saved);
        TSectionFile list;
        ASSERT_TRUE(list.LoadFile(file, kOpenShared));
        TAuditTrail trail = CheckAuditTrail(list);
        // Two trail entries, the second the deletion; no findings means the trail matches the
        // file.
        ASSERT_EQ(trail.entries.size(), 2u);
        EXPECT_EQ(trail.entries[1].ActionName(), "Löschung");
        EXPECT_EQ(trail.entries[1].reason, "Messfehler");
        EXPECT_TRUE(trail.findings.empty());
    }

    TEST_F(ChartEntry, LevelTwoSeesTheLastFiveAndChangesNothingElse)
    {
        std::vector<std::string> values;
        for (int i = 1; i <= 12; ++i)
            values.push_back(
                std::to_string(i) + "^" + (i < 10 ? "0" : "") + std::to_string(i) + ".03.24  08:00^A^");
        std::string file = Write(test::Spec([&](test::TChartSpec& s) {
            s.data = values;
            s.limits = { "   1 10^1^13^13^12^8^7^7^20" };
        }));
        auto before = Data(file);
        TChartEntryModel m;
        // Level 2 opens with only the last five stored values, running numbers 8 to 12, in rows 0
        // to 4; rows from 5 on are new.
        ASSERT_TRUE(m.Open(file, 2));
        EXPECT_EQ(m.rows[0].number, 8);
        EXPECT_EQ(m.rows[4].number, 12);
        EXPECT_FALSE(m.RowEditable(0));
        EXPECT_TRUE(m.RowEditable(5));
        m.rows[0].values[0] = "99"; // ignored: a level-2 user cannot change stored values
        m.rows[5].values[0] = "13";
        m.rows[5].date = "20.03.24 08:00";
        ASSERT_EQ(m.Ok(), TChartEntryModel::TOkResult::Saved);
        auto after = Data(file);
        ASSERT_EQ(after.size(), 13u);
        for (std::size_t k = 0; k < 12; ++k)
            EXPECT_EQ(after[k], before[k]);
        // The new row is appended with the date in stored form and the current user's name.
        EXPECT_EQ(after[12], "13^20.03.24  08:00^Erika Muster^");
    }

    TEST_F(ChartEntry, ExtendedRangeRowsKeepSortedSinglesAndTheRange)
    {
        std::string file = Write(test::Spec([&](test::TChartSpec& s) {
            s.limitState = "0";
            // Three single values per row, saved under a ".swk" name.
            s.parallel = "3";
        }),
            "Blei.swk");
        TChartEntryModel m;
        ASSERT_TRUE(m.Open(file, 0));
        ASSERT_EQ(m.ValueColumns(), 3);
        m.pre[0] = { "6", "2", "4" };
        // 60 + 60 + 11 = 131 characters in one row's value columns, one over the limit of 130.
        m.pre[1] = { std::string(60, '1'), std::string(60, '1'), std::string(11, '1') };
        EXPECT_EQ(m.Ok(), TChartEntryModel::TOkResult::StayOpen);
        EXPECT_EQ(dialogs.Texts().back(), "Zeile enthält in Wertespalten insgesamt mehr als 130 Zeichen!");
        EXPECT_EQ(m.badRow, 1);
        // Zeros are valid single values here.
        m.pre[1] = { "0", "0", "0" };
        ASSERT_EQ(m.Ok(), TChartEntryModel::TOkResult::Saved);
        TSectionFile list;
        list.LoadFile(file, kOpenShared);
        // Each row is stored as its range in percent of its mean: 6, 2, 4 have mean 4 and range 4,
        // so 100.00; the zero row gives 0.00.
        EXPECT_EQ(list.Lines(list.FindSection("[PREPERIOD]").index),
            (std::vector<std::string> { "100.00", "0.00" }));
        // The single values are kept sorted in the original-values section.
        EXPECT_EQ(list.GetLine(list.FindSection("[PREPERIOD_ORG]").index, 0), "2^4^6");
    }

    TEST_F(ChartEntry, ImportAppendsBelowTheRowsAndSkipsAHeading)
    {
        std::string file
            = Write(test::Spec([&](test::TChartSpec& s) { s.data = { "10^05.03.24  08:00^A^" }; }));
        TChartEntryModel m;
        ASSERT_TRUE(m.Open(file, 0));
        // the default cells: remark, date, time and value from row 4 down
        TExchangeTable table;
        // A title row, a blank row, a heading and two value rows; the heading is skipped and the
        // values start at row 4 of the table.
        table.ReadCsvLines(
            { "Import", "", "Bemerkung;Datum;Zeit;xi", "neu;06.03.24;09:00;11,5", ";07.03.24;09:00;12" },
            ';');
        // Returns the number of rows taken over, appended after the one stored row.
        EXPECT_EQ(m.ImportTable(table), 2);
        // The grid keeps the typed decimal comma; date and time are joined with one space.
        EXPECT_EQ(m.rows[1].values[0], "11,5");
        EXPECT_EQ(m.rows[1].date, "06.03.24 09:00");
        EXPECT_EQ(m.rows[1].remark, "neu");
        ASSERT_EQ(m.Ok(), TChartEntryModel::TOkResult::Saved);
        auto data = Data(file);
        ASSERT_EQ(data.size(), 3u);
        // On saving the comma becomes a point and the line gets the stored date form, the user and
        // the remark.
        EXPECT_EQ(data[1], "11.5^06.03.24  09:00^Erika Muster^neu");
    }

    TEST_F(ChartEntry, TheGridHoldsEveryValue)
    {
        // 10 000 stored values in one chart.
        std::vector<std::string> values(10000, "10^05.03.24  08:00^A^");
        std::string file = Write(test::Spec([&](test::TChartSpec& s) {
            s.data = values;
            s.limits = { "   1 10^1^13^13^12^8^7^7^20" };
        }));
        TChartEntryModel m;
        ASSERT_TRUE(m.Open(file, 0));
        // The grid holds all of them plus 60 empty rows.
        EXPECT_EQ(m.rows.size(), 10060u);
        EXPECT_EQ(m.FirstEmptyRow(), 10000);
        // Nothing changed, so Ok() returns Cancelled and leaves no lock.
        EXPECT_EQ(m.Ok(), TChartEntryModel::TOkResult::Cancelled); // nothing changed, nothing written
        EXPECT_FALSE(FileExists(LockFileName(file)));
    }

    TEST_F(ChartEntry, ExtendedRangeRowWithoutAllItsValuesIsRefusedNamingTheRow)
    {
        // n = 3: a row of "1,5" and "2" would be stored as R = 171 % with the
        // missing value counted as 0
        struct TCase {
            const char* name;
            bool prePeriod;
            std::vector<std::string> values;
            int badCol;
            const char* message;
        };
        // The expected badCol is the position of the missing value; the message counts rows from
        // one.
        const TCase cases[] = {
            { "pre-period, last missing", true, { "1,5", "2", "" }, 2,
                "Zeile 2: Fehlender Wert\r(3 Einzelwerte je Zeile erforderlich)" },
            { "pre-period, first missing", true, { "", "2", "3" }, 0,
                "Zeile 2: Fehlender Wert\r(3 Einzelwerte je Zeile erforderlich)" },
            { "period, middle missing", false, { "1,5", "", "2" }, 1,
                "Zeile 3: Fehlender Wert\r(3 Einzelwerte je Zeile erforderlich)" },
        };
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.name);
            std::string file = Write(test::Spec([&](test::TChartSpec& s) {
                s.parallel = "3";
                // Pre-period case: limit state "0"; period case: two stored rows with their single
                // values, so rows[2] is the first new row.
                s.limitState = c.prePeriod ? "0" : "1";
                if (!c.prePeriod) {
                    s.data = { "50.00^05.03.24  08:00^A^", "40.00^05.03.24  09:00^A^" };
                    s.dataOrg = { "2^3^4^05.03.24  08:00^A^", "2^2.5^3^05.03.24  09:00^A^" };
                    s.limits = { "   1 10^1^13^13^12^8^7^7^20" };
                }
            }),
                "Chrom.swk");
            std::string before = Bytes(file);
            TChartEntryModel m;
            ASSERT_TRUE(m.Open(file, 0));
            // A reference to the row under test, pre-period row 1 or period row 2, so one
            // assignment fills either.
            auto& row = c.prePeriod ? m.pre[1] : m.rows[2].values;
            if (c.prePeriod)
                m.pre[0] = { "1", "2", "3" };
            row = c.values;
            dialogs.Clear();
            EXPECT_EQ(m.Ok(), TChartEntryModel::TOkResult::StayOpen);
            EXPECT_EQ(dialogs.Texts(), std::vector<std::string> { c.message });
            EXPECT_EQ(m.badField, TChartEntryModel::TField::Grid);
            // badRow counts from zero: pre-period row 1 is "Zeile 2", period row 2 is "Zeile 3".
            EXPECT_EQ(m.badRow, c.prePeriod ? 1 : 2);
            EXPECT_EQ(m.badCol, c.badCol);
            m.Cancel();
            EXPECT_EQ(Bytes(file), before);
        }
    }

    TEST_F(ChartEntry, TheZeroQuestionListsTheGridRows)
    {
        // values in rows 1, 3 and 6, the ones in rows 3 and 6 zero; the
        // question names the rows as the grid shows them
        std::string file = Write(test::Spec([&](test::TChartSpec& s) { s.limitState = "0"; }));
        TChartEntryModel m;
        ASSERT_TRUE(m.Open(file, 0));
        m.pre[0][0] = "10";
        m.pre[2][0] = "0";
        // Both "0" and "0,0" count as zero.
        m.pre[5][0] = "0,0";
        // Answering yes to "Korrigieren?" keeps the dialog open at the first zero row.
        dialogs.answers = { kResYes };
        EXPECT_EQ(m.Ok(), TChartEntryModel::TOkResult::StayOpen);
        EXPECT_EQ(
            dialogs.Texts(), std::vector<std::string> { "Parameter = 0 in Zl.   3; 6\r\rKorrigieren?" });
        EXPECT_EQ(m.badRow, 2);

        // a long list is cut after a ";" and goes on with " ...."
        for (int k = 10; k < 30; ++k)
            m.pre[static_cast<std::size_t>(k)][0] = "0";
        // Twenty more zeros in rows 11 to 30 make the list too long: it is cut after 17 and goes
        // on with " ....".
        dialogs.Clear();
        dialogs.answers = { kResYes };
        EXPECT_EQ(m.Ok(), TChartEntryModel::TOkResult::StayOpen);
        EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string> {
                "Parameter = 0 in Zl.   3; 6; 11; 12; 13; 14; 15; 16; 17; ....\r\rKorrigieren?" });
        m.Cancel();

        // the period page names its running numbers
        std::string period = Write(test::Spec([&](test::TChartSpec& s) {
            s.data = { "10^05.03.24  08:00^A^", "11^06.03.24  08:00^A^" };
        }),
            "Lauf.mwk");
        TChartEntryModel p;
        ASSERT_TRUE(p.Open(period, 0));
        // rows[3] follows an empty rows[2]; the question names running number 3 because the two
        // stored values take 1 and 2 and the empty row is not counted, while badRow stays the grid
        // index 3.
        p.rows[3].values[0] = "0";
        dialogs.Clear();
        dialogs.answers = { kResYes };
        EXPECT_EQ(p.Ok(), TChartEntryModel::TOkResult::StayOpen);
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string> { "Parameter = 0 in Zl.   3\r\rKorrigieren?" });
        EXPECT_EQ(p.badRow, 3);
    }

    TEST_F(ChartEntry, ChangeLinesNameTheGridCellsAndAreSplitAtEightyCharacters)
    {
        std::string file = Write(test::Spec([&](test::TChartSpec& s) {
            // Row 1 has the remark "alt" that is replaced below.
            s.data = { "10^05.03.24  08:00^A^", "11^06.03.24  08:00^A^alt", "12^07.03.24  08:00^A^" };
        }));
        TChartEntryModel m;
        ASSERT_TRUE(m.Open(file, 0));
        m.rows[1].values[0] = "11,5";
        m.rows[1].date = "06.03.24 10:00";
        // The remark line would be 99 characters: 22 for '  2./ Bemerkung: "alt"', 6 for ' --> "',
        // 70 for the remark and 1 for the closing quote. That is over 80, so the new text goes on
        // a continuation line.
        std::string remark(70, 'r');
        m.rows[1].remark = remark;
        ASSERT_EQ(m.Ok(), TChartEntryModel::TOkResult::Saved);
        TSectionFile list;
        ASSERT_TRUE(list.LoadFile(file, kOpenShared));
        std::vector<std::string> protocol = list.Lines(list.FindSection("[PROTOCOL]").index);
        // Index 2 is the header of this save; 3 to 6 hold one line per changed cell plus the
        // continuation.
        ASSERT_EQ(protocol.size(), 7u);
        EXPECT_EQ(protocol[2].substr(16), " : Erika Muster");
        EXPECT_EQ(protocol[3], "  2./xi: \"11\" --> \"11.5\"");
        EXPECT_EQ(protocol[4], "  2./ Datum     Zeit: \"06.03.24  08:00\" --> \"06.03.24  10:00\"");
        EXPECT_EQ(protocol[5], "  2./ Bemerkung: \"alt\"");
        EXPECT_EQ(protocol[6], "    --> \"" + remark + "\"");

        // the pre-period grid labels its rows "3. "
        std::string pre = Write(test::Spec([&](test::TChartSpec& s) {
            s.limitState = "0";
            s.pre = { "10", "11", "12", "13", "14", "15" };
        }),
            "Vor.mwk");
        TChartEntryModel v;
        ASSERT_TRUE(v.Open(pre, 0));
        v.pre[2][0] = "12,5";
        // Emptying a stored pre-period value logs it as deleted.
        v.pre[4][0] = "";
        ASSERT_EQ(v.Ok(), TChartEntryModel::TOkResult::Saved);
        TSectionFile saved;
        ASSERT_TRUE(saved.LoadFile(pre, kOpenShared));
        protocol = saved.Lines(saved.FindSection("[PROTOCOL]").index);
        ASSERT_GE(protocol.size(), 2u);
        // Pre-period rows are named with the row number, a period and a space ("3. /xi"), where
        // period rows use "2./xi".
        EXPECT_EQ(std::vector<std::string>(protocol.end() - 2, protocol.end()),
            (std::vector<std::string> {
                "  3. /xi: \"12\" --> \"12.5\"", "  5. /xi: \"14\" --> \"gelöscht\"" }));
    }

    TEST_F(ChartEntry, ADecimalCommaIsStoredAndShownWithAPoint)
    {
        // an earlier version kept "10,5" as typed: it still reads, and shows as it is stored today
        std::string file = Write(test::Spec([&](test::TChartSpec& s) {
            s.limitState = "0";
            s.pre = { "10,5", "11" };
        }));
        TChartEntryModel m;
        ASSERT_TRUE(m.Open(file, 0));
        // A stored comma reads as a point, and this alone is no change.
        EXPECT_EQ(m.pre[0][0], "10.5");
        EXPECT_FALSE(m.HasChanges());
        m.pre[2][0] = "50,0";
        ASSERT_EQ(m.Ok(), TChartEntryModel::TOkResult::Saved);
        TSectionFile list;
        ASSERT_TRUE(list.LoadFile(file, kOpenShared));
        EXPECT_EQ(list.Lines(list.FindSection("[PREPERIOD]").index),
            (std::vector<std::string> { "10.5", "11", "50.0" }));
        // The empty cell shows as a single space as the old value.
        EXPECT_EQ(list.Lines(list.FindSection("[PROTOCOL]").index).back(), "  3. /xi: \" \" --> \"50.0\"");

        std::string period = Write(
            test::Spec([&](test::TChartSpec& s) { s.data = { "10,5^05.03.24  08:00^A^" }; }), "Lauf.mwk");
        TChartEntryModel p;
        ASSERT_TRUE(p.Open(period, 0));
        EXPECT_EQ(p.rows[0].values[0], "10.5");
        EXPECT_FALSE(p.HasChanges());
        p.rows[1].values[0] = "12,25";
        ASSERT_EQ(p.Ok(), TChartEntryModel::TOkResult::Saved);
        auto data = Data(period);
        ASSERT_EQ(data.size(), 2u);
        // Rows not edited keep their stored line, comma included.
        EXPECT_EQ(data[0], "10,5^05.03.24  08:00^A^"); // untouched rows keep their line
        EXPECT_EQ(data[1].substr(0, 6), "12.25^");
    }

    TEST_F(ChartEntry, TypedChangesAreKnownOnEveryPage)
    {
        std::string pre = Write(test::Spec([&](test::TChartSpec& s) {
            s.limitState = "0";
            s.pre = { "10" };
        }));
        struct TCase {
            const char* name;
            // A change applied after Open; each must turn HasChanges() true.
            std::function<void(TChartEntryModel&)> change;
        };
        const TCase preCases[] = {
            { "a value", [](TChartEntryModel& m) { m.pre[1][0] = "11"; } },
            { "a value emptied", [](TChartEntryModel& m) { m.pre[0][0] = " "; } },
            { "the title", [](TChartEntryModel& m) { m.title = "Neu"; } },
            { "the period length", [](TChartEntryModel& m) { m.periodLength = "25"; } },
            { "the recalculation", [](TChartEntryModel& m) { m.autoRecalc = false; } },
        };
        for (const TCase& c : preCases) {
            TChartEntryModel m;
            ASSERT_TRUE(m.Open(pre, 0));
            EXPECT_FALSE(m.HasChanges()) << c.name;
            c.change(m);
            EXPECT_TRUE(m.HasChanges()) << c.name;
        }
        std::string period = Write(
            test::Spec([&](test::TChartSpec& s) { s.data = { "10^05.03.24  08:00^A^" }; }), "Lauf.mwk");
        const TCase periodCases[] = {
            { "a new value", [](TChartEntryModel& m) { m.rows[1].values[0] = "11"; } },
            { "a new remark alone", [](TChartEntryModel& m) { m.rows[5].remark = "x"; } },
            { "a stored date", [](TChartEntryModel& m) { m.rows[0].date = "05.03.24 09:00"; } },
        };
        for (const TCase& c : periodCases) {
            TChartEntryModel m;
            ASSERT_TRUE(m.Open(period, 0));
            // Retyping the stored value is not a change, so only the case's own edit can make
            // HasChanges() true.
            m.rows[0].values[0] = "10"; // the same as stored
            EXPECT_FALSE(m.HasChanges()) << c.name;
            c.change(m);
            EXPECT_TRUE(m.HasChanges()) << c.name;
        }
    }

}
}
