#pragma once

#include <map>
#include <string>
#include <string_view>

namespace zam {

// The named line numbers of one file layout, as the layout headers name
// them ("kal::resnum::kLinXNG"; the chart enums by their bare names).
struct TLayoutNames {
    std::string ns; // the procedure's namespace ("kal"), empty for charts
    std::map<std::string, int, std::less<>> lines;
};

// The layout of the files with this extension (".klb"); empty names when
// the extension has none.
const TLayoutNames& LayoutNamesOf(std::string_view extension);

}
