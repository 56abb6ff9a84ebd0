#pragma once

#include "overview/overview.h"

#include <string>

namespace zam {

// The overview as one self-contained web page (UTF-8 HTML with its style,
// plots and a small script inline; no file, font or script from elsewhere,
// and it reads the same with JavaScript switched off). `linkBase` leads from
// the page to the folder of the overview (LinkBaseOf).
std::string OverviewHtml(const TOverview& overview, const std::string& linkBase);

// The address prefix from a page written as `page` to the files of
// `folder`: a relative path ("", "../daten/") where one exists, else the
// folder's file:// address. Ends with "/" unless empty.
std::string LinkBaseOf(const std::string& folder, const std::string& page);

// The word, symbol (an HTML character reference) and style class of a status.
struct TStatusLook {
    const char* word;
    const char* symbol;
    const char* cls;
};
TStatusLook StatusLook(TChartStatus status);

}
