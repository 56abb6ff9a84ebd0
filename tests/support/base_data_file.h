#pragma once

#include "base/section_file.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zam::test {

using TBaseDataSections = std::vector<std::pair<std::string, std::vector<std::string>>>;

// A base data file with the given sections (name, lines).
inline void WriteBaseData(const std::string& file, const TBaseDataSections& sections)
{
    TSectionFile s;
    s.SetTitle("ZAM-Basisdaten");
    for (const auto& [name, lines] : sections) {
        int i = s.AddSection(name).index;
        for (const auto& l : lines)
            s.AddLine(i, l);
    }
    ASSERT_TRUE(s.SaveFile(file, kOpenShared));
}

}
