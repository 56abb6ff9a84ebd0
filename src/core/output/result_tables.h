#pragma once

#include "app/result_buttons.h"
#include "output/result_page.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zam {

class TTableDisplay;

// The one manager of the result pages of the last command.
class TResultPages {
public:
    int CommandCode = 0;
    int Current = 0;
    int FirstPage = 0;
    int HelpDefault = 0;

    void ClearPages();
    void SelectTable(int index);
    void SetTableHead(const TTabHead& head);
    void StartTable(int index, const TTabHead& head);
    void AddTableLine(std::string text);
    void PutCell(int row, int col, std::string_view text);
    void PutBlock(int row1, int row2, int col1, int col2, std::string_view upper, std::string_view lower);
    void AddTable(int index, const TTabHead& head, const std::vector<std::string>& lines);
    // Hands table index to a display; false when there is no such table.
    bool ShowTable(int index, TTableDisplay& target) const;

    // Tables and directory entries are addressed 1..26.
    const TSTab* Table(int index) const;
    // Changes every page on display alike (a notice, lines of their own),
    // the page in view kept.
    void ChangeEveryPage(const std::function<void(TSTab&)>& change);
    const std::string& PageEntry(int index) const;
    void SetPageEntry(int index, std::string_view entry); // at most 80 characters
    void SetPageEntry(int index, const TPageEntry& entry);
    const TResultButtons& Buttons() const { return buttons_; }
    void SetButtons(const TResultButtons& buttons) { buttons_ = buttons; }

    // Pages shown: the entries up to the first empty one.
    int VisiblePageCount() const;
    // The help context of a page: its entry's, or CommandCode * 10 (100000
    // when that is not positive).
    int HelpContextOf(int index) const;

private:
    TSTab* CurrentTable();
    std::array<std::unique_ptr<TSTab>, kMaxTables> tables_;
    std::array<std::string, kMaxTables> pages_;
    TResultButtons buttons_;
};

// The program's single instance.
TResultPages& ShownPages();

}
