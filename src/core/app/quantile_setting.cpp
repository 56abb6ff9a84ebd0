#include "app/quantile_setting.h"

#include "app/base_data.h"
#include "app/base_data_edit.h"
#include "base/section_file.h"
#include "base/text_utils.h"

#include <string>
#include <vector>

namespace zam {

namespace {
    constexpr const char* kSection = "[QUANTILE]";
    constexpr const char* kExact = "EXAKT";

    TQuantileMode ModeOf(const std::vector<std::string>& lines)
    {
        return !lines.empty() && Trim(lines.front()) == kExact ? TQuantileMode::kExact
                                                               : TQuantileMode::kApproximate;
    }
}

TQuantileMode QuantileModeIn(const TSectionFile& list)
{
    TSectionRef ref = list.FindSection(kSection);
    return ref.index == 0 ? TQuantileMode::kApproximate : ModeOf(list.Lines(ref.index));
}

bool WriteQuantileMode(TSectionFile& list, TQuantileMode mode)
{
    TSectionRef ref = list.FindSection(kSection);
    if (mode == TQuantileMode::kApproximate) {
        if (ref.index == 0)
            return false;
        list.DeleteSection(ref.index);
        return true;
    }
    if (ref.index != 0 && list.LineCount(ref.index) == 1 && list.GetLine(ref.index, 0) == kExact)
        return false;
    ref = list.AddSection(kSection);
    if (ref.index == 0)
        return false;
    list.ClearSection(ref.index);
    list.AddLine(ref.index, kExact);
    return true;
}

TQuantileMode LaboratoryQuantileMode() { return ModeOf(BaseData().SectionLines(kSection)); }

bool SetLaboratoryQuantileMode(TQuantileMode mode)
{
    return EditBaseData([&](TSectionFile& list) { return WriteQuantileMode(list, mode); });
}

}
