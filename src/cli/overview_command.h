#pragma once

#include <string>

namespace zam {

struct TCliContext;

// `report FOLDER --html PAGE.html [--recursive] [--overdue-days N]`: the
// overview of the folder's charts and evaluations as one web page.
int OverviewPageCommand(TCliContext& c, const std::string& folder);

// Whether the options of the web page are given (the text report refuses them).
bool HasOverviewPageOption(const TCliContext& c);

}
