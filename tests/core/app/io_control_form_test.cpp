/*
 * Tests the forms that edit the import and export control lines kept in the base data's [IO-CTRL]
 * section. There are nine forms, each tied to a procedure with an input line and the output line
 * right after it. A TIoControlEntry loads its values from a section file, Accept checks and
 * normalizes them and reports the index of the first bad field, and InputLine and OutputLine
 * rebuild the stored lines. EditIoControl runs one form on the base data file and writes only when
 * a line changed. The fixture writes a small base data file and records the dialogs so that their
 * messages can be compared.
 */
#include "app/base_data.h"
#include "app/io_control_form.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "base/table_text.h"
#include "output/control_sheet.h"
#include "output/print_manager.h"
#include "platform/scripted_dialogs.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {

using test::TTempDir;

namespace {
    class IoControlForms : public testing::Test {
    protected:
        TTempDir dir;
        test::TBaseDataGuard guard;
        TScriptedDialogs dialogs;
        // Initialized after dir, since members are built in declaration order.
        std::string file = dir.File("zambasis.dat");

        // withSection false leaves out [IO-CTRL] entirely, so every form falls back to its
        // defaults.
        void Write(const std::vector<std::string>& ioLines, bool withSection = true)
        {
            TSectionFile s;
            s.SetTitle("ZAM-Basisdaten");
            s.AddSection("[PERSONEN]");
            // Index 1 is the [PERSONEN] section just added.
            s.AddLine(1, "0CHEF      Anna Meier");
            if (withSection) {
                int i = s.AddSection("[IO-CTRL]").index;
                for (const auto& l : ioLines)
                    s.AddLine(i, l);
            }
            ASSERT_TRUE(s.SaveFile(file, kOpenShared));
            // Points the global base data at this file without a full start.
            BaseData().path = file;
        }

        std::vector<std::string> IoLines() const
        {
            TSectionFile s;
            std::vector<std::string> lines;
            // A file that fails to load gives an empty list.
            if (s.LoadFile(file, kOpenShared))
                s.CopySectionTo(s.FindSection("[IO-CTRL]").index, lines);
            return lines;
        }

        // Sets the fields by label number and presses OK.
        static bool Type(TIoControlEntry& e, const std::vector<std::pair<int, std::string>>& typed)
        {
            // Field numbers are label numbers, not positions, so each is looked up among the
            // form's fields; an unknown number changes nothing.
            for (const auto& [number, text] : typed)
                for (std::size_t i = 0; i < e.Form().fields.size(); ++i)
                    if (e.Form().fields[i].number == number)
                        e.values[i] = text;
            // The index of a rejected field is written here but not used.
            int bad = -1;
            return e.Accept(bad);
        }
    };
}

TEST(IoControlForm, NineFormsMatchTheDefaultsAndTheirSheets)
{
    // Form p belongs to procedure p and is found both by its key and by the procedure's dialog
    // class.
    ASSERT_EQ(IoForms().size(), 9u);
    for (std::size_t p = 0; p < IoForms().size(); ++p) {
        const TIoForm& form = IoForms()[p];
        SCOPED_TRACE(form.key);
        EXPECT_EQ(IoFormIndex(form.key), static_cast<int>(p));
        EXPECT_EQ(IoFormIndex(IoProcedures()[p].dialogClass), static_cast<int>(p));
        // every field appears once in the sheet list, in the order of the fields
        std::vector<int> inSheet;
        // Sheet lines other than '--' and those starting with '00' begin with a two-digit field
        // number.
        for (const std::string& line : form.sheet) {
            if (line != "--" && line.rfind("00", 0) != 0)
                inSheet.push_back(std::stoi(line.substr(0, 2)));
        }
        std::vector<int> numbers;
        for (const TIoFieldDef& f : form.fields)
            numbers.push_back(f.number);
        EXPECT_EQ(inSheet, numbers);
        // the defaults accepted unchanged give back the default lines
        TSectionFile empty;
        // Loaded from an empty section file, the entry holds the defaults.
        TIoControlEntry e(static_cast<int>(p));
        e.Load(empty);
        int bad = -1;
        ASSERT_TRUE(e.Accept(bad)) << bad;
        // The output line is stored right after the input line, so the defaults are lines n and n
        // + 1.
        int n = IoProcedures()[p].inputLine;
        EXPECT_EQ(e.InputLine(), DefaultIoControl(n));
        EXPECT_EQ(e.OutputLine(), DefaultIoControl(n + 1));
        // Store reports no change for unchanged defaults, so nothing would be written.
        EXPECT_FALSE(e.Store(empty));
    }
    EXPECT_EQ(IoFormIndex("unbekannt"), -1);
}

