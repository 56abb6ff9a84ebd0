#include "app/help_topics.h"

#include "app/install_layout.h"
#include "app/procedure_facts.h"
#include "app/start_directory.h"
#include "base/file_names.h"
#include "platform/user_dialogs.h"

#include <iterator>

namespace zam {

namespace {
    std::string g_folder;
}

namespace {
    // The topics of the dialogs and pages that are not a procedure's own entry
    // dialog or result pages.
    constexpr std::pair<int, const char*> kFixedTopics[]
        = { { 1, "boptx" }, { 2, "bopgrf" }, { 3, "bcoldlg" }, { 4, "allgdc" }, { 5, "allgbed" },
              { 10, "bedgbas" }, { 21, "bedgspz1" }, { 22, "bedgspz2" }, { 23, "bedgspz3" },
              { 25, "bedgspz5" }, { 26, "bedgspz6" }, { 100000, "allgtabgrf" }, { 200000, "baw_grfallg" },
              { 700, "filesel" }, { 131, "wffinsfile" }, { 141, "blwinsfile" }, { 321, "aninsfile" },
              { 356, "meuklb" }, { 355, "meumwk" }, { 364, "glwinprbv" }, { 365, "glwinstrv0" },
              { 366, "glwinstrv1" }, { 362, "glwseldlg" }, { 363, "glwselmeth" }, { 16100, "manlimdlg" },
              { 16110, "manlimpar" }, { 16200, "makechdlg" }, { 16400, "chinplfd" }, { 16300, "chinpvp" },
              { 16500, "chlimdlg" }, { 16600, "chstadlg" }, { 16700, "chstares" }, { 1760, "startchrpt" },
              { 17600, "chartrpt" }, { 17100, "charttab" }, { 17101, "charttabs" }, { 17200, "charttab" },
              { 17201, "charttabs" }, { 17300, "charttab" }, { 17301, "charttabs" }, { 17400, "charttab" },
              { 17401, "charttabs" }, { 17500, "charttab" }, { 17501, "charttabs" }, { 17700, "chartchgp" },
              { 17710, "chrules" }, { 17711, "chrulewg" }, { 17712, "chrulenel" }, { 17713, "chrulewe" },
              { 17720, "chdrift" }, { 17900, "dlgselper" }, { 30000, "stammdat" }, { 30100, "signverw" },
              { 30200, "stdverw" }, { 30300, "persed" }, { 30400, "allgpar" }, { 30410, "allgparb" },
              { 30500, "selpathes" }, { 30501, "seldpath" }, { 30502, "selipath" }, { 30503, "selxpath" },
              { 30504, "selcpath" }, { 30600, "selbpath" }, { 30700, "drucken" }, { 32100, "imxkalib" },
              { 32200, "imxvho" }, { 32300, "imxwff" }, { 32400, "imxblw" }, { 32500, "imxstadd" },
              { 32600, "imxanalys" }, { 32700, "imxmeu" }, { 32800, "imxglw" }, { 32900, "imxchart" } };

    std::vector<std::pair<int, const char*>> BuildTopics()
    {
        std::vector<std::pair<int, const char*>> topics(std::begin(kFixedTopics), std::end(kFixedTopics));
        // a procedure's entry dialog, and the pages of its new entry and of
        // its evaluation with their corrections (the command code times ten)
        for (const TProcedureFacts* f : ProcedureFacts()) {
            if (f->newCode == 0)
                continue;
            topics.emplace_back(f->entryHelp, f->entryTopic);
            for (int code : { f->newCode, f->newCode + 1, f->evaluateCode, f->evaluateCode + 1 })
                topics.emplace_back(code * 10, f->tableTopic);
        }
        return topics;
    }
}

const std::vector<std::pair<int, const char*>>& HelpTopics()
{
    static const std::vector<std::pair<int, const char*>> topics = BuildTopics();
    return topics;
}

std::string HelpTopicFor(int context)
{
    for (const auto& [number, name] : HelpTopics()) {
        if (number == context)
            return name;
    }
    return {};
}

void SetHelpFolder(const std::string& folder) { g_folder = folder; }

std::string HelpFolder()
{
    if (!g_folder.empty())
        return g_folder;
    const std::string& start = StartFolders().startDir;
    if (!start.empty() && IsDirectory(JoinPath(start, "help")))
        return JoinPath(start, "help");
    return InstalledHelpDirectory();
}

namespace {
    void HelpError(const std::string& text, int askingPosition)
    {
        // away from the dialog that asked: bottom right when it was centred
        SetDialogPosition(askingPosition == 0 ? 4 : 0);
        ShowError(text);
    }
}

void ShowHelp(int context, int askingPosition)
{
    std::string folder = HelpFolder();
    if (folder.empty() || !FileExists(JoinPath(folder, "html/index.htm"))) {
        HelpError("Hilfe-Datei nicht vorhanden!", askingPosition);
        return;
    }
    if (context <= 0) {
        if (THelpViewer* viewer = HelpViewer(); viewer != nullptr)
            viewer->ShowContents(folder);
        return;
    }
    std::string topic = HelpTopicFor(context);
    if (topic.empty()) {
        HelpError("Kein aktueller Hilfetext vorhanden!", askingPosition);
        return;
    }
    if (THelpViewer* viewer = HelpViewer(); viewer != nullptr)
        viewer->ShowPage(JoinPath(folder, "html/" + topic + ".htm"));
}

void ShowHelpIndex()
{
    std::string folder = HelpFolder();
    if (folder.empty() || !FileExists(JoinPath(folder, "html/index.htm"))) {
        HelpError("Hilfe-Datei nicht vorhanden!", 0);
        return;
    }
    if (THelpViewer* viewer = HelpViewer(); viewer != nullptr)
        viewer->ShowIndex(folder);
}

void CloseHelp()
{
    if (THelpViewer* viewer = HelpViewer(); viewer != nullptr)
        viewer->CloseAll();
}

}
