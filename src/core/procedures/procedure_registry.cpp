/*
 * Builds the one table of procedure descriptors behind the lookups by kind, stem or plot class.
 * Seven built-in kinds (five control charts, the exchange table and the base data) are defined
 * here. The procedure folders of kProcedureFolders are added with their file facts copied up, and
 * the whole list is sorted by kind once, on first use. FindProcedure indexes it directly by kind,
 * while the stem and plot-class lookups scan in kind order and take the first match.
 */
#include "procedures/procedure_registry.h"

#include "charts/chart_json.h"
#include "charts/chart_plot.h"
#include "procedures/kind_facts.h"

#include <algorithm>
#include <vector>

namespace zam {

// The chart rows set TPlotClass::ControlChart directly; this checks at compile time that
// PlotClassOfKind gives the same for the mean chart.
static_assert(PlotClassOfKind(kKindMeanChart) == TPlotClass::ControlChart);

// The descriptors of the procedure folders, from the build's list of
// procedures (ZAM_PROCEDURES in CMakeLists.txt): kProcedureFolders.
#include "procedures/procedure_list.inc"

namespace {
// Designated initializers leave the fields a kind does not use at their
// defaults on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
    // The built-in control lines of the charts (one pair for the five kinds).
    constexpr const char* kChartIoInput = "A4    A4    B4    C4    D4";
    constexpr const char* kChartIoOutput
        = "A1    A9    B     C     D     E     F     G     H     J     R     X";

    // One set of plot, JSON and JSON-list functions serves all five chart kinds.
    constexpr TProcedureObjects kChartObjects
        = { .plot = { TPlotClass::ControlChart, ChartPlotViews, FillChartPlot },
              .json = ChartJson,
              .jsonLists = ChartJsonLists };

    constexpr TProcedureFacts ChartFacts(
        int kind, const char* extension, const char* kindName, const char* stem, TMimeText mime)
    {
        return { .kind = kind,
            .extension = extension,
            .kindName = kindName,
            .stem = stem,
            .ioInputLine = 14,
            .ioOutputLine = 15,
            .ioInputDefault = kChartIoInput,
            .ioOutputDefault = kChartIoOutput,
            .mime = mime };
    }

    // The kinds that are no procedure folder: the five control charts, the
    // exchange table and the base data.
    const TProcedureDescriptor kBuiltInKinds[] = {
        { ChartFacts(kKindMeanChart, ".mwk", "Mittelw.-Karte", "mean_chart",
              { "application/x-zam-mittelwertkarte", "ZAM mean control chart", "ZAM-Mittelwertkarte" }),
            kChartObjects },
        { ChartFacts(kKindRecoveryChart, ".wdk", "Wiederfindungs-Karte", "recovery_chart",
              { "application/x-zam-wiederfindungsratenkarte", "ZAM recovery rate control chart",
                  "ZAM-Wiederfindungsraten-Karte" }),
            kChartObjects },
        { ChartFacts(kKindBlankChart, ".bwk", "Blindwert-Karte", "blank_chart",
              { "application/x-zam-blindwertkarte", "ZAM blank value control chart", "ZAM-Blindwertkarte" }),
            kChartObjects },
        { ChartFacts(kKindRangeChart, ".spk", "Spannweiten-Karte", "range_chart",
              { "application/x-zam-spannweitenkarte", "ZAM range control chart", "ZAM-Spannweitenkarte" }),
            kChartObjects },
        { ChartFacts(kKindExtendedRangeChart, ".swk", "Erweiterte Spannw.-Karte", "extended_range_chart",
              { "application/x-zam-erweiterte-spannweitenkarte", "ZAM extended range control chart",
                  "ZAM-Erweiterte Spannweitenkarte" }),
            kChartObjects },
        { { .kind = kKindTable, .extension = ".tab", .kindName = "Tabelle", .stem = "table" }, {} },
        { { .kind = kKindBaseData, .extension = ".dat", .kindName = "ZAM-Basisdaten", .stem = "base_data" },
            {} },
    };

#pragma GCC diagnostic pop
}

namespace {
    // Every kind in the order of the numbers.
    const std::vector<TProcedureDescriptor>& Descriptors()
    {
        // Built on the first call only; the vector is never changed afterwards, so the pointers
        // the lookups return stay valid for the program's run.
        static const std::vector<TProcedureDescriptor> rows = [] {
            std::vector<TProcedureDescriptor> all(std::begin(kBuiltInKinds), std::end(kBuiltInKinds));
            for (const TProcedureDescriptor* d : kProcedureFolders) {
                // The folder's descriptor is copied, then the values in its file facts overwrite
                // the top-level kind, extension, name and IO lines.
                TProcedureDescriptor row = *d;
                row.kind = d->file.kind;
                row.extension = d->file.extension;
                row.kindName = d->file.kindName;
                row.ioInputLine = d->file.ioInputLine;
                row.ioOutputLine = d->file.ioOutputLine;
                // a procedure's plot is named by its kind
                if (row.plot.fill != nullptr)
                    row.plot.plotClass = PlotClassOfKind(row.kind);
                all.push_back(row);
            }
            // The sort by kind is what lets FindProcedure index by kind - 1 and gives every scan
            // the kind order.
            std::ranges::sort(all, {}, &TProcedureDescriptor::kind);
            return all;
        }();
        return rows;
    }
}

std::span<const TProcedureDescriptor> ProcedureDescriptors() { return Descriptors(); }

std::span<const TProcedureFacts* const> ProcedureTableFacts()
{
    // Each pointer views a descriptor of the static vector as its TProcedureFacts base, and this
    // list is built once like that vector.
    static const std::vector<const TProcedureFacts*> facts = [] {
        std::vector<const TProcedureFacts*> rows;
        for (const TProcedureDescriptor& d : Descriptors())
            rows.push_back(&d);
        return rows;
    }();
    return facts;
}

const TProcedureDescriptor* FindProcedure(int kind)
{
    // the numbers run from 1 without a gap (a test holds the procedures to
    // it), so a kind is found at its place
    const auto& rows = Descriptors();
    // For example, with 20 kinds, kind 20 is rows[19], while 0 or 21 gives nullptr.
    if (kind < 1 || kind > static_cast<int>(rows.size()))
        return nullptr;
    return &rows[static_cast<std::size_t>(kind - 1)];
}

const TProcedureDescriptor* FindProcedureByStem(std::string_view stem)
{
    for (const auto& d : Descriptors())
        if (stem == d.stem)
            return &d;
    return nullptr;
}

const TProcedureDescriptor* FindProcedureByPlotClass(TPlotClass plotClass)
{
    // TPlotClass::None never matches, so it finds no kind even where descriptors have no plot.
    for (const auto& d : Descriptors())
        if (plotClass != TPlotClass::None && d.plot.plotClass == plotClass)
            return &d;
    return nullptr;
}

const TEvaluationFunctions* EvaluationOf(int kind)
{
    const TProcedureDescriptor* d = FindProcedure(kind);
    // nullptr both for an unknown kind and for a descriptor without evaluation functions;
    // HasEvaluation asks only this.
    return d != nullptr ? d->evaluation : nullptr;
}

bool HasEvaluation(int kind) { return EvaluationOf(kind) != nullptr; }

void UseProcedureTable() { UseProcedureFacts(ProcedureTableFacts); }

}
