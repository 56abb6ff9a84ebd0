/*
 * Reads and writes the sections of a chart file. Parameters come from fixed line positions and are
 * clamped, so a damaged file still gives usable numbers, while ReportDamagedParams tells the user
 * once what was assumed. ChartInfoFrom gathers parameters, head lines and section sizes into one
 * record; value readers, the limit-set line format with its lookup of the set in force, the
 * protocol writer and the removal of deleted values share the same section access. OpenChart
 * loads, checks the type, rewrites the head and reports damage; ContinuationName proposes the next
 * numbered file name.
 */
#include "charts/chart_file.h"

#include "base/bounds.h"
#include "base/dates.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/os_path.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "charts/chart_exclusions.h"
#include "charts/chart_kind.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <mutex>
#include <set>
#include <system_error>

namespace zam {

using namespace chart;

namespace {
    const std::vector<std::string>& SectionLines(const TSectionFile& list, const char* section)
    {
        return list.Lines(list.FindSection(section).index);
    }

    // Line j of a section, empty past its end.
    const std::string& LineOf(const std::vector<std::string>& lines, int j)
    {
        // A static empty string lets a reference be returned for lines past the end.
        static const std::string empty;
        auto k = static_cast<std::size_t>(j);
        return k < lines.size() ? lines[k] : empty;
    }

    char FirstChar(const std::string& text) { return text.empty() ? '\0' : text[0]; }

    int Rounded(const std::string& text) { return RoundClamped(ChartNumber(text)); }

    // What [PARAMS] says, from its lines.
    int LimitStateIn(const std::vector<std::string>& params)
    {
        char c = FirstChar(LineOf(params, kParamLimitState));
        // '1' means fixed, '2' manual; anything else, an empty or missing line included, reads as
        // the pre-period state.
        return c == '1' ? kStateFixed : (c == '2' ? kStateManual : kStatePreOpen);
    }

    bool AutoRecalcIn(const std::vector<std::string>& params)
    {
        const std::string& line = LineOf(params, kParamAutoRecalc);
        // A missing or empty line counts as on, but manual limits never recalculate automatically.
        return (line.empty() || line[0] == '1') && LimitStateIn(params) != kStateManual;
    }

    int PeriodLengthIn(const std::vector<std::string>& params)
    {
        // An unreadable length reads as 0 and is lifted to 1; a length above kMaxPeriodLength is
        // cut to it.
        return ClampInt(Rounded(LineOf(params, kParamPeriodLength)), 1, kMaxPeriodLength);
    }

