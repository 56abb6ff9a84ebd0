/*
 * Reads windows of [DATA] values from a chart file and turns each into the data and figures that
 * the uncertainty computation takes. ReadChart reads a chart once into a TChartRead: its kind,
 * info, a pointer to its data lines and its judgement. Window combines that with a TQmuWindowRef.
 * Bounds gives the text and the running numbers. Window then parses only those lines, notes the
 * out-of-control running numbers, skips them when the ref asks, and computes the figures.
 * OfferedWindows tries the kinds in kOffered order and keeps those with values. LoadWindow and
 * LoadNamedWindow open the file first, and WindowCode and WindowKindOfCode map kinds to
 * one-character codes and back.
 */
#include "procedures/qc_uncertainty/qc_uncertainty_sources.h"

#include "app/file_reference.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "charts/chart_file.h"
#include "charts/chart_judgement.h"
#include "charts/chart_kind.h"
#include "charts/chart_layout.h"
#include "platform/user_dialogs.h"
#include "procedures/qc_uncertainty/qc_uncertainty_layout.h"

#include <algorithm>
#include <array>

namespace zam {

namespace {
    // The order of this array is the order OfferedWindows lists windows in and the order
    // WindowKindOfCode searches in; Fixed is deliberately not in it.
    constexpr std::array kOffered { TQmuWindowKind::All, TQmuWindowKind::LastPeriods, TQmuWindowKind::Last60,
        TQmuWindowKind::LastPeriod, TQmuWindowKind::LastLength };

    struct TBounds {
        std::string label;
        // The defaults first 1, last 0 are the empty range, and Window treats them as no values.
        int first = 1, last = 0; // none when last < first
    };

    std::string Num(int i) { return std::to_string(i); }

    // The bounds over n values in periods of length l; a window the chart
    // does not have keeps its text and no values.
    TBounds Bounds(const TQmuWindowRef& ref, int n, int l)
    {
        // A period length below 1 is taken as 1, so the divisions below never divide by zero.
        l = std::max(l, 1);
        int p = n / l; // complete periods
        // d is the number of complete periods, capped at five.
        int d = std::min(p, 5);
        auto window = [](std::string label, bool has, int first, int last) {
            return has ? TBounds { std::move(label), first, last } : TBounds { std::move(label), 1, 0 };
        };
        // Example with n = 130 and l = 20: p = 6 and d = 5. LastPeriods is 21..120, LastPeriod is
        // 101..120 (Nr. 6), Last60 is 71..130 and LastLength is 111..130.
        switch (ref.kind) {
        case TQmuWindowKind::All:
            return window("alle " + Num(n) + " Werte", true, 1, n);
        case TQmuWindowKind::LastPeriods:
            return window(d > 1 ? "letzte " + Num(d) + " abgeschl. Perioden" : "letzte abgeschl. Perioden",
                d > 1, p * l - d * l + 1, p * l);
        case TQmuWindowKind::Last60:
            return window("letzte 60 Werte", n > 60, n - 59, n);
        case TQmuWindowKind::LastPeriod:
            return window(p > 0 ? "letzte abgeschl. Per. (Nr. " + Num(p) + ")" : "letzte abgeschl. Per.",
                p > 0, p * l - l + 1, p * l);
        case TQmuWindowKind::LastLength:
            // LastLength exists only when the period is shorter than 60 values and shorter than
            // the data.
            return window("letzte " + Num(l) + " Werte", l < 60 && l < n, n - l + 1, n);
        case TQmuWindowKind::Fixed:
            break;
        }
        // Fixed bounds are clipped to 1..n. A stored range lying wholly past the current end
        // therefore gives last < first, which means no values.
        return window("lfd. Nr. " + Num(ref.first) + " bis " + Num(ref.last), true, std::max(ref.first, 1),
            std::min(ref.last, n));
    }

    // What every window of one chart shares.
    struct TChartRead {
        std::string path;
        int kind = 0;
        TChartInfo info;
        const std::vector<std::string>* lines = nullptr; // [DATA]
        TJudgement judgement;

        bool OutOfControl(int runningNumber) const
        {
            // Running numbers start at 1. The unsigned cast makes 0 or below wrap to a huge index
            // that fails the size check, so such numbers never count as out of control.
            auto k = static_cast<std::size_t>(runningNumber - 1);
            return k < judgement.dataAks.size() && judgement.dataAks[k] != 0;
        }
    };

    TChartRead ReadChart(const TSectionFile& chart, const std::string& fileName)
    {
        TChartRead c;
        c.path = fileName;
        // A file that is not a chart file gets kind 0, so it is not judged and none of its values
        // is out of control.
        c.kind = IsChartFile(fileName) ? ChartKindOfFile(fileName) : 0;
        c.info = ReadChartInfo(chart, c.kind);
        // lines points into the section file passed in, so the TChartRead must not outlive it.
        c.lines = &chart.Lines(chart.FindSection(chart::kData).index);
        if (c.kind > 0)
            c.judgement = JudgeChart(chart, c.kind);
        return c;
    }