TEST(IoControlForm, CellAddressesColumnsRowsAndMarks)
{
    struct TCase {
        TIoFieldKind kind;
        std::string typed;
        bool ok;
        std::string stored;
    };
    using K = TIoFieldKind;
    // Cells are one or two letters and then a row from 1 on, with blanks trimmed and letters
    // raised; an empty cell passes, an empty required column fails, and free rows must lie in 1 to
    // 50.
    for (const TCase& c : std::vector<TCase> {
             { K::Cell, " b 12 ", true, "B12" },
             { K::Cell, "A01", true, "A01" },
             { K::Cell, "", true, "" },
             { K::Cell, "AB0", false, "" },
             { K::Cell, "A0", false, "" },
             { K::Cell, "ABC1", false, "" },
             { K::Cell, "AAA1", false, "" },
             { K::Cell, "1A", false, "" },
             { K::Cell, "A1B", false, "" },
             { K::Cell, "Ä1", false, "" },
             { K::Cell, "A", false, "" },
             { K::Column, "", false, "" },
             { K::Column, "ab", true, "AB" },
             { K::Column, "A1", false, "" },
             { K::OptionalColumn, "", true, "" },
             { K::FreeRows, "0", false, "" },
             { K::FreeRows, "51", false, "" },
             { K::FreeRows, "50", true, "50" },
             { K::Mark, " ***X ", true, "***X" },
         }) {
        SCOPED_TRACE(c.typed);
        // Starts as 'alt', so a success that stores an empty string must overwrite it.
        std::string stored = "alt";
        EXPECT_EQ(NormalizeIoEntry(c.kind, c.typed, stored), c.ok);
        if (c.ok) {
            EXPECT_EQ(stored, c.stored);
        }
    }
}

TEST_F(IoControlForms, WithoutSectionTheDefaultsShowAndOkWithoutChangeWritesNothing)
{
    // Without a section the defaults show, for example field positions 6 and 12 hold A6 and A25.
    Write({}, false);
    std::string before = test::ReadBytes(file);
    EXPECT_FALSE(EditIoControl(0, [](TIoControlEntry& e) {
        EXPECT_EQ(e.values[6], "A6");
        EXPECT_EQ(e.values[12], "A25");
        int bad = -1;
        return e.Accept(bad);
    }));
    // Accepting unchanged defaults leaves the file byte for byte, makes no backup and leaves no
    // lock file behind.
    EXPECT_EQ(test::ReadBytes(file), before);
    EXPECT_FALSE(FileExists(BackupFileName(file)));
    EXPECT_FALSE(FileExists(LockFileName(file)));
}

TEST_F(IoControlForms, OnlyTheChangedLineIsWrittenAndTheSectionPadded)
{
    Write({}, false);
    EXPECT_TRUE(EditIoControl(4, [](TIoControlEntry& e) {
        EXPECT_EQ(e.Procedure().caption,
            std::string("Steuerinformationen für Gesamt-Import/-Export Standardaddition"));
        return Type(e, { { 53, "c30" } });
    }));
    std::vector<std::string> lines = IoLines();
    ASSERT_EQ(lines.size(), 10u);
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(lines[static_cast<std::size_t>(n)], "");
    // Fields are six characters wide with blank padding, and the typed 'c30' is stored in upper
    // case.
    EXPECT_EQ(lines[9], "A1    A7    C30");
    EXPECT_EQ(BaseData().GetIoControl(8), DefaultIoControl(8));
    EXPECT_EQ(BaseData().GetIoControl(9), "A1    A7    C30");
    // A change leaves a backup and releases the lock.
    EXPECT_TRUE(FileExists(BackupFileName(file)));
    EXPECT_FALSE(FileExists(LockFileName(file)));
}

TEST_F(IoControlForms, EmptyFieldsAndTrailingBlanks)
{
    Write({ "A1    A2    A4    A5    B4    B5    A6    B6" });
    // An emptied field in the middle keeps its blank columns, but trailing empty fields are cut
    // off, so clearing field 8 drops the last cell.
    EXPECT_TRUE(EditIoControl(0, [](TIoControlEntry& e) { return Type(e, { { 2, "" }, { 8, "" } }); }));
    EXPECT_EQ(IoLines()[0], "A1          A4    A5    B4    B5    A6");
}