    int ParallelIn(const std::vector<std::string>& params, int kind)
    {
        int n = Rounded(LineOf(params, kParamParallel));
        // Range charts need at least kMinParallel measurements; other kinds may have 0.
        return IsRangeChart(kind) ? ClampInt(n, kMinParallel, kMaxParallel) : ClampInt(n, 0, kMaxParallel);
    }
}

int TLimitSet::Count() const { return RoundClamped(Value(kLimCount)); }

double ChartNumber(std::string_view text)
{
    TParsedNumber p = ParseNumber(text);
    // Unparsable and non-finite text both read as 0, so callers cannot tell them from a real 0.
    return p.Valid() && std::isfinite(p.value) ? p.value : 0.0;
}

// Field k counts from 0: for "a^b^c", k = 1 gives "b" and k = 3 gives an empty view.
std::string_view CaretField(std::string_view line, int k)
{
    for (int i = 0; i < k; ++i) {
        std::size_t p = line.find('^');
        if (p == std::string_view::npos)
            return {};
        line.remove_prefix(p + 1);
    }
    return line.substr(0, line.find('^'));
}

TLimitSet ParseLimitLine(std::string_view line)
{
    TLimitSet set;
    // The first four characters hold the start number and the fifth is a separator; fields follow
    // from the sixth, so "  16 1.5^2.0" gives start 16 and fields "1.5" and "2.0".
    std::string_view head = line.substr(0, std::min<std::size_t>(line.size(), 5));
    set.start = ParseInteger(head.substr(0, std::min<std::size_t>(head.size(), 4)));
    std::string_view rest = line.size() > 5 ? line.substr(5) : std::string_view();
    // field by field from the left; missing fields are empty
    for (int k = 0; k < kLimCount; ++k) {
        std::size_t caret = rest.find('^');
        std::string_view text = TrimView(rest.substr(0, caret));
        // Once the last caret is passed, rest is empty and the remaining fields read as empty text
        // and 0.
        rest = caret == std::string_view::npos ? std::string_view() : rest.substr(caret + 1);
        set.values[static_cast<std::size_t>(k)] = ChartNumber(text);
        set.texts[static_cast<std::size_t>(k)] = std::string(text);
    }
    return set;
}

std::string LimitLineText(int start, const std::array<std::string, kLimCount>& texts)
{
    std::string line = std::to_string(start);
    // Right-aligning to four characters plus a space matches the fixed columns ParseLimitLine
    // reads.
    if (line.size() < 4)
        line.insert(0, 4 - line.size(), ' ');
    line += ' ';
    for (int k = 0; k < kLimCount; ++k) {
        if (k > 0)
            line += '^';
        line += texts[static_cast<std::size_t>(k)];
    }
    return line;
}

std::string LimitLineText(const TLimitSet& set) { return LimitLineText(set.start, set.texts); }

int PeriodCount(int dataCount, int periodLength)
{
    // Ceiling division: 31 values with length 15 give 30 / 15 + 1 = 3 periods; a length below 1 is
    // treated as 1.
    return dataCount <= 0 ? 0 : (dataCount - 1) / MaxInt(1, periodLength) + 1;
}

int LimitStateOf(const TSectionFile& list) { return LimitStateIn(SectionLines(list, kParams)); }

bool AutoRecalcOn(const TSectionFile& list) { return AutoRecalcIn(SectionLines(list, kParams)); }

int ChartPeriodLength(const TSectionFile& list) { return PeriodLengthIn(SectionLines(list, kParams)); }

int ChartParallelCount(const TSectionFile& list, int kind)
{
    return ParallelIn(SectionLines(list, kParams), kind);
}

namespace {
    bool WholeWithin(const std::string& text, int low, int high)
    {
        TParsedNumber p = ParseNumber(text);
        return p.Valid() && p.status == 0 && p.value >= low && p.value <= high;
    }
}

std::string DamagedParamsText(const TSectionFile& list, int kind)
{
    std::string text;
    const std::vector<std::string>& params = SectionLines(list, kParams);
    std::string length = Trim(LineOf(params, kParamPeriodLength));
    // The message shows the stored text, cut to 20 characters, and the clamped value actually
    // used.
    if (!WholeWithin(length, kMinPeriodLength, kMaxPeriodLength))
        text += "Periodenlänge \"" + length.substr(0, 20) + "\" nicht in 15 - 60, ausgewertet mit "
            + std::to_string(PeriodLengthIn(params)) + ".";
    std::string parallel = Trim(LineOf(params, kParamParallel));
    // Only range charts check the parallel count; a second message joins the first after \r.
    if (IsRangeChart(kind) && !WholeWithin(parallel, kMinParallel, kMaxParallel))
        text += std::string(text.empty() ? "" : "\r") + "Anz. Mehrfachmessungen \"" + parallel.substr(0, 20)
            + "\" nicht in 2 - 10, ausgewertet mit " + std::to_string(ParallelIn(params, kind)) + ".";
    return text;
}

void ReportDamagedParams(const TSectionFile& list, const std::string& fileName)
{
    std::string text = DamagedParamsText(list, ChartKindOfFile(fileName));
    if (text.empty())
        return;
    // a chart is opened again for every page, plot and export: say it once
    static std::mutex guard;
    static std::set<std::string> told;
    {
        // The mutex guards the process-wide set; the key joins file name and text, so a different
        // damage in the same file is reported again.
        std::lock_guard<std::mutex> lock(guard);
        if (!told.insert(fileName + "\n" + text).second)
            return;
    }
    // The dialog is shown after the lock is released, so waiting for the user does not block other
    // callers.
    MessageBox(kMsgWarning, kBtnOk, "Datei " + fileName + " ist beschädigt:\r" + text);
}

TChartInfo ReadChartInfo(const TSectionFile& list, int kind)
{
    TSectionRef pre = list.FindSection(kPrePeriod);
    TSectionRef data = list.FindSection(kData);
    // Only line counts of the value sections are passed; ChartInfoFrom works from lines alone and
    // needs no file.
    return ChartInfoFrom({ .head = SectionLines(list, kHead),
                             .params = SectionLines(list, kParams),
                             .preLines = static_cast<std::size_t>(pre.count),
                             .dataLines = static_cast<std::size_t>(data.count) },
        kind);
}

TChartInfo ChartInfoFrom(const TChartInfoSource& source, int kind)
{
    TChartInfo c;
    c.kind = kind;
    const std::vector<std::string>& params = source.params;
    c.limitState = LimitStateIn(params);
    c.autoRecalc = AutoRecalcIn(params);
    c.periodLength = PeriodLengthIn(params);
    c.exclusionText = Trim(LineOf(params, kParamExclusion));
    c.exclusionPercent = ChartNumber(c.exclusionText);
    c.parallel = ParallelIn(params, kind);
    c.graphicFlags = LineOf(params, kParamGraphicFlags);
    // Capped at kMaxPrePeriod like PrePeriodValues, which reads no more lines than that.
    c.preCount = static_cast<int>(std::min<std::size_t>(source.preLines, kMaxPrePeriod));
    // The count is capped at the largest int so a huge section does not wrap on conversion.
    c.dataCount = static_cast<int>(std::min<std::size_t>(source.dataLines, std::numeric_limits<int>::max()));
    c.periods = PeriodCount(c.dataCount, c.periodLength);
    const std::vector<std::string>& head = source.head;
    c.title = LineOf(head, kHeadTitle);
    c.method = LineOf(head, kHeadMethod);
    c.parameter = LineOf(head, kHeadParameter);
    c.measured = LineOf(head, kHeadMeasured);
    c.predecessor = Trim(LineOf(head, kHeadPredecessor));
    return c;
}

namespace {
    // What read makes of each line of a section, of the first `most` lines.
    template <class Read>
    auto ReadLines(const TSectionFile& list, std::string_view section, Read read,
        std::size_t most = std::numeric_limits<std::size_t>::max())
    {
        const std::vector<std::string>& lines = list.Lines(list.FindSection(section).index);
        // The element type is whatever read returns for a line.
        std::vector<decltype(read(std::string()))> values;
        std::size_t n = std::min(lines.size(), most);
        values.reserve(n);
        for (std::size_t k = 0; k < n; ++k)
            values.push_back(read(lines[k]));
        return values;
    }
}

std::vector<double> PrePeriodValues(const TSectionFile& list)
{
    return ReadLines(
        list, kPrePeriod, [](const std::string& l) { return ChartNumber(l); },
        static_cast<std::size_t>(kMaxPrePeriod));
}

std::vector<double> DataValues(const TSectionFile& list)
{
    // Only field kDataValue of each caret-separated data line is the value.
    return ReadLines(
        list, kData, [](const std::string& l) { return ChartNumber(CaretField(l, kDataValue)); });
}

std::vector<TLimitSet> ReadLimitSets(const TSectionFile& list)
{
    return ReadLines(list, kLimits, [](const std::string& l) { return ParseLimitLine(l); });
}

void WriteLimitLine(TSectionFile& list, int j, const std::string& line)
{
    TSectionRef lim = list.AddSection(kLimits);
    // A j past the end does not pad: the line is appended at the current end.
    if (j < lim.count)
        list.SetLine(lim.index, j, line);
    else
        list.AddLine(lim.index, line);
}

// Set 0 applies from the first value whatever its start; otherwise the highest index whose start
// is at most i wins, so starts {1, 16, 31} and i = 20 give 1.
int LimitSetIndexFor(const std::vector<TLimitSet>& sets, int i)
{
    if (sets.empty())
        return -1;
    int found = 0;
    for (int j = 1; j < static_cast<int>(sets.size()); ++j)
        if (sets[static_cast<std::size_t>(j)].start <= i)
            found = j;
    return found;
}

std::vector<int> LimitSetIndices(const std::vector<TLimitSet>& sets, int count)
{
    std::vector<int> in(static_cast<std::size_t>(std::max(count, 0)), sets.empty() ? -1 : 0);
    // the last set that starts at each number, then the last one up to it
    for (int j = 1; j < static_cast<int>(sets.size()); ++j) {
        // Starts below 1 count as 1 and starts beyond count are ignored; the running maximum then
        // carries each set forward, so starts {1, 16, 31} with count 35 give 0 for 1..15, 1 for
        // 16..30 and 2 for 31..35, as LimitSetIndexFor would.
        int start = std::max(sets[static_cast<std::size_t>(j)].start, 1);
        if (start <= count)
            in[static_cast<std::size_t>(start - 1)] = std::max(in[static_cast<std::size_t>(start - 1)], j);
    }
    for (std::size_t i = 1; i < in.size(); ++i)
        in[i] = std::max(in[i], in[i - 1]);
    return in;
}

void AddProtocolEntry(TSectionFile& list, const std::string& user, const std::vector<std::string>& lines)
{
    int pr = list.AddSection(kProtocol).index;
    // Each entry starts with a line of the current date-time and the trimmed user, followed by the
    // given lines.
    list.AddLine(pr, NowText() + " : " + Trim(user));
    for (const auto& l : lines)
        list.AddLine(pr, l);
}

bool OpenChart(TSectionFile& list, const std::string& fileName, int mode)
{
    if (!list.LoadFile(fileName, mode))
        return false;
    if (!IsZamDataFile(list, fileName)) {
        // Only an edit-mode open releases the lock when the file is refused.
        if (mode == kOpenEdit)
            ReleaseLock(fileName);
        return false;
    }
    // The head is rewritten on every open, so the kind line follows the file name even when the
    // chart is only read.
    RewriteChartHead(list, fileName);
    ReportDamagedParams(list, fileName);
    return true;
}

void RewriteChartHead(TSectionFile& list, const std::string& fileName)
{
    int head = list.AddSection(kHead).index;
    // the kind line must exist; the predecessor line only when it was there
    list.PadSection(head, kHeadKind);
    // Lines beyond kHeadLineCount are dropped.
    list.CutSection(head, kHeadLineCount);
    list.SetLine(head, kHeadKind, std::to_string(ChartKindOfFile(fileName)));
}

void SetLimitStateFixed(TSectionFile& list, const std::string& user)
{
    int params = list.AddSection(kParams).index;
    // Padding makes line kParamLimitState exist; "1" is what LimitStateIn reads as fixed.
    list.PadSection(params, kParamLimitState + 1);
    list.SetLine(params, kParamLimitState, "1");
    AddProtocolEntry(list, user, { "Vorperiode abgeschlossen" });
}

std::vector<bool> RemoveDeletedValues(TSectionFile& list)
{
    TSectionRef data = list.FindSection(kData);
    std::vector<bool> deleted(static_cast<std::size_t>(data.count), false);
    if (data.index == 0)
        return deleted;
    std::vector<std::string> keep;
    std::vector<std::string> keepOrg;
    TSectionRef org = list.FindSection(kDataOrg);
    const auto& lines = list.Lines(data.index);
    const auto& orgLines = list.Lines(org.index);
    bool any = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // A data line starting with "^^" marks a deleted value.
        if (lines[k].starts_with("^^")) {
            deleted[k] = true;
            any = true;
            continue;
        }
        keep.push_back(lines[k]);
        // Original lines are kept by the same index, so both sections stay aligned as far as the
        // original one reaches.
        if (k < orgLines.size())
            keepOrg.push_back(orgLines[k]);
    }
    // Without a deletion both sections stay untouched.
    if (!any)
        return deleted;
    list.AssignSection(data.index, keep);
    if (org.index != 0)
        list.AssignSection(org.index, keepOrg);
    // Renumbering runs after the rewrite with the same flags, so exclusions follow the new running
    // numbers.
    RenumberExclusions(list, deleted);
    return deleted;
}

