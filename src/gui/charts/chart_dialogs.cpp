/*
 * Hands the chart dialogs to the chart workflow and builds the gallery entries that show each
 * dialog with generated content. SampleChart writes a small section file into a temporary folder
 * and returns its path. The file has head, parameter and pre-period sections, plus data and limit
 * sections when values are asked for. DemoChart prefers a copy of an existing demo file and falls
 * back to a sample. ChartDialogSamples keeps its name and launcher pairs in a function-local
 * static that is built once, on the first call.
 */
#include "gui/charts/chart_dialogs.h"

#include "app/start_directory.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "charts/chart_proc.h"
#include "gui/charts/chart_create_dialog.h"
#include "gui/charts/chart_entry_dialog.h"
#include "gui/charts/chart_limit_check_dialog.h"
#include "gui/charts/chart_limit_dialogs.h"
#include "gui/charts/chart_params_dialog.h"
#include "gui/charts/chart_stats_dialog.h"
#include "gui/charts/chart_window.h"
#include "paint/qt_text.h"

#include <QDir>

namespace zam {

namespace {
    // A sample chart in the temporary folder: kind by extension, limit state,
    // values; kind 5 rows are single values joined by "^".
    std::string SampleChart(const char* name, const std::string& state, const std::string& recalc, int values)
    {
        // SampleChart and DemoChart share this folder; mkpath creates it and any missing parents,
        // so repeated runs reuse it.
        std::string dir = FromQString(QDir::tempPath()) + "/zam-chart-samples";
        QDir().mkpath(ToQString(dir));
        std::string file = JoinPath(dir, name);
        // The extension counts with or without its dot. A .swk file gets the extra parameter
        // values and the [PREPERIOD_ORG] section.
        bool extended = ExtensionOf(file) == ".swk" || ExtensionOf(file) == "swk";
        TSectionFile list;
        list.SetTitle("Kontrollprobe Blei");
        int head = list.AddSection("[HEAD]").index;
        for (const char* l :
            { "03", "Kontrollprobe Blei", "DIN EN ISO 11885", "Blei [mg/l]", "Intensität [cps]", "1" })
            list.AddLine(head, l);
        int params = list.AddSection("[PARAMS]").index;
        for (const std::string& l : { state, recalc, std::string("20"), std::string("20"),
                 std::string(extended ? "3" : ""), std::string(extended ? "011" : "111") })
            list.AddLine(params, l);
        int pre = list.AddSection("[PREPERIOD]").index;
        // preOrg is only written to when extended is true, so its 0 default is never used as a
        // section index.
        int preOrg = extended ? list.AddSection("[PREPERIOD_ORG]").index : 0;
        const char* const preValues[] = { "10.2", "10.5", "9.8", "10.1", "10.4", "9.9", "10.0", "10.3" };
        for (const char* v : preValues) {
            // In the extended file every pre-period line holds the same value. The eight listed
            // values go to [PREPERIOD_ORG] instead, each followed by two more parts joined with ^.
            list.AddLine(pre, extended ? "4.90" : v);
            if (extended)
                list.AddLine(preOrg, std::string(v) + "^10.3^10.4");
        }
        // A count of 0 or less writes no data and no limit section, which leaves a chart that has
        // only its pre-period.
        if (values > 0) {
            int data = list.AddSection("[DATA]").index;
            for (int i = 0; i < values; ++i) {
                // Days cycle through 1 to 28 and are padded to two digits. For example, i = 30
                // gives 1 + 30 % 28 = 3, written as 03.03.24.
                std::string day = std::to_string(1 + i % 28);
                list.AddLine(data,
                    std::string(preValues[i % 8]) + "^" + (day.size() < 2 ? "0" : "") + day
                        + ".03.24  08:00^Erika Muster^");
            }
            list.AddLine(list.AddSection("[LIMITS]").index,
                "   1 10.15^0.24495^12.18^10.8849^10.6399^9.66011^9.41516^8.12^8");
        }
        list.SaveFile(file, kOpenExclusive);
        return file;
    }

    // The demo mean chart of the program's folders, copied to the temporary
    // folder so that edited remarks leave the demo as it is; a sample chart
    // where there is none.
    std::string DemoChart()
    {
        std::string dir = FromQString(QDir::tempPath()) + "/zam-chart-samples";
        QDir().mkpath(ToQString(dir));
        std::string copy = JoinPath(dir, "blei_mittelwert.mwk");
        // The data folder is tried before the start folder. An empty folder name, a missing demo
        // or a failed copy moves on to the next one.
        for (const std::string& folder : { StartFolders().dataDir, StartFolders().startDir }) {
            std::string demo = JoinPath(folder, "blei_mittelwert.mwk");
            if (!folder.empty() && FileExists(demo) && CopyFile(demo, copy))
                return copy;
        }
        // With no demo found anywhere, a generated chart with 50 values stands in for it.
        return SampleChart("Blei-Fenster.mwk", "1", "1", 50);
    }
}

void RegisterChartDialogs()
{
    SetChartDialogs({ RunCreateChart, RunChartEntry, RunLimitCheck, RunChartParameters });
}

const std::vector<std::pair<const char*, std::function<void()>>>& ChartDialogSamples()
{
    // Each lambda creates its sample file only when it is invoked, so merely listing the gallery
    // writes nothing to disk.
    static const std::vector<std::pair<const char*, std::function<void()>>> samples = {
        { "chart-create", [] { RunCreateChart(1); } },
        { "chart-entry", [] { RunChartEntry(SampleChart("Blei.mwk", "1", "1", 12)); } },
        { "chart-entry-raw", [] { RunChartEntry(SampleChart("Blei.swk", "0", "1", 0)); } },
        { "chart-manual-limits", [] { RunManualLimits(1, "   1 ^^12.5^12^11.5^8.5^8^7.5^"); } },
        { "chart-percent-limits", [] { RunPercentLimits(1); } },
        { "chart-limit-check", [] { RunLimitCheck(SampleChart("Blei-Pruefung.mwk", "1", "0", 24)); } },
        { "chart-stats", [] { RunIntervalStatistics(SampleChart("Blei-Statistik.mwk", "1", "1", 24)); } },
        { "chart-window", [] { ShowChartWindow(DemoChart()); } },
        { "chart-parameters", [] { RunChartParameters(SampleChart("Blei-Parameter.mwk", "0", "1", 0)); } },
    };
    return samples;
}

}
