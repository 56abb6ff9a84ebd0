#include "overview/overview_command.h"

#include "base/path_names.h"
#include "base/text_utils.h"
#include "output/output_file.h"
#include "overview/overview_collect.h"
#include "overview/overview_html.h"
#include "platform/user_dialogs.h"

namespace zam {

namespace {
    std::string AsWebPage(const std::string& file)
    {
        std::string name = LowerCase(FileNamePart(file));
        return name.ends_with(".html") || name.ends_with(".htm") ? file : file + ".html";
    }
}

bool SaveOverviewPage(const std::string& startDir)
{
    auto folder = ChooseDirectory(
        "Verzeichnis wählen, für das die Übersicht als Webseite erstellt werden soll", startDir);
    if (!folder)
        return false;
    auto file = ChooseFile("Übersicht als Webseite speichern", *folder, "uebersicht.html", { TFileMode::Ask },
        "Webseite (*.html)|*.html");
    if (!file)
        return false;
    std::string page = AsWebPage(*file);
    TOverview overview = CollectOverview({ .folder = *folder });
    if (!SaveBytes(page, OverviewHtml(overview, LinkBaseOf(*folder, page))))
        return false;
    if (!overview.unreadable.empty()) {
        std::string text = "Nicht lesbar (auf der Webseite genannt):";
        for (const TUnreadableFile& u : overview.unreadable)
            text += "\n" + u.path + ": " + u.reason;
        ShowInfo(text);
    }
    ShowStatus("Übersicht gespeichert: " + page);
    return true;
}

}
