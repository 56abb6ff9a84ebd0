/*
 * Tests how the printer setup picks and checks a PDF target. FreePrintFile proposes the first free
 * numbered variant of a print file name. TPrinterSetupModel starts from a printer list, a previous
 * TPrinterChoice and a data folder, and Accept fills a new choice only when the typed PDF path or
 * the selected printer is usable. TScriptedDialogs hands out queued chooser answers and records
 * each request and message for the checks.
 */
#include "output/printer_setup.h"
#include "platform/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {

TEST(PrinterSetup, APrintoutNeverReplacesAFile)
{
    test::TTempDir dir;
    EXPECT_EQ(FreePrintFile(dir.File("ausdruck.pdf")), dir.File("ausdruck.pdf"));
    test::WriteBytes(dir.File("ausdruck.pdf"), "%PDF");
    // Once the plain name exists, numbering starts at _2, so the plain name itself counts as the
    // first.
    EXPECT_EQ(FreePrintFile(dir.File("ausdruck.pdf")), dir.File("ausdruck_2.pdf"));
    test::WriteBytes(dir.File("ausdruck_2.pdf"), "%PDF");
    test::WriteBytes(dir.File("ausdruck_4.pdf"), "%PDF");
    // With _2 and _4 taken, _3 is returned: the first gap, not one past the highest number.
    EXPECT_EQ(FreePrintFile(dir.File("ausdruck.pdf")), dir.File("ausdruck_3.pdf"));
    // the setup proposes a free name in the data folder, and the chooser refuses existing ones
    TScriptedDialogs dialogs;
    // With an empty printer list and a default choice, PDF output is selected and the proposed
    // name is the free one computed above.
    TPrinterSetupModel model({}, TPrinterChoice {}, dir.Path());
    EXPECT_TRUE(model.PdfSelected());
    EXPECT_EQ(model.pdfFile, dir.File("ausdruck_3.pdf"));
    // A nullopt answer is a cancelled chooser, so ChoosePdfFile reports false, yet the request it
    // made can still be checked for its mode.
    dialogs.files = { std::nullopt };
    EXPECT_FALSE(model.ChoosePdfFile());
    EXPECT_EQ(dialogs.requests[0].fileModes, (TFileModes { TFileMode::NoOverwrite }));
}

TEST(PrinterSetup, PdfFileNeedsANameAndAnExistingFolder)
{
    test::TTempDir dir;
    TScriptedDialogs dialogs;
    // One system printer, while the previous choice asks for PDF with empty names.
    TPrinterSetupModel model({ "Labor" }, TPrinterChoice { true, "", "" }, dir.Path());
    struct TCase {
        std::string typed;
        bool accepted;
        std::string file, message;
    };
    // Each case is a typed name, whether Accept takes it, the stored file and the first message
    // shown. A missing ending gets ".pdf", an existing ".PDF" in any case is kept, and a bare name
    // is placed in the data folder.
    const TCase cases[] = {
        { "", false, "", "Bitte eine PDF-Datei für den Ausdruck angeben!" },
        { dir.File("fehlt/x.pdf"), false, "", dir.File("fehlt") + " :\r\n\r\nVerzeichnis nicht vorhanden!" },
        { dir.File("bericht"), true, dir.File("bericht.pdf"), "" },
        { dir.File("Bericht.PDF"), true, dir.File("Bericht.PDF"), "" },
        { "quartal", true, dir.File("quartal.pdf"), "" },
    };
    for (const TCase& k : cases) {
        // Cleared each round, so messages[0] belongs to the current case.
        dialogs.Clear();
        model.pdfFile = k.typed;
        TPrinterChoice choice;
        EXPECT_EQ(model.Accept(choice), k.accepted) << k.typed;
        EXPECT_EQ(choice.pdfFile, k.file);
        EXPECT_EQ(dialogs.messages.empty() ? std::string() : dialogs.messages[0].text, k.message);
    }
    // a printer of the system
    model.selected = 0;
    TPrinterChoice choice;
    ASSERT_TRUE(model.Accept(choice));
    EXPECT_FALSE(choice.pdf);
    EXPECT_EQ(choice.printer, "Labor");
}

}
