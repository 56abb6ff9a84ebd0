#pragma once

#include "output/result_page.h"

#include <string>
#include <string_view>

namespace zam {

// A page never cuts what it shows. The writer of the result pages widens a
// field of a laid-out line, or the column of a grid cell, to the text put
// into it; a text that fits keeps its line and page as they were.

// The line with every sized text field at least as wide as its text.
std::string WidenFieldsToText(std::string_view line);

// The characters a grid cell's text takes (edge flags and markup left out).
int CellTextWidth(std::string_view cell);

// What line needs of the page it is appended to: its fields widened (the
// information lines of every page, the lines of kinds 'A' and 'D'), or the
// column of its cell (kind 'B', a cell closed on the right whose text holds
// a digit; a plain text keeps the width its page gave it).
void FitLineToPage(TSTab& page, std::string& line);

}
