/*
 * Tests SaveOverviewPage. Each call first asks for a folder and then for a page file; cancelling
 * either step returns false without any message. It then writes the overview of that folder as an
 * HTML page. It names unreadable files in one message and reports the saved path in a status line.
 */
#include "overview/overview_command.h"
#include "platform/cp1252.h"
#include "platform/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zam {

using test::ReadBytes;
using test::TTempDir;

TEST(OverviewCommand, AsksForTheFolderAndThePageAndNamesWhatItCouldNotRead)
{
    TTempDir dir;
    std::string folder = dir.File("daten");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(test::DemoFolder() + "/blei_mittelwert.mwk", folder + "/blei_mittelwert.mwk");
    // An empty file of a data kind, which the overview cannot read.
    test::WriteBytes(folder + "/kaputt.wdk", "");
    TScriptedDialogs dlg;
    // Answers for three calls. Call 1 cancels the folder, call 2 cancels the page, and call 3
    // gives the folder and then "qk", making five requests.
    dlg.files = { std::nullopt, folder, std::nullopt, folder, dir.File("qk") };
    EXPECT_FALSE(SaveOverviewPage(dir.Path())); // no folder
    EXPECT_FALSE(SaveOverviewPage(dir.Path())); // no page
    EXPECT_TRUE(dlg.messages.empty());
    EXPECT_TRUE(SaveOverviewPage(dir.Path()));
    ASSERT_EQ(dlg.requests.size(), 5U);
    EXPECT_EQ(dlg.requests[0].caption,
        "Verzeichnis wählen, für das die Übersicht als Webseite erstellt werden soll");
    EXPECT_EQ(dlg.requests[2].caption, "Übersicht als Webseite speichern");
    // The page chooser opens in the chosen folder with the default name and the HTML filter.
    EXPECT_EQ(dlg.requests[2].items,
        (std::vector<std::string> { folder, "uebersicht.html", "Webseite (*.html)|*.html" }));
    // the name chosen without its ending gets ".html"
    std::string page = Utf8ToCp1252(ReadBytes(dir.File("qk.html")));
    // The page is read back as UTF-8 and converted to CP1252 before searching, so the readable
    // chart must appear with status "ok".
    EXPECT_NE(page.find("data-file=\"blei_mittelwert.mwk\" data-status=\"ok\""), std::string::npos);
    EXPECT_EQ(dlg.Texts(),
        (std::vector<std::string> { "Nicht lesbar (auf der Webseite genannt):\nkaputt.wdk: "
                                    "keine Datei des Programms oder beschädigt (keine Abschnitte "
                                    "lesbar)" }));
    EXPECT_EQ(dlg.statuses, (std::vector<std::string> { "Übersicht gespeichert: " + dir.File("qk.html") }));
}

}
