#pragma once

namespace zam {

class TTMng;
class TXTab;

// All visible result pages into an export table, one below the other: the
// titles, the information lines, then the lines of a text page split at
// their field breaks or the cells of a grid page; an empty row between the
// pages. Markup does not reach the cells.
void ExportPages(const TTMng& pages, TXTab& table);

}
