/*
 * Tests the dialog-side models without real windows: TScriptedDialogs supplies the answers and
 * records the messages, and TRecordingViewer logs the help calls. They cover the file-choice
 * checks, dialog placement by position code, help topic lookup and display, and TLoginModel with
 * its try limit and its effect on the signature lines. Tests that change BaseData or CurrentUser
 * guard or save them and restore them.
 */
#include "app/base_data.h"
#include "app/file_choice.h"
#include "app/help_topics.h"
#include "app/login.h"
#include "app/procedure_facts.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "platform/scripted_dialogs.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {

using test::TTempDir;

TEST(FileChoice, PatternsOfTheFilterAreCheckedCaseInsensitively)
{
    const std::string csvDif = "csv/dif-Datei(*.csv/\\*.dif)|*.csv;*.dif";
    // Only the patterns after the first '|' count, split at ';'. The "Alle|*.*" pair after them is
    // ignored.
    EXPECT_EQ(CheckedPatterns(csvDif), (std::vector<std::string> { "*.csv", "*.dif" }));
    EXPECT_EQ(CheckedPatterns("Kalibrierung (*.klb)|*.klb|Alle|*.*"), (std::vector<std::string> { "*.klb" }));
    // The match ignores case and covers the whole name, so "probe.klbx" fails, and a '*' may stand
    // inside the pattern.
    EXPECT_TRUE(MatchesPattern("/d/Probe.KLB", "*.klb"));
    EXPECT_FALSE(MatchesPattern("/d/probe.klbx", "*.klb"));
    EXPECT_TRUE(MatchesPattern("zamcopy3.txt", "zamcopy*.txt"));
    EXPECT_FALSE(MatchesPattern("copy3.txt", "zamcopy*.txt"));
    EXPECT_FALSE(MatchesPattern("data.txt", "*.csv"));
    // A concrete name gives its extension; a pattern gives "".
    EXPECT_EQ(DefaultExtension("probe.klb"), "klb");
    EXPECT_EQ(DefaultExtension("*.klb"), "");
}

TEST(FileChoice, ModeLettersDecide)
{
    TTempDir dir;
    TScriptedDialogs dlg;
    const std::string csvDif = "csv/dif-Datei(*.csv/\\*.dif)|*.csv;*.dif";
    // A name that fits none of the filter patterns is refused with a message.
    auto r = CheckChosenFile(dir.File("data.txt"), kOpenExisting, csvDif, "");
    EXPECT_EQ(r.step, TFileChoiceStep::Refuse);
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text, dir.File("data.txt") + " :\r\n\r\nUnzulässiger Dateiname!");

    std::string existing = dir.File("alt.klb");
    CreateEmptyFile(existing);
    // NoOverwrite refuses a file that already exists.
    EXPECT_EQ(CheckChosenFile(existing, TFileModes { TFileMode::CheckName, TFileMode::NoOverwrite },
                  "K (*.klb)|*.klb", "neu.klb")
                  .step,
        TFileChoiceStep::Refuse);
    EXPECT_EQ(dlg.messages.back().text,
        existing + " :\r\n\r\nDatei existiert schon!\rÜberschreiben nicht zulässig!");
    // Ask puts the question about the existing file. "No" refuses it and the next call's "Yes"
    // accepts it.
    dlg.answers = { kResNo, kResYes };
    EXPECT_EQ(
        CheckChosenFile(existing, TFileModes { TFileMode::Ask, TFileMode::CheckName }, "K (*.klb)|*.klb", "")
            .step,
        TFileChoiceStep::Refuse);
    EXPECT_EQ(
        CheckChosenFile(existing, TFileModes { TFileMode::Ask, TFileMode::CheckName }, "K (*.klb)|*.klb", "")
            .step,
        TFileChoiceStep::Accept);

    // the proposed extension is added, the name keeps its case
    auto n = CheckChosenFile(dir.File("Neu"), TFileModes { TFileMode::CheckName, TFileMode::NoOverwrite },
        "K (*.klb)|*.klb", "x.klb");
    EXPECT_EQ(n.step, TFileChoiceStep::Accept);
    EXPECT_EQ(n.name, dir.File("Neu.klb"));
    // a pattern as proposal: the filter's one extension is added
    EXPECT_EQ(CheckChosenFile(dir.File("zink"), TFileModes { TFileMode::CheckName, TFileMode::NoOverwrite },
                  "Kalibrierung (*.klb)|*.klb", "*.klb")
                  .name,
        dir.File("zink.klb"));

    // save without "A" and "X": a new file is created at once
    auto created = CheckChosenFile(dir.File("kopie.txt"), TFileModes {}, "", "");
    EXPECT_EQ(created.step, TFileChoiceStep::Accept);
    EXPECT_TRUE(FileExists(dir.File("kopie.txt")));
    // open with "A": a missing file is created after asking
    dlg.answers = { kResYes };
    EXPECT_EQ(
        CheckChosenFile(dir.File("leer.klb"), TFileModes { TFileMode::Open, TFileMode::Ask }, "", "").step,
        TFileChoiceStep::Accept);
    EXPECT_TRUE(FileExists(dir.File("leer.klb")));
    EXPECT_EQ(
        dlg.messages.back().text, dir.File("leer.klb") + " : \rDatei existiert nicht!\r\n\r\nNeu anlegen?");
}

