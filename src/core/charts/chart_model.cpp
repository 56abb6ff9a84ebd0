/*
 * Reads a chart's sections into a TChartModel and resolves the partner chart of a Westgard pair.
 * ReadChartModel takes the head, parameters, limit sets and the pre-period and data values. Unless
 * only values and limits are wanted, it then takes the exclusions and the rule and drift choices.
 * With WithPartner it reads the named partner through ReadChartPartner, which loads that file
 * quietly and reads it as ValuesAndLimits, so a partner never pulls in a partner of its own.
 * PartnerFor reuses the partner stored in a model when the choice still names it.
 */
#include "charts/chart_model.h"

#include "app/file_reference.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/os_path.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "charts/chart_exclusions.h"
#include "charts/chart_kind.h"
#include "charts/chart_layout.h"

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace zam {

using namespace chart;

namespace {
    // An extended range row holds fewer single values than parallel determinations.
    bool IncompleteRow(const std::vector<std::string>& orgLines, std::size_t k, int n)
    {
        // A row that has no line of single values is not counted as incomplete.
        if (k >= orgLines.size())
            return false;
        int present = 0;
        for (int f = 0; f < n; ++f) {
            // Only the first n caret fields count, and a field holding only blanks counts as
            // absent.
            if (!Trim(CaretField(orgLines[k], f)).empty())
                ++present;
        }
        return present < n;
    }

    // Where a line holds its value: a pre-period line is the value, a data
    // line has it in its first caret field.
    enum class TValueText { WholeLine, FirstField };

    // The first `most` values of a section and of its single values (orgLines), in one pass.
    TChartValues ReadValues(const std::vector<std::string>& lines, const std::vector<std::string>& orgLines,
        TValueText text, std::size_t most, int parallel)
    {
        bool wholeLine = text == TValueText::WholeLine;
        std::size_t n = std::min(lines.size(), most);
        TChartValues v;
        v.numbers.reserve(n);
        v.ruleNumbers.reserve(n);
        v.missing.reserve(n);
        v.texts.reserve(n);
        for (std::size_t k = 0; k < n; ++k) {
            std::string_view field = CaretField(lines[k], kDataValue);
            TParsedNumber p = ParseNumber(field);
            bool present = p.Valid() && std::isfinite(p.value);
            // ruleNumbers takes the parsed value even when it is not present; `missing` tells the
            // rule packs to pass over it.
            v.ruleNumbers.push_back(p.value);
            // A pre-period line goes through ChartNumber as a whole, while an unreadable data
            // value becomes 0.
            v.numbers.push_back(wholeLine ? ChartNumber(lines[k]) : (present ? p.value : 0.0));
            // With n = 3, a row whose single values are 4.1, empty and 4.3 is marked missing even
            // though its value parsed.
            if (parallel > 0 && IncompleteRow(orgLines, k, parallel))
                present = false;
            v.missing.push_back(present ? 0 : 1);
            v.texts.emplace_back(wholeLine ? std::string_view(lines[k]) : field);
        }
        return v;
    }

    std::vector<std::string> DateTimes(const std::vector<std::string>& dataLines)
    {
        std::vector<std::string> times;
        times.reserve(dataLines.size());
        for (const std::string& l : dataLines)
            times.emplace_back(CaretField(l, kDataDate));
        return times;
    }

    bool NamesPartner(const std::string& fileName, const TRuleChoice& choice)
    {
        // Case is ignored, and through FileNamePart so is the rest of the path, so a chart that
        // names itself has no partner.
        return choice.pack == TRulePack::kWestgard && !choice.partner.empty()
            && LowerCase(choice.partner) != LowerCase(FileNamePart(fileName));
    }
}

TChartModel ReadChartModel(
    const TSectionFile& list, const std::string& fileName, int kind, TChartReading reading)
{
    TChartModel m;
    m.fileName = fileName;
    // each section is looked up once
    auto lines = [&list](const char* section) -> const std::vector<std::string>& {
        return list.Lines(list.FindSection(section).index);
    };
    static const std::vector<std::string> kNoLines;
    // For ValuesAndLimits the head section is not read, and the function returns before
    // exclusions, choices and partner.
    bool valuesOnly = reading == TChartReading::ValuesAndLimits;
    const std::vector<std::string>& pre = lines(kPrePeriod);
    const std::vector<std::string>& data = lines(kData);
    m.info = ChartInfoFrom({ .head = valuesOnly ? kNoLines : lines(kHead),
                               .params = lines(kParams),
                               .preLines = pre.size(),
                               .dataLines = data.size() },
        kind);
    m.sets = ReadLimitSets(list);
    // an extended range row counts only with all its single values
    int parallel = kind == kChartExtendedRange ? std::clamp(m.info.parallel, 2, 10) : 0;
    // For every other kind `parallel` is 0, so the single-value sections are not looked up and no
    // row is checked. The pre-period stops at kMaxPrePeriod lines; the data section is read to its
    // end.
    m.pre = ReadValues(
        pre, parallel > 0 ? lines(kPrePeriodOrg) : kNoLines, TValueText::WholeLine, kMaxPrePeriod, parallel);
    m.data = ReadValues(data, parallel > 0 ? lines(kDataOrg) : kNoLines, TValueText::FirstField,
        std::numeric_limits<std::size_t>::max(), parallel);
    m.dataTimes = DateTimes(data);
    if (valuesOnly)
        return m;
    m.excluded = ExcludedValues(list);
    m.rules = ReadRuleChoice(list);
    m.drift = ReadDriftChoice(list);
    // ChartAlone reads everything but the partner, so partnerRead stays NoPartner.
    if (reading == TChartReading::WithPartner) {
        TChartPartner p = ReadChartPartner(fileName, m.rules);
        m.partner = std::move(p.model);
        m.partnerRead = p.read;
    }
    return m;
}

TChartModel ReadChartModel(const TSectionFile& list, const std::string& fileName, TChartReading reading)
{
    return ReadChartModel(list, fileName, ChartKindOfFile(fileName), reading);
}

TChartPartner ReadChartPartner(const std::string& fileName, const TRuleChoice& choice)
{
    TChartPartner p;
    if (!NamesPartner(fileName, choice))
        return p;
    // The partner name is resolved relative to this chart's own file.
    TFileReference file = ResolveFileReference(choice.partner, fileName);
    if (file.outside) {
        p.read = TPartnerRead::OutsideDataFolder;
        return p;
    }
    TSectionFile list;
    // A name that is not a chart file name counts as unreadable without anything being opened.
    if (!IsChartFile(choice.partner) || !LoadChartQuietly(file.path, list)) {
        p.read = TPartnerRead::Unreadable;
        return p;
    }
    // its kind comes from its name, as when it is opened itself
    p.model = std::make_shared<const TChartModel>(ReadChartModel(
        list, choice.partner, ChartKindOfFile(choice.partner), TChartReading::ValuesAndLimits));
    p.read = TPartnerRead::Read;
    return p;
}

TChartPartner PartnerFor(const TChartModel& model, const TRuleChoice& choice)
{
    if (!NamesPartner(model.fileName, choice))
        return {};
    // A stored Unreadable or OutsideDataFolder result is reused as well. Here the partner text
    // must match exactly, while NamesPartner compares it ignoring case.
    if (model.partnerRead != TPartnerRead::NoPartner && choice.partner == model.rules.partner)
        return { model.partner, model.partnerRead };
    return ReadChartPartner(model.fileName, choice);
}

bool LoadChartQuietly(const std::string& path, TSectionFile& list)
{
    // the file layer reports what it cannot open; the callers keep silent
    int fd = ::open(ToOsPath(path).string().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st { };
    // O_NONBLOCK keeps open from waiting on a pipe. Only a regular file is handed on, and the
    // descriptor is closed before LoadFile opens the path itself.
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    // A file with at most one section is not taken as a chart data file.
    return regular && list.LoadFile(path, kOpenShared) && list.SectionCount() > 1;
}

}
