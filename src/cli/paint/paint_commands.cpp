/*
 * Runs plot, print and validate, the commands that need the painting library. RunPaintCommand
 * picks the command. A plot of a control chart opens the chart, picks a view and, if asked, its
 * EWMA or CUSUM graphic, and draws it as the chart window does. A plot of any other data file
 * draws from the file's stored evaluation through the plot dispatcher. Print renders a file's
 * result pages into a PDF, optionally with the first offered graphic. Both plot paths call
 * PlotTarget to check the target's extension and the picture size before anything is loaded or
 * drawn.
 */
#include "cli/paint/paint_commands.h"

#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "charts/chart_drift_choice.h"
#include "charts/chart_drift_plot.h"
#include "charts/chart_kind.h"
#include "charts/chart_opened.h"
#include "charts/chart_plot.h"
#include "cli/chart_commands.h"
#include "cli/cli_context.h"
#include "cli/procedure_commands.h"
#include "cli/validate_command.h"
#include "output/evaluation_context.h"
#include "output/picture.h"
#include "output/plot_request.h"
#include "paint/paged_printer.h"
#include "paint/plot_output.h"
#include "procedures/equivalence/equivalence_layout.h"
#include "procedures/equivalence/equivalence_plot.h"
#include "procedures/plot_dispatch.h"
#include "procedures/procedure_kind.h"

#include <utility>

namespace zam {

namespace {
    // Without --size the picture is 1000 by 700; valid stays false until PlotTarget has checked
    // both the extension and the size.
    struct TPlotTarget {
        int width = 1000;
        int height = 700;
        bool valid = false; // a known picture type and a size in bounds
    };

    // --size BxH and the picture type of the target (the second word).
    TPlotTarget PlotTarget(const TCliContext& c)
    {
        TPlotTarget t;
        if (auto size = c.Option("--size")) {
            // The text before 'x' is the width and the text after it is the height, so "800x600"
            // gives 800 by 600. "800" has no 'x' and sets the height to 0, which the bounds check
            // then rejects.
            std::size_t xPos = size->find('x');
            t.width = ParseInteger(size->substr(0, xPos));
            t.height = xPos == std::string::npos ? 0 : ParseInteger(size->substr(xPos + 1));
        }
        // A target exists only with exactly two arguments, otherwise the empty name matches no
        // extension. The name is lowercased first, so ".PNG" is accepted too.
        std::string target = c.args.size() == 2 ? LowerCase(c.args[1]) : std::string();
        bool known = target.ends_with(".svg") || target.ends_with(".png") || target.ends_with(".pdf");
        // Each side must lie between 100 and 10000 pixels inclusive.
        t.valid = known && t.width >= 100 && t.height >= 100 && t.width <= 10000 && t.height <= 10000;
        return t;
    }

    // A chart's view drawn as the chart window draws it.
    int ChartPlot(TCliContext& c)
    {
        if (!StartHome(c))
            return kExitFileMissing;
        int view = -1;
        // VIEW, or VIEW:ewma / VIEW:cusum (VIEW "last" when left out) for the
        // statistic's graphic under that view
        std::optional<TDriftStatistic> statistic;
        // "--view ewma" sets the statistic and leaves the view text "last". "--view 3:cusum"
        // strips ":cusum" (the name's 5 characters plus the colon, 6 in all) and leaves "3".
        if (auto v = c.Option("--view")) {
            std::string text = *v;
            for (auto [name, s] :
                { std::pair { "ewma", TDriftStatistic::Ewma }, { "cusum", TDriftStatistic::Cusum } })
                if (text == name || text.ends_with(std::string(":") + name)) {
                    statistic = s;
                    text = text == name ? "last" : text.substr(0, text.size() - std::string(name).size() - 1);
                }
            // The error message quotes the option as given, not the stripped text.
            if (!ParseChartView(text, view))
                return Usage(c.err, "Unbekannte Ansicht: " + *v);
        }
        TPlotTarget target = PlotTarget(c);
        if (!target.valid)
            return Usage(c.err,
                "plot erwartet eine Kontrollkarte, eine Zieldatei (.png, .svg, .pdf) und gültige Optionen.");
        TSectionFile list;
        // LoadChart's exit code is passed through unchanged.
        int rc = LoadChart(c.args[0], list, kOpenShared, c.err);
        if (rc != kExitOk)
            return rc;
        TOpenedChart prep;
        prep.Open(std::move(list), c.args[0]);
        const TDriftChoice& chosen = prep.Chart().drift;
        // A statistic's graphic is refused unless the chart's drift choice has that statistic
        // switched on; the message names the dialog where it is chosen.
        if (statistic && !(*statistic == TDriftStatistic::Ewma ? chosen.ewmaOn : chosen.cusumOn)) {
            Say(c.err,
                std::string("Die Kontrollkarte hat ")
                    + (*statistic == TDriftStatistic::Ewma ? "EWMA" : "CUSUM")
                    + " nicht gewählt (Korrektur Kontrollkartenparameter).");
            return kExitFailed;
        }
        // The view is selected and the plot prepared, in this order, before prep.Plot() is handed
        // to either drawing call.
        prep.SelectView(view);
        prep.PreparePlot();
        TPic pic;
        if (statistic)
            PlotDriftChart(prep, prep.Plot(), *statistic, ProgramEvaluationContext(), pic);
        else
            PlotControlChart(prep, prep.Plot(), ProgramEvaluationContext(), pic);
        return SavePicture(pic, c.args[1], target.width, target.height, false) ? kExitOk : kExitFailed;
    }

