#pragma once

#include <string>
#include <vector>

namespace zam {

class TResultPages;
class TExchangeTable;

// All visible result pages into an export table, one below the other: the
// titles, the information lines, then the lines of a text page split at
// their field breaks or the cells of a grid page; an empty row between the
// pages. Markup does not reach the cells.
void ExportPages(const TResultPages& pages, TExchangeTable& table);

// A table text as its fields, trimmed and without markup: 172 drops itself
// and the next character, 247 separates the fields, and so does a field
// width that starts a new field within the text.
std::vector<std::string> TableTextFields(const std::string& text);

}