TEST_F(IoControlForms, InvalidFieldKeepsTheDialogOpenWithTheMessage)
{
    Write({});
    std::string before = test::ReadBytes(file);
    // Form 7 with field 54 set to a blank: Accept fails and bad is the index of that field.
    EXPECT_FALSE(EditIoControl(7, [&](TIoControlEntry& e) {
        int bad = -1;
        for (std::size_t i = 0; i < e.values.size(); ++i)
            if (e.Form().fields[i].number == 54)
                e.values[i] = " ";
        EXPECT_FALSE(e.Accept(bad));
        EXPECT_EQ(e.Form().fields[static_cast<std::size_t>(bad)].number, 54);
        return false;
    }));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The message is the field's label, '\r', then the reason; the dialog records position 4.
    EXPECT_EQ(dialogs.messages[0].text, "Werte :\rUnzulässige Zellen-Nummer, bzw. unzulässiger Eintrag");
    EXPECT_EQ(dialogs.messages[0].position, 4);
    // Cleared so the next dialog's messages are counted alone.
    dialogs.Clear();
    // the equivalence dialog: an empty column is fine, 0 or 51 free rows are not
    EXPECT_FALSE(EditIoControl(8, [&](TIoControlEntry& e) {
        // Values typed into e persist between calls, so each later call sets 57 to 2 to get past
        // the free-rows check.
        EXPECT_TRUE(Type(e, { { 53, "" } }));
        EXPECT_FALSE(Type(e, { { 57, "0" } }));
        EXPECT_FALSE(Type(e, { { 57, "51" } }));
        // the columns of the values as read name what they hold
        EXPECT_FALSE(Type(e, { { 57, "2" }, { 55, "1A" } }));
        EXPECT_FALSE(Type(e, { { 57, "2" }, { 55, "" }, { 56, "ABC" } }));
        return false;
    }));
    // One message for each of the four failed accepts, in order; the first call passed without
    // one.
    EXPECT_EQ(dialogs.Texts(),
        (std::vector<std::string> {
            "Anzahl freier Zeilen zwischen Ergebnisblöcken :\rUnzulässige Zellen-Nummer, bzw. unzulässiger "
            "Eintrag",
            "Anzahl freier Zeilen zwischen Ergebnisblöcken :\rUnzulässige Zellen-Nummer, bzw. unzulässiger "
            "Eintrag",
            "Original-Referenzwerte für Orthogonalreg. / Diff.-Methode :\rUnzulässige Zellen-Nummer, bzw. "
            "unzulässiger Eintrag",
            "Original-Vergleichswerte für Orthogonalreg. / Diff.-Methode :\rUnzulässige Zellen-Nummer, bzw. "
            "unzulässiger Eintrag" }));
    // No accept was kept, so the file is unchanged and no lock is left.
    EXPECT_EQ(test::ReadBytes(file), before);
    EXPECT_FALSE(FileExists(LockFileName(file)));
}

TEST_F(IoControlForms, ChartMarkAndLongEquivalenceLine)
{
    Write({});
    // Form 7's output line sits at index 15, with the mark as its last field.
    EXPECT_TRUE(EditIoControl(7, [](TIoControlEntry& e) { return Type(e, { { 62, "!!" } }); }));
    EXPECT_EQ(IoLines()[15], "A1    A9    B     C     D     E     F     G     H     J     R     !!");
    // Form 8's line at index 16 has 21 fields; 21 × 6 − 3 is 20 full six-character fields plus
    // 'Z99' with no trailing pad.
    EXPECT_TRUE(EditIoControl(8, [](TIoControlEntry& e) { return Type(e, { { 21, "z99" } }); }));
    std::string line = IoLines()[16];
    EXPECT_EQ(line.size(), 21u * 6 - 3);
    // IoField reads field 21 back, in upper case.
    EXPECT_EQ(IoField(line, 21), "Z99");
}

TEST(IoControlForm, ControlSheetOfTheCalibration)
{
    TSectionFile empty;
    TIoControlEntry e(0);
    e.Load(empty);
    // 28 lines: the input part, a dashed line at index 14, the output part and a solid line last.
    std::vector<std::string> lines = e.SheetPageLines();
    // Labels are right-aligned in 48 columns, and the cell follows after one blank.
    std::string right = [] { return Cell("x-Werte :", 48, TAlign::Right, 0); }();
    ASSERT_EQ(lines.size(), 28u);
    EXPECT_EQ(lines[0], "Eingabesteuerung :");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "  Zellennummern für folgende Informationen :");
    EXPECT_EQ(lines[3], Cell("Titel :", 48, TAlign::Right, 0) + Cell(" A1", 0, TAlign::Left, 0));
    // A sub-heading with trailing blanks, right-aligned like the labels.
    EXPECT_EQ(lines[10], Cell("Jeweils untereinander stehend    ", 48, TAlign::Right, 0));
    EXPECT_EQ(lines[12], right + Cell(" A6", 0, TAlign::Left, 0));
    EXPECT_EQ(lines[14], std::string(1, markup::kDashedLine));
    EXPECT_EQ(lines[15], "Ausgabesteuerung :");
    EXPECT_EQ(lines[19], Cell("Titel / Kopfdaten :", 48, TAlign::Right, 0) + Cell(" A1", 0, TAlign::Left, 0));
    EXPECT_EQ(lines[27], std::string(1, markup::kSolidLine));
    TTablePage page = ControlSheetPage(e);
    EXPECT_EQ(page.head.Kind, 'A');
    EXPECT_EQ(page.leftTitles[0], "Steuerinformationen für Gesamt-Import/-Export Kalibrierung");
    // the page copy shows label and cell side by side
    std::vector<std::string> copy = PrintManager().CopyLines(page, false, ';');
    // Some line of the ';'-separated copy must hold both the label and its cell.
    bool found = false;
    for (const std::string& line : copy)
        found
            = found || (line.find("x-Werte :") != std::string::npos && line.find("A6") != std::string::npos);
    EXPECT_TRUE(found);
}

}
