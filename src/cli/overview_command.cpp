#include "cli/overview_command.h"

#include "cli/cli_context.h"

#include "base/path_names.h"
#include "base/text_utils.h"
#include "output/output_file.h"
#include "overview/overview_collect.h"
#include "overview/overview_html.h"

#include <charconv>

namespace zam {

namespace {
    // Up to ten years.
    constexpr int kMaxOverdueDays = 3650;

    bool ParseDays(const std::string& text, int& days)
    {
        const char* end = text.data() + text.size();
        auto res = std::from_chars(text.data(), end, days);
        return res.ec == std::errc() && res.ptr == end && days >= 1 && days <= kMaxOverdueDays;
    }
}

bool HasOverviewPageOption(const TCliContext& c)
{
    return c.Has("--html") || c.Has("--recursive") || c.Has("--overdue-days");
}

int OverviewPageCommand(TCliContext& c, const std::string& folder)
{
    std::optional<std::string> page = c.Option("--html");
    if (!page)
        return Usage(c.err, "Die Optionen --recursive und --overdue-days gelten nur zusammen mit --html.");
    if (c.Has("--csv"))
        return Usage(c.err, "Die Optionen --csv und --html schließen einander aus.");
    // the page goes only to a file named as one, never over a data file
    std::string name = LowerCase(FileNamePart(*page));
    if (!name.ends_with(".html") && !name.ends_with(".htm"))
        return Usage(c.err, "Die Zieldatei von --html muss auf .html oder .htm enden.");
    TOverviewRequest request;
    request.folder = folder;
    request.recursive = c.Has("--recursive");
    if (std::optional<std::string> days = c.Option("--overdue-days");
        days && !ParseDays(*days, request.overdueDays))
        return Usage(c.err,
            "--overdue-days erwartet eine ganze Zahl von Tagen zwischen 1 und "
                + std::to_string(kMaxOverdueDays) + ".");
    TOverview overview = CollectOverview(request);
    if (!SaveBytes(*page, OverviewHtml(overview, LinkBaseOf(folder, *page))))
        return kExitFailed;
    // silent when all is well, as a timer runs it
    for (const TUnreadableFile& u : overview.unreadable)
        Say(c.err, "Nicht lesbar: " + JoinPath(folder, u.path) + " (" + u.reason + ")");
    return overview.unreadable.empty() ? kExitOk : kExitFileMissing;
}

}