TEST(FileChoice, AnExistingNameWithCapitalsIsOpenedAsTyped)
{
    TTempDir dir;
    TScriptedDialogs dlg;
    std::string lead = dir.File("Blei.klb");
    ASSERT_TRUE(CreateEmptyFile(lead));
    using enum TFileMode;
    // Open modes accept an existing file under the exact name typed, with no message and no
    // lower-case copy.
    for (TFileModes modes : { TFileModes { Open, MustExist }, kOpenExisting, TFileModes { Open, Ask } }) {
        auto r = CheckChosenFile(lead, modes, "K (*.klb)|*.klb", "*.klb");
        EXPECT_EQ(r.step, TFileChoiceStep::Accept);
        EXPECT_EQ(r.name, lead);
    }
    EXPECT_TRUE(dlg.messages.empty());
    EXPECT_FALSE(FileExists(dir.File("blei.klb")));
}

TEST(FileChoice, DialogPlacementByPositionCode)
{
    // Codes 0 to 4 place a 200 by 100 dialog on a 1000 by 800 area. Code 0 centres it:
    // (1000-200)/2 = 400 and (800-100)/2 = 350. Codes 1 and 4 keep 50 from the right (750), code 2
    // keeps 50 from the left, and code 3 puts it at 660.
    EXPECT_EQ(DialogPlacement(0, 1000, 800, 200, 100).x, 400);
    EXPECT_EQ(DialogPlacement(0, 1000, 800, 200, 100).y, 350);
    EXPECT_EQ(DialogPlacement(1, 1000, 800, 200, 100).x, 750);
    EXPECT_EQ(DialogPlacement(1, 1000, 800, 200, 100).y, 32);
    EXPECT_EQ(DialogPlacement(2, 1000, 800, 200, 100).x, 50);
    EXPECT_EQ(DialogPlacement(3, 1000, 800, 200, 100).y, 660);
    EXPECT_EQ(DialogPlacement(4, 1000, 800, 200, 100).x, 750);
    // Margins shrink when the dialog nearly fills the area.
    EXPECT_EQ(DialogPlacement(2, 1000, 800, 200, 780).y, 6); // too high for the top margin
    EXPECT_EQ(DialogPlacement(4, 1000, 800, 990, 790).x, 4);
}

namespace {
    // Logs every viewer call as a string so the tests can check which page or folder was asked
    // for.
    struct TRecordingViewer : THelpViewer {
        std::vector<std::string> shown;
        void ShowPage(const std::string& file) override { shown.push_back(file); }
        void ShowContents(const std::string& folder) override { shown.push_back("contents " + folder); }
        void ShowIndex(const std::string& folder) override { shown.push_back("index " + folder); }
        void CloseAll() override { shown.push_back("close"); }
    };
}

