#pragma once

#include "overview/overview.h"

#include <string>

namespace zam {

struct TOverviewRequest {
    std::string folder;
    bool recursive = false; // the subfolders too (hidden ones and links to folders left out)
    int overdueDays = kDefaultOverdueDays;
};

// Every control chart and evaluation file of the folder, read and judged;
// a file that cannot be read is named with the reason and the others are
// still listed. Made now, by this version of the program.
TOverview CollectOverview(const TOverviewRequest& request);

}
