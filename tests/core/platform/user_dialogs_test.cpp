/*
 * Exercises the dialog layer through TScriptedDialogs, which records each message and request and
 * answers from queued values, and also tests the console dialogs and the clipboard table parser.
 * The message helpers build fixed German texts with "\r\n" breaks. A position code from
 * SetDialogPosition applies to the next dialog only. The choosers split "^"-separated items and
 * clamp the preselection. The clipboard parser turns tab-separated, possibly quoted text into
 * cells, row by row.
 */
#include "base/clipboard_text.h"
#include "platform/clipboard.h"
#include "platform/console_dialogs.h"
#include "platform/scripted_dialogs.h"

#include "support/global_guards.h"
#include <gtest/gtest.h>

#include <sstream>

namespace zam {

TEST(UserDialogs, MessageFunctionsGiveTheSystemTexts)
{
    // Once dlg is constructed, the free message functions below report to it, so messages are
    // indexed in call order.
    TScriptedDialogs dlg;
    MessageBox(7, 9, "x");
    CannotCreate("/d/a.klb");
    ExistsNoOverwrite("/d/a.klb");
    InvalidName("data.txt");
    dlg.answers = { kResYes, kResNo };
    EXPECT_EQ(AskOverwrite("/d/a.klb"), kResYes);
    EXPECT_EQ(AskCreate("/d/a.klb"), kResNo);
    // The two queued answers were used up by the two asks before this one.
    EXPECT_EQ(AskYesNo("Beenden?"), kResNo); // queue empty: the safe answer
    ShowError("Fehler!");
    // Eight calls give eight records, with the raw MessageBox at index 0; over all of them dlg
    // counts a single beep.
    ASSERT_EQ(dlg.messages.size(), 8U);
    EXPECT_EQ(dlg.messages[0].kind, kMsgWarning);
    EXPECT_EQ(dlg.messages[0].buttons, kBtnYesNoCancel);
    EXPECT_EQ(MessageCaption(dlg.messages[0].kind), "Warnung");
    EXPECT_EQ(dlg.messages[1].text, "/d/a.klb :\r\n\r\nDatei kann nicht angelegt werden!");
    EXPECT_EQ(
        dlg.messages[2].text, "/d/a.klb :\r\n\r\nDatei existiert schon!\rÜberschreiben nicht zulässig!");
    EXPECT_EQ(dlg.messages[3].text, "data.txt :\r\n\r\nUnzulässiger Dateiname!");
    EXPECT_EQ(dlg.messages[4].text, "/d/a.klb : \rDatei existiert schon!\r\n\r\nÜberschreiben?");
    EXPECT_EQ(dlg.messages[4].kind, kMsgConfirm);
    EXPECT_EQ(dlg.messages[5].text, "/d/a.klb : \rDatei existiert nicht!\r\n\r\nNeu anlegen?");
    EXPECT_EQ(dlg.messages[7].kind, kMsgError);
    EXPECT_EQ(dlg.beeps, 1);
}

TEST(UserDialogs, PositionCodeIsUsedOnceThenCentred)
{
    TScriptedDialogs dlg;
    SetDialogPosition(3);
    ShowInfo("a");
    ShowInfo("b");
    EXPECT_EQ(dlg.messages[0].position, 3);
    // The first dialog uses up the code from SetDialogPosition, and the next one gets 0.
    EXPECT_EQ(dlg.messages[1].position, 0);
    SetDialogPosition(2);
    ChooseFile("t", "/", "", kOpenExisting, "Kalibrierung (*.klb)|*.klb");
    EXPECT_EQ(dlg.requests[0].position, 2);
    EXPECT_EQ(LastDialogPosition(), 2);
}

TEST(UserDialogs, ChoosersClampAndAnswerFromTheQueue)
{
    TScriptedDialogs dlg;
    dlg.answers = { 1 };
    // The preselection of 5 lies beyond the two items and is recorded as 1. The returned 1 comes
    // from the answer queue.
    EXPECT_EQ(ChooseOption("Gesamt-Ergebnisexport", "Ziel für Export auswählen",
                  std::string_view("nach Zwischenablage^in csv-/dif-Datei"), 0, 5),
        1);
    EXPECT_EQ(dlg.requests[0].preselected, 1);
    EXPECT_EQ(
        dlg.requests[0].items, (std::vector<std::string> { "nach Zwischenablage", "in csv-/dif-Datei" }));
    EXPECT_EQ(ChooseFromList({ .caption = "c", .label = "l", .items = {} }), -1);
    EXPECT_EQ(dlg.requests.size(), 1U); // an empty list opens no dialog
    std::string text = "alt";
    dlg.texts = { "alt   " };
    // The edited "alt   " differs from "alt" only by trailing spaces, and EditText returns false
    // for it.
    EXPECT_FALSE(EditText("c", "p", "", 0, 20, text));
    dlg.texts = { "neu" };
    EXPECT_TRUE(EditText("c", "p", "", 0, 20, text));
    EXPECT_EQ(text, "neu");
}

TEST(UserDialogs, ConsoleWritesUtf8AndGivesSafeAnswers)
{
    std::ostringstream out;
    TConsoleDialogs console(out);
    // The console reads no input: No for yes/no, Ok for Ok, Cancel for Ok/Cancel. Each message is
    // written as UTF-8 behind its caption, with "\r\n" turned into "\n".
    EXPECT_EQ(console.MessageBox(kMsgConfirm, kBtnYesNo, "Überschreiben?\r\nJa", 0, 0), kResNo);
    EXPECT_EQ(console.MessageBox(kMsgError, kBtnOk, "x", 0, 0), kResOk);
    EXPECT_EQ(console.MessageBox(kMsgInfo, kBtnOkCancel, "y", 0, 0), kResCancel);
    EXPECT_EQ(out.str(),
        "Best\xC3\xA4tigen: \xC3\x9c"
        "berschreiben?\nJa\nFehler: x\nInformation: y\n");
    EXPECT_FALSE(console.ChooseFile("", "", "", {}, "", 0).has_value());
}

TEST(ClipboardText, SpreadsheetCellsInReadingOrder)
{
    TMemoryClipboard clip;
    test::TClipboardGuard clipboardGuard(&clip);
    std::vector<std::string> cells;
    EXPECT_FALSE(ClipboardTable(cells));
    EXPECT_EQ(ClipboardFirstCell(), "");
    // The quoted cell "a\nb" becomes "a b", and the trailing empty row adds no cell. The comma in
    // "1,5" is left as text.
    clip.SetText("1,5\t2\r\n3\t\"a\nb\"\r\n\r\n");
    EXPECT_EQ(ClipboardFirstCell(), "1,5");
    EXPECT_TRUE(ClipboardTable(cells));
    EXPECT_EQ(cells, (std::vector<std::string> { "1,5", "2", "3", "a b" }));
    cells.clear();
    // Rows end in a bare "\n" here, and the doubled quote inside the quoted cell becomes a single
    // quote.
    clip.SetText("x\ty\nz\t\"q\"\"r\ns\"\n"); // as Linux programs copy it
    EXPECT_TRUE(ClipboardTable(cells));
    EXPECT_EQ(cells, (std::vector<std::string> { "x", "y", "z", "q\"r s" }));
}

}
