/*
 * Collects the overview of a folder. Walk gathers chart files and evaluation files, optionally
 * through subfolders, and the list is sorted by relative path. Each file is then read and becomes
 * a chart entry, an evaluation entry, or an unreadable entry with its reason. Charts also get the
 * path of any PDF of the same name beside them.
 */
#include "overview/overview_collect.h"

#include "app/version_info.h"
#include "base/dates.h"
#include "base/os_path.h"
#include "base/path_names.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "charts/chart_kind.h"
#include "overview/data_file_list.h"
#include "overview/overview_chart.h"
#include "overview/overview_verdict.h"
#include "procedures/procedure_kind.h"
#include "procedures/procedure_registry.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace zam {

namespace fs = std::filesystem;

namespace {
    // Folders below the one asked for that are still walked.
    constexpr int kMaxDepth = 16;

    struct TFound {
        std::string path; // full
        std::string shown; // relative, "/" between folders
    };

    bool IsBackup(const std::string& name)
    {
        std::string ext = ExtensionOf(name);
        // An extension whose second character is an underscore marks a backup.
        return ext.size() > 1 && ext[1] == '_';
    }

    bool ByShownName(const TFound& a, const TFound& b)
    {
        std::string la = LowerCase(a.shown), lb = LowerCase(b.shown);
        // Case-insensitive, with an exact comparison breaking ties so that names differing only in
        // case still get a fixed order.
        return la != lb ? la < lb : a.shown < b.shown;
    }

    void Walk(const std::string& folder, const std::string& prefix, int depth, bool recursive,
        std::vector<TFound>& found)
    {
        std::error_code ec;
        // An empty folder means the working directory.
        for (fs::directory_iterator it(ToOsPath(folder.empty() ? "." : folder), ec), end; !ec && it != end;
             it.increment(ec)) {
            std::string name = FromOsPath(it->path().filename());
            std::string path = JoinPath(folder, name);
            std::string shown = prefix.empty() ? name : prefix + "/" + name;
            std::error_code fe;
            if (it->is_directory(fe)) {
                // Hidden folders and symbolic links to folders are not walked, which also keeps
                // link cycles out, and nesting stops at 16 levels below the folder asked for.
                if (recursive && depth < kMaxDepth && !name.starts_with(".") && !it->is_symlink(fe))
                    Walk(path, shown, depth + 1, recursive, found);
                continue;
            }
            // the base data and other files without results are no evaluations
            if (IsBackup(name) || (!IsChartFile(name) && !HasEvaluation(ProcedureKindOfFile(name))))
                continue;
            found.push_back({ path, shown });
        }
    }

    std::string ReasonOf(TSectionFile::TLoadFailure failure)
    {
        switch (failure) {
        case TSectionFile::TLoadFailure::Missing:
            return "Datei nicht gefunden";
        case TSectionFile::TLoadFailure::InUse:
            return "Datei wird gerade bearbeitet";
        case TSectionFile::TLoadFailure::NotLockable:
            return "Datei kann nicht gesperrt werden";
        case TSectionFile::TLoadFailure::Unreadable:
            return "Datei kann nicht gelesen werden (fehlende Leserechte oder keine reguläre Datei)";
        case TSectionFile::TLoadFailure::Damaged:
        // Damaged, None and any other value share the text for a damaged file.
        case TSectionFile::TLoadFailure::None:
            break;
        }
        return "Datei ist beschädigt";
    }

    // The file read for showing; an empty reason when it was.
    std::string Read(const std::string& path, TSectionFile& list)
    {
        struct stat st { };
        // The stat checks run before loading, so a missing or non-regular file gets its own
        // reason.
        if (::stat(ToOsPath(path).string().c_str(), &st) != 0)
            return "Datei nicht gefunden";
        if (!S_ISREG(st.st_mode))
            return "keine reguläre Datei";
        if (!list.LoadFile(path, kOpenShared))
            return ReasonOf(list.LoadFailure());
        // A file with at most one section is not taken for a file of the program.
        if (list.SectionCount() <= 1)
            return "keine Datei des Programms oder beschädigt (keine Abschnitte lesbar)";
        return {};
    }

    std::string ModificationDate(const std::string& path)
    {
        struct stat st { };
        // Empty when stat fails.
        return ::stat(ToOsPath(path).string().c_str(), &st) == 0 ? FileDateText(st.st_mtime) : std::string();
    }

    TOverviewFile EvaluationFileOf(const TSectionFile& list, const TFound& f)
    {
        TOverviewFile e;
        e.path = f.shown;
        e.kind = ProcedureKindOfFile(f.path);
        e.kindName = KindName(e.kind);
        e.title = list.Title();
        e.date = ModificationDate(f.path);
        e.verdict = VerdictLine(list, f.path, e.kind);
        return e;
    }

    std::string PdfBeside(const TFound& f)
    {
        std::string pdf = ReplaceExt(f.path, ".pdf");
        // The PDF path is built from the shown path, so it stays relative like path.
        return FileExists(pdf) ? ReplaceExt(f.shown, ".pdf") : std::string();
    }
}

TOverview CollectOverview(const TOverviewRequest& request)
{
    TOverview o;
    o.folder = request.folder;
    o.recursive = request.recursive;
    o.overdueDays = request.overdueDays;
    o.today = Today();
    // today and madeAt are taken once, so every chart is judged against the same day.
    o.madeAt = NowText();
    o.version = ProgramVersion();
    std::vector<TFound> found;
    Walk(request.folder, {}, 0, request.recursive, found);
    std::sort(found.begin(), found.end(), ByShownName);
    for (const TFound& f : found) {
        TSectionFile list;
        std::string reason = Read(f.path, list);
        // A file that cannot be read is recorded with its reason and skipped, so it does not stop
        // the overview.
        if (!reason.empty()) {
            o.unreadable.push_back({ f.shown, reason });
            continue;
        }
        // Chart files become charts, and every other file Walk kept becomes an evaluation file.
        if (IsChartFile(f.path)) {
            o.charts.push_back(OverviewChartOf(list, f.path, f.shown));
            o.charts.back().pdfPath = PdfBeside(f);
        } else {
            o.files.push_back(EvaluationFileOf(list, f));
        }
    }
    return o;
}

}