TEST(Help, TopicsByContextAndTheMessages)
{
    // 73 topics of their own, five a procedure: its entry dialog and its pages
    // as a new entry, corrected, evaluated and corrected again
    std::size_t procedures = 0;
    // Procedures with a nonzero newCode each add five topics.
    for (const TProcedureFacts* f : ProcedureFacts())
        procedures += f->newCode != 0 ? 1 : 0;
    EXPECT_EQ(HelpTopics().size(), 73 + 5 * procedures);
    EXPECT_EQ(HelpTopicFor(17720), "chdrift"); // the page EWMA/CUSUM and the dialog's part
    EXPECT_EQ(HelpTopicFor(30700), "drucken"); // printing, from the printer setup
    EXPECT_GE(HelpTopics().size(), 121U);
    EXPECT_EQ(HelpTopicFor(1100), "kalibtab");
    EXPECT_EQ(HelpTopicFor(110), "kalibin");
    EXPECT_EQ(HelpTopicFor(4810), "qmutab");
    EXPECT_EQ(HelpTopicFor(365), "glwinstrv0"); // the continued entry's own dialog
    EXPECT_EQ(HelpTopicFor(2110), "kalibtab");
    EXPECT_EQ(HelpTopicFor(700), "filesel");
    EXPECT_EQ(HelpTopicFor(51), "");
    TRecordingViewer viewer;
    test::THelpViewerGuard viewerGuard(&viewer);
    TScriptedDialogs dlg;
    std::string folder = HelpFolder();
    // A known context opens <HelpFolder>/html/<topic>.htm.
    ShowHelp(2110);
    ASSERT_EQ(viewer.shown.size(), 1U);
    EXPECT_EQ(viewer.shown[0], folder + "/html/kalibtab.htm");
    EXPECT_TRUE(FileExists(viewer.shown[0])); // every topic has its page
    for (const auto& [context, name] : HelpTopics())
        EXPECT_TRUE(FileExists(folder + "/html/" + name + ".htm")) << name;
    // An unknown context shows a message instead, at position 4 by default.
    ShowHelp(51);
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text, "Kein aktueller Hilfetext vorhanden!");
    EXPECT_EQ(dlg.messages[0].position, 4); // away from a centred dialog
    ShowHelp(51, 4);
    // When the caller is already at position 4, the message moves to 0.
    EXPECT_EQ(dlg.messages[1].position, 0);
    // Context 0 opens the contents of the help folder.
    ShowHelp(0);
    EXPECT_EQ(viewer.shown.back(), "contents " + folder);
    TTempDir dir;
    // A folder without pages gives the message that the help file is missing.
    SetHelpFolder(dir.Path());
    ShowHelp(2110);
    EXPECT_EQ(dlg.messages.back().text, "Hilfe-Datei nicht vorhanden!");
    // One beep for each of the three messages in this test.
    EXPECT_EQ(dlg.beeps, 3);
    SetHelpFolder("");
}

TEST(Login, EightTriesAtMost)
{
    TTempDir dir;
    test::TBaseDataGuard baseGuard;
    BaseData().BaseDataStart(dir.Path()); // fresh: only the built-in administrator
    TScriptedDialogs dlg;
    {
        TLoginModel login;
        EXPECT_EQ(login.Names(), (std::vector<std::string> { "Qualitätssicherungs-Beauftragter" }));
        // Each wrong password gives Retry and an info message at position 4; the eighth try may
        // still succeed.
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(login.Submit(0, "falsch"), TLoginModel::TResult::Retry);
        EXPECT_EQ(login.Submit(0, "mvtr"), TLoginModel::TResult::Accepted);
        EXPECT_EQ(CurrentUser().name, " Qualitätssicherungs-B.");
        EXPECT_EQ(CurrentUser().rights, 0);
        EXPECT_EQ(dlg.messages.size(), 7U);
        EXPECT_EQ(dlg.messages[0].text, "Ungültiges Passwort!");
        EXPECT_EQ(dlg.messages[0].kind, kMsgInfo);
        EXPECT_EQ(dlg.messages[0].position, 4);
    }
    {
        // A new model counts its tries from zero. After the eighth failure it returns Cancelled,
        // and later calls, here with index -1, return Cancelled too.
        TLoginModel login;
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(login.Submit(0, "x"), TLoginModel::TResult::Retry);
        EXPECT_EQ(login.Submit(0, "x"), TLoginModel::TResult::Cancelled);
        EXPECT_EQ(login.Submit(-1, "mvtr"), TLoginModel::TResult::Cancelled);
    }
}

TEST(Login, SignatureLinesNameThePersonLoggedIn)
{
    TTempDir dir;
    // The global base data is copied here and restored at the end, along with the user.
    TBaseData saved = BaseData();
    CurrentUser() = TUser();
    BaseData().BaseDataStart(dir.Path());
    TSectionFile base;
    ASSERT_TRUE(BaseData().Load(base, 0));
    int sign = base.AddSection("[SIGNRECORD]").index;
    base.ClearSection(sign);
    for (const char* line : { "0", "1", "Geprüft: $NAME", "", "" })
        base.AddLine(sign, line);
    ASSERT_TRUE(base.SaveFile(JoinPath(dir.Path(), "zambasis.dat"), kOpenShared));
    // Read before anyone logged in, $NAME becomes empty.
    BaseData().BaseDataStart(dir.Path()); // read before anyone logged in
    EXPECT_EQ(BaseData().signRecord.lines, (std::vector<std::string> { "Geprüft: " }));
    TScriptedDialogs dlg;
    TLoginModel login;
    // The upper-case password is accepted. A successful login fills $NAME with the user's name,
    // without its leading space.
    ASSERT_EQ(login.Submit(0, "MVTR"), TLoginModel::TResult::Accepted);
    EXPECT_EQ(BaseData().signRecord.lines, (std::vector<std::string> { "Geprüft: Qualitätssicherungs-B." }));
    BaseData() = saved;
    CurrentUser() = TUser();
}

}