    // The plot of a procedure file through the plot dispatcher.
    int ProcedurePlot(TCliContext& c)
    {
        // Here the target is checked before StartHome, so a wrong command line is reported before
        // the start directory is touched.
        TPlotTarget target = PlotTarget(c);
        if (!target.valid)
            return Usage(
                c.err, "plot erwartet eine Datei, eine Zieldatei (.png, .svg, .pdf) und gültige Optionen.");
        if (!StartHome(c))
            return kExitFileMissing;
        TEvaluationOutput output;
        int rc = StoredOutput(c, c.args[0], output);
        if (rc != kExitOk)
            return rc;
        const TPlotRequest& request = output.plot;
        TEvaluationContext context = ProgramEvaluationContext();
        // PlotViews lists (number, name) pairs for this plot class and variant; an empty list
        // means files of this kind have no graphic.
        auto views = PlotViews(request.plotClass, request.variant, context);
        if (views.empty()) {
            Say(c.err,
                "Für Dateien der Art \"" + KindName(ProcedureKindOfFile(c.args[0]))
                    + "\" gibt es keine Graphik.");
            return kExitFailed;
        }
        // Without --view the first offered view is drawn.
        int view = views.front().first;
        if (auto v = c.Option("--view")) {
            // the tests of an equivalence file are named by their letters
            int letter = ProcedureKindOfFile(c.args[0]) == glw::kFile.kind ? EquivalenceViewOfLetter(*v) : 0;
            view = letter > 0 ? letter : ParseInteger(*v);
            // The chosen number must be one of the offered views, otherwise it is a usage error.
            bool offered = false;
            for (const auto& [number, name] : views)
                offered = offered || number == view;
            if (!offered)
                return Usage(c.err, "Unbekannte Darstellung: " + *v);
        }
        TPic pic;
        // A false result from FillPlot is reported as too few points.
        if (!FillPlot(request.plotClass, request.dataFile, view, context, pic, 100)) {
            Say(c.err, "Zu wenige Punkte für eine Graphik.");
            return kExitFailed;
        }
        return SavePicture(pic, c.args[1], target.width, target.height, false) ? kExitOk : kExitFailed;
    }

    int PrintCommand(TCliContext& c)
    {
        // The extension check is on the lowercased name, so ".PDF" is accepted.
        if (c.args.size() != 2 || !LowerCase(c.args[1]).ends_with(".pdf"))
            return Usage(c.err, "print erwartet eine Datei und eine Zieldatei .pdf.");
        if (!StartHome(c))
            return kExitFileMissing;
        TEvaluationOutput output;
        // A chart file gives the pages of its last period as its window shows them; any other file
        // gives its stored results.
        int rc
            = IsChartFile(c.args[0]) ? ChartOutput(c, c.args[0], output) : StoredOutput(c, c.args[0], output);
        if (rc != kExitOk)
            return rc;
        TPic graphic;
        bool withGraphic = false;
        if (c.Has("--graphic")) {
            const TPlotRequest& request = output.plot;
            TEvaluationContext context = ProgramEvaluationContext();
            auto views = PlotViews(request.plotClass, request.variant, context);
            // When no view is offered or FillPlot fails, the PDF is still written, only without
            // the graphic, and no message is given.
            withGraphic = !views.empty()
                && FillPlot(request.plotClass, request.dataFile, views.front().first, context, graphic, 100);
        }
        return PrintPagesToPdf(c.args[1], output.pages, withGraphic ? &graphic : nullptr) ? kExitOk
                                                                                          : kExitFailed;
    }
}

// Every command other than print and validate is treated as plot. The choice between a chart plot
// and a procedure plot looks only at the first argument; with no arguments ProcedurePlot reports
// the usage.
int RunPaintCommand(const std::string& command, TCliContext& c)
{
    if (command == "print")
        return PrintCommand(c);
    if (command == "validate")
        return ValidateCommand(c);
    return !c.args.empty() && IsChartFile(c.args[0]) ? ChartPlot(c) : ProcedurePlot(c);
}

}
