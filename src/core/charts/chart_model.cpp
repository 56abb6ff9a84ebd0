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
        if (k >= orgLines.size())
            return false;
        int present = 0;
        for (int f = 0; f < n; ++f) {
            if (!Trim(CaretField(orgLines[k], f)).empty())
                ++present;
        }
        return present < n;
    }

    // The first `most` lines of a section and of its single values, in one pass.
    TChartValues ReadValues(const TSList& list, const char* section, const char* orgSection, bool wholeLine,
        std::size_t most, int parallel)
    {
        const std::vector<std::string>& lines = list.Lines(list.FindSection(section).index);
        const std::vector<std::string>& org
            = parallel > 0 ? list.Lines(list.FindSection(orgSection).index) : lines;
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
            v.ruleNumbers.push_back(p.value);
            v.numbers.push_back(wholeLine ? ChartNumber(lines[k]) : (present ? p.value : 0.0));
            if (parallel > 0 && IncompleteRow(org, k, parallel))
                present = false;
            v.missing.push_back(present ? 0 : 1);
            v.texts.emplace_back(wholeLine ? std::string_view(lines[k]) : field);
        }
        return v;
    }

    std::vector<std::string> DataTimesIn(const TSList& list)
    {
        const std::vector<std::string>& lines = list.Lines(list.FindSection(kData).index);
        std::vector<std::string> times;
        times.reserve(lines.size());
        for (const std::string& l : lines)
            times.emplace_back(CaretField(l, kDataDate));
        return times;
    }

    bool NamesPartner(const std::string& fileName, const TRuleChoice& choice)
    {
        return choice.pack == TRulePack::kWestgard && !choice.partner.empty()
            && LowerCase(choice.partner) != LowerCase(FileNamePart(fileName));
    }
}

TChartModel ReadChartModel(const TSList& list, const std::string& fileName, int kind, TPartnerReading partner)
{
    TChartModel m;
    m.fileName = fileName;
    m.info = ReadChartInfo(list, kind);
    m.sets = ReadLimitSets(list);
    int parallel = kind == kChartExtendedRange ? std::clamp(m.info.parallel, 2, 10) : 0;
    m.pre = ReadValues(list, kPrePeriod, kPrePeriodOrg, true, kMaxPrePeriod, parallel);
    m.data = ReadValues(list, kData, kDataOrg, false, std::numeric_limits<std::size_t>::max(), parallel);
    m.dataTimes = DataTimesIn(list);
    m.excluded = ExcludedValues(list);
    m.rules = ReadRuleChoice(list);
    m.drift = ReadDriftChoice(list);
    if (partner == TPartnerReading::WithPartner) {
        TChartPartner p = ReadChartPartner(fileName, m.rules);
        m.partner = std::move(p.model);
        m.partnerRead = p.read;
    }
    return m;
}

TChartModel ReadChartModel(const TSList& list, const std::string& fileName, TPartnerReading partner)
{
    return ReadChartModel(list, fileName, ChartKindOfFile(fileName), partner);
}

TChartPartner ReadChartPartner(const std::string& fileName, const TRuleChoice& choice)
{
    TChartPartner p;
    if (!NamesPartner(fileName, choice))
        return p;
    TFileReference file = ResolveFileReference(choice.partner, fileName);
    if (file.outside) {
        p.read = TPartnerRead::OutsideDataFolder;
        return p;
    }
    TSList list;
    if (!IsChartFile(choice.partner) || !LoadChartQuietly(file.path, list)) {
        p.read = TPartnerRead::Unreadable;
        return p;
    }
    RewriteChartHead(list, choice.partner);
    p.model = std::make_shared<const TChartModel>(
        ReadChartModel(list, choice.partner, ChartKindOfFile(choice.partner), TPartnerReading::ChartAlone));
    p.read = TPartnerRead::Read;
    return p;
}

TChartPartner PartnerFor(const TChartModel& model, const TRuleChoice& choice)
{
    if (!NamesPartner(model.fileName, choice))
        return {};
    if (model.partnerRead != TPartnerRead::NoPartner && choice.partner == model.rules.partner)
        return { model.partner, model.partnerRead };
    return ReadChartPartner(model.fileName, choice);
}

bool LoadChartQuietly(const std::string& path, TSList& list)
{
    // the file layer reports what it cannot open; the callers keep silent
    int fd = ::open(ToOsPath(path).string().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st { };
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular && list.LoadFile(path, kOpenShared) && list.SectionCount() > 1;
}

}