std::string ContinuationName(const std::string& fileName)
{
    std::string dir = DirectoryPart(fileName);
    std::string name = FileNamePart(fileName);
    std::size_t dot = name.rfind('.');
    std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    std::string prefix = LowerCase(base + "-");
    std::string lowerExt = LowerCase(ext);
    int highest = 0;
    std::error_code ec;
    // An empty directory part scans the current directory; a read error ends the scan and keeps
    // the highest number found so far.
    std::filesystem::directory_iterator it(ToOsPath(dir.empty() ? std::string(".") : dir), ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::string other = LowerCase(FromOsPath(it->path().filename()));
        if (other.size() < prefix.size() + lowerExt.size() || !other.starts_with(prefix)
            || !other.ends_with(lowerExt))
            continue;
        std::string middle = other.substr(prefix.size(), other.size() - prefix.size() - lowerExt.size());
        TParsedNumber number = ParseNumber(middle);
        // The middle part is capped at 1E6 before rounding; a part that does not parse counts as
        // 0.
        int value = number.Valid() ? RoundClamped(MinReal(number.value, 1E6)) : 0;
        highest = MaxInt(highest, value);
    }
    std::string proposal = base + "-";
    // With chart-001.zam and chart-007.zam present, "chart.zam" gives chart-008.zam; from 999 on
    // no number is appended.
    if (highest < 999) {
        std::string digits = std::to_string(highest + 1);
        proposal += std::string(3 - digits.size(), '0') + digits;
    }
    return JoinPath(dir, proposal + ext);
}

}
