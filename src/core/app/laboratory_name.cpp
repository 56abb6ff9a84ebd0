#include "app/laboratory_name.h"

#include "app/base_data.h"
#include "app/base_data_edit.h"
#include "base/section_file.h"
#include "base/text_utils.h"

namespace zam {

namespace {
    constexpr const char* kSection = "[LABORNAME]";
}

std::string LaboratoryName()
{
    std::vector<std::string> lines = BaseData().SectionLines(kSection);
    return lines.empty() ? std::string() : Trim(lines.front());
}

bool SetLaboratoryName(const std::string& name)
{
    std::string text = Trim(name);
    return EditBaseData([&](TSectionFile& list) {
        TSectionRef ref = list.AddSection(kSection);
        if (ref.index == 0)
            return false;
        if (list.GetLine(ref.index, 0) == text && list.LineCount(ref.index) == 1)
            return false;
        list.ClearSection(ref.index);
        list.AddLine(ref.index, text);
        return true;
    });
}

}
