/*
 * Runs the commands that change presets, folders and the base data connection. The presets editor
 * writes [PWERTE] and the quantile mode inside one EditBaseData session. ChooseDirectory wraps the
 * platform folder dialog and can refuse folders outside a start directory. ChooseStartDirectories
 * loops a menu whose entries each set one TStartFolders field through a member pointer.
 * ConnectBaseData points the process-wide TBaseData at another folder's base data file and reloads
 * its presets and signature block. Folder texts pass through WithoutTrailingSlash, so stored paths
 * end in '/' only for the root.
 */
#include "app/base_data_commands.h"

#include "app/base_data.h"
#include "app/base_data_edit.h"
#include "app/quantile_setting.h"
#include "app/start_directory.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "platform/user_dialogs.h"

#include <vector>

namespace zam {

namespace {
    std::string WithoutTrailingSlash(std::string dir)
    {
        // "/data//" gives "/data"; a lone "/" stays as it is.
        while (dir.size() > 1 && dir.back() == '/')
            dir.pop_back();
        return dir;
    }

    bool Inside(const std::string& dir, const std::string& start)
    {
        std::string s = WithoutTrailingSlash(start);
        if (s == "/")
            return !dir.empty() && dir[0] == '/';
        // A prefix counts only when a '/' follows it, so "/data/x" is inside "/data" but
        // "/database" is not. With the root as start, any absolute path is inside.
        return dir == s
            || (dir.size() > s.size() && dir.compare(0, s.size(), s) == 0 && dir[s.size()] == '/');
    }

    struct TStartChoice {
        const char* title;
        int help;
        const char* extension;
        // Member pointer to the TStartFolders field this choice sets.
        std::string TStartFolders::*dir;
    };
}

bool EditBaseDataPresets(const std::function<bool(std::array<std::string, 18>&, TQuantileMode&)>& runDialog)
{
    return EditBaseData([&](TSectionFile& list) {
        std::array<std::string, kPresetCount> presets = BaseData().Presets;
        TQuantileMode quantiles = QuantileModeIn(list);
        // A cancelled dialog returns false, so EditBaseData releases the file without saving.
        if (!runDialog(presets, quantiles))
            return false;
        bool changed = WriteQuantileMode(list, quantiles);
        // With the presets unchanged, only a quantile change decides whether the file is saved.
        if (presets == BaseData().Presets)
            return changed;
        std::vector<std::string> lines(presets.begin(), presets.end());
        list.AssignSection(FreshSection(list, "[PWERTE]"), lines);
        // Rereading from the edited list makes the separator and export target take effect before
        // EditBaseData saves.
        BaseData().ReadPresets(list);
        return true;
    });
}

std::optional<std::string> ChooseDirectory(
    const std::string& title, const std::string& startDir, bool restricted, int helpContext)
{
    std::string start = WithoutTrailingSlash(startDir);
    // An empty or missing start falls back to the program's start directory, or to "/" when that
    // is missing too.
    if (start.empty() || !IsDirectory(start))
        start = IsDirectory(StartFolders().startDir) ? StartFolders().startDir : std::string("/");
    while (true) {
        SetDialogPosition(0);
        auto dir = UserDialogs().ChooseDirectory(title, start, restricted, helpContext, TakeDialogPosition());
        if (!dir || dir->empty())
            return std::nullopt;
        std::string chosen = WithoutTrailingSlash(*dir);
        // A refused folder shows the message and opens the dialog again from the same start.
        if (!restricted || Inside(chosen, start))
            return chosen;
        ShowError("Nur Startverzeichnis  " + start + "   und Unterverzeichnisse zulässig!");
    }
}

bool ChooseStartDirectories()
{
    static const std::vector<TStartChoice> choices = {
        { "Startverzeichnis für Auswahl von Dateien festlegen", 30501, "pth", &TStartFolders::dataDir },
        { "Startverzeichnis für Import-Dateien festlegen", 30502, "imp", &TStartFolders::importDir },
        { "Startverzeichnis für Export-Dateien festlegen", 30503, "exp", &TStartFolders::exportDir },
        { "Ausgabeverzeichnis für Festplattenkopien (Tabellen, Graphiken) festlegen", 30504, "cpy",
            &TStartFolders::copyDir },
    };
    bool changed = false;
    // item keeps the last choice, so the menu reopens with it preselected.
    int item = 0;
    while (true) {
        SetDialogPosition(0);
        item = ChooseAction({ .caption = "Startverzeichnisse auswählen",
            .label = "Startverzeichnis für",
            .items = { "Auswahl von Dateien", "Datenimport", "Ergebnisexport",
                "Festplattenkopien (Tabellen, Graphiken)" },
            .helpContext = 30500,
            .preselected = item });
        if (item < 0 || item >= static_cast<int>(choices.size()))
            return changed;
        const TStartChoice& c = choices[static_cast<std::size_t>(item)];
        TStartFolders& start = StartFolders();
        auto dir = ChooseDirectory(c.title, start.*c.dir, false, c.help);
        // A cancelled folder dialog returns to the menu with nothing changed.
        if (!dir)
            continue;
        start.*c.dir = *dir;
        start.WriteWorkFile(c.extension, *dir);
        // The copy file base follows the copy folder: baseName "Probe" gives "probcopy" in the new
        // folder.
        if (c.dir == &TStartFolders::copyDir)
            start.copyFileBase = JoinPath(*dir, LowerCase(start.baseName.substr(0, 4)) + "copy");
        changed = true;
    }
}

bool ConnectBaseData()
{
    TBaseData& base = BaseData();
    std::string current = base.path.empty() ? StartFolders().startDir : DirectoryPart(base.path);
    auto dir = ChooseDirectory("Verbindung zu Basisdaten: Verzeichnisauswahl", current, false, 30600);
    if (!dir)
        return false;
    // the exact name: another spelling is another file here
    std::string file = JoinPath(*dir, kBaseDataFileName);
    if (!FileExists(file)) {
        SetDialogPosition(0);
        if (AskYesNo(
                "Basisdatei im ausgewählten Verzeichnis\r" + *dir + "\rnicht vorhanden!\rDort neu anlegen?")
            != kResYes)
            return false;
        if (!WriteScrambledLines(
                file, { "ZAM-Basisdaten", "[PERSONEN]", "[METHODEN]", "[PARAMETER]", "[MESSWERTE]" })) {
            CannotCreate(file);
            return false;
        }
    }
    base.path = file;
    StartFolders().WriteWorkFile("fil", file);
    StartFolders().baseDataChoice = file;
    TSectionFile list;
    base.ResetPresets();
    // Presets are reset first, so an unreadable file leaves the defaults. The sign record is read
    // from the same list, which Load has cleared after a failure.
    if (base.Load(list, kOpenShared))
        base.ReadPresets(list);
    base.LoadSignRecord(list);
    return true;
}

}
