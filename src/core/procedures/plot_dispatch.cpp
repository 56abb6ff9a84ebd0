/*
 * Looks up the plot a procedure registers for a plot class, and uses it to list that plot's views
 * and to fill a picture. PlotOf accepts an entry only when the descriptor provides both a views
 * function and a fill function, so the other functions can call both without further checks.
 * RunPlotRequest takes the pending plot request and checks that its data file exists. It then
 * picks a view: the one named by the page on display, otherwise the first when only one exists,
 * otherwise the user's choice. Finally it fills the program's picture with a sample count derived
 * from the window width.
 */
#include "procedures/plot_dispatch.h"

#include "base/file_names.h"
#include "output/evaluation_context.h"
#include "output/picture.h"
#include "output/plot_request.h"
#include "output/result_tables.h"
#include "platform/user_dialogs.h"
#include "procedures/procedure_registry.h"

#include <algorithm>

namespace zam {

namespace {
    const TPlotEntry* PlotOf(TPlotClass plotClass)
    {
        const TProcedureDescriptor* d = FindProcedureByPlotClass(plotClass);
        // Null when no procedure has this plot class or when either the views or the fill function
        // is missing.
        return d != nullptr && d->plot.views != nullptr && d->plot.fill != nullptr ? &d->plot : nullptr;
    }
}

namespace {
    // The view that the plot number of the page on display names, 0 when
    // the plot does not take its view from the page or the page names none.
    int ViewOfPage(const TPlotEntry& plot, const std::vector<std::pair<int, std::string>>& views, int page)
    {
        // Pages are 1-based, so a page below 1 names no view.
        if (!plot.viewOfPage || page < 1)
            return 0;
        // The page entry's plot number counts only when it matches one of the offered views;
        // otherwise 0 is returned.
        int number = ParsePageEntry(ShownPages().PageEntry(page)).plot;
        for (const auto& [view, name] : views)
            if (view == number)
                return view;
        return 0;
    }
}

std::vector<std::pair<int, std::string>> PlotViews(
    TPlotClass plotClass, const std::string& variant, const TEvaluationContext& context)
{
    const TPlotEntry* plot = PlotOf(plotClass);
    if (plot == nullptr)
        return {};
    return plot->views(variant, context.linearOnly);
}

bool FillPlot(TPlotClass plotClass, const std::string& fileName, int view, const TEvaluationContext& context,
    TPic& pic, int samples)
{
    const TPlotEntry* plot = PlotOf(plotClass);
    if (plot != nullptr && plot->fill(view, fileName, context, pic, samples))
        return true;
    // On failure the picture is cleared in the context's style, so no earlier drawing stays on
    // display.
    pic.Clear(context.style);
    return false;
}

bool RunPlotRequest(const TEvaluationContext& context, int clientWidth, int shownPage)
{
    const TPlotRequest& request = PlotRequest();
    if (request.plotClass == TPlotClass::None)
        return false;
    if (!FileExists(request.dataFile)) {
        ShowError("Fehlender Graphik-File " + request.dataFile);
        return false;
    }
    auto views = PlotViews(request.plotClass, request.variant, context);
    if (views.empty()) {
        ShowInfo("Diese Graphik ist in dieser Version noch nicht verfügbar.");
        return false;
    }
    // The first view is the default, and the only choice when just one is offered.
    int view = views.front().first;
    // PlotOf cannot be null here, because a non-empty view list means it already returned an
    // entry.
    int named = ViewOfPage(*PlotOf(request.plotClass), views, shownPage);
    if (named > 0) {
        view = named;
    } else if (views.size() > 1) {
        std::vector<std::string> names;
        for (const auto& [number, name] : views)
            names.push_back(name);
        const TPlotEntry* plot = PlotOf(request.plotClass);
        const char* caption = plot->viewCaption != nullptr ? plot->viewCaption : "Auswählen";
        int chosen = ChooseFromList({ .caption = caption, .label = "Darstellungsart", .items = names });
        // A cancelled choice draws nothing.
        if (chosen < 0)
            return false;
        view = views[static_cast<std::size_t>(chosen)].first;
    }
    // One sample per ten pixels of width, at most 100: a width of 800 gives 80, and 1500 gives
    // 100.
    return FillPlot(
        request.plotClass, request.dataFile, view, context, Picture(), std::min(clientWidth / 10, 100));
}

}