    std::string DateOf(const TChartRead& c, int runningNumber)
    {
        // runningNumber must lie in 1..lines size; Window only passes bounds that Bounds has
        // already clipped to n.
        return Trim(CaretField((*c.lines)[static_cast<std::size_t>(runningNumber - 1)], chart::kDataDate));
    }

    TQmuWindow Window(const TChartRead& c, const TQmuWindowRef& ref)
    {
        TQmuWindow w;
        w.ref = ref;
        w.path = c.path;
        w.title = Trim(c.info.title);
        w.data.kind = c.kind;
        w.data.name = FileNamePart(c.path);
        w.data.parallel = std::clamp(c.info.parallel, 2, 10);
        // The bounds are taken over all data lines, whatever their judgement. Excluding
        // out-of-control values happens afterwards, so Count can be smaller than last - first + 1.
        TBounds b = Bounds(ref, static_cast<int>(c.lines->size()), c.info.periodLength);
        w.data.label = b.label;
        if (b.last >= b.first) {
            w.first = b.first;
            w.last = b.last;
            // only the window's lines are parsed, as DataValues parses each
            int count = b.last - b.first + 1;
            w.data.values.reserve(static_cast<std::size_t>(count));
            for (int i = b.first; i <= b.last; ++i) {
                if (c.OutOfControl(i)) {
                    w.outOfControl.push_back(i);
                    if (ref.excludeOutOfControl)
                        continue;
                }
                w.data.values.push_back(
                    ChartNumber(CaretField((*c.lines)[static_cast<std::size_t>(i - 1)], chart::kDataValue)));
            }
            // The dates come from the bounds, so they stay the same when the end values are
            // excluded.
            w.firstDate = DateOf(c, b.first);
            w.lastDate = DateOf(c, b.last);
        }
        // Figures are computed even for a window without values.
        w.figures = WindowFigures(w.data);
        return w;
    }
}

char WindowCode(TQmuWindowKind kind)
{
    switch (kind) {
    case TQmuWindowKind::All:
        return qmu::window::kAll;
    case TQmuWindowKind::LastPeriods:
        return qmu::window::kLastPeriods;
    case TQmuWindowKind::Last60:
        return qmu::window::kLast60;
    case TQmuWindowKind::LastPeriod:
        return qmu::window::kLastPeriod;
    case TQmuWindowKind::LastLength:
        return qmu::window::kLastLength;
    case TQmuWindowKind::Fixed:
        break;
    }
    // Fixed, and any value outside the listed cases, map to kFixed.
    return qmu::window::kFixed;
}

std::optional<TQmuWindowKind> WindowKindOfCode(char code)
{
    // The offered kinds are checked first, then the Fixed code; any other code gives nullopt.
    for (TQmuWindowKind k : kOffered)
        if (WindowCode(k) == code)
            return k;
    if (code == qmu::window::kFixed)
        return TQmuWindowKind::Fixed;
    return std::nullopt;
}

std::vector<TQmuWindow> OfferedWindows(const TSectionFile& chart, const std::string& fileName)
{
    TChartRead c = ReadChart(chart, fileName);
    std::vector<TQmuWindow> offered;
    for (TQmuWindowKind k : kOffered) {
        // first and last are 0 here because only Fixed reads them.
        TQmuWindow w = Window(c, { k, 0, 0 });
        // Windows the chart does not have yield no values and are left out.
        if (w.Count() > 0)
            offered.push_back(std::move(w));
    }
    return offered;
}

TQmuWindow ReadWindow(const TSectionFile& chart, const std::string& fileName, const TQmuWindowRef& ref)
{
    return Window(ReadChart(chart, fileName), ref);
}

bool LoadWindow(const std::string& fileName, const TQmuWindowRef& ref, TQmuWindow& window)
{
    bool found = FileAppears(fileName);
    // A missing file or a non-chart file still returns true, with an empty window whose found flag
    // records whether the file exists.
    if (!found || !IsChartFile(fileName)) {
        window = TQmuWindow {};
        window.ref = ref;
        window.path = fileName;
        window.data.name = FileNamePart(fileName);
        window.data.found = found;
        return true;
    }
    TSectionFile chart;
    // False only when an existing chart file cannot be opened shared.
    if (!OpenChart(chart, fileName, kOpenShared))
        return false;
    window = ReadWindow(chart, fileName, ref);
    return true;
}

bool LoadNamedWindow(
    const std::string& stored, const std::string& ownFile, const TQmuWindowRef& ref, TQmuWindow& window)
{
    TFileReference chart = ResolveFileReference(stored, ownFile);
    // A reference leading outside shows its message and returns false, leaving window unchanged.
    if (chart.outside) {
        ShowError(OutsideReferenceMessage(stored, ownFile));
        return false;
    }
    return LoadWindow(chart.path, ref, window);
}

}
