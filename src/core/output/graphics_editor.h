#pragma once

#include "output/picture.h"

#include <array>
#include <string>
#include <vector>

namespace zam {

// One edited layout kept for the rest of the program run: the picture's head
// (texts, axes, legend, frame) and its style block, without the values.
struct TLayoutMemory {
    bool filled = false;
    TPic layout;
};
TLayoutMemory& LayoutMemory();

// The picture without its values.
TPic LayoutOf(const TPic& pic);
// Whether the editable parts of two pictures are equal.
bool SameHead(const TPic& a, const TPic& b);
// A stored layout fits a picture of the same diagram type whose axes are of
// the same kind (automatic or individual ticks); x/y diagrams also need the
// same series mode.
bool LayoutCompatible(const TPic& stored, const TPic& pic);

enum class TEdiPage { Titles, XAxis, YAxis, Legend, Special };

// The fields of the editor's pages as the user sees them.
struct TTitlesFields {
    std::string line1, line2;
    std::string footLeft, footRight; // memos, lines separated by "\r\n"
};
struct TTickRow {
    std::string lines; // L: label line count
    bool tick = true; // M
    bool grid = false; // G
    std::string text;
};
struct TAxisFields {
    std::string caption;
    std::string offset;
    int captionPosition = 0;
    bool automatic = true;
    int boundsEditable = 0; // 0 both, 1 only the upper, 2 none
    std::string from, to, intervals, decimals, step;
    bool grid = false, vertical = false;
    bool labelRangeShown = false;
    std::string labelFrom, labelTo;
    bool specialsOffered = false;
    std::array<std::string, 7> specials;
    std::vector<TTickRow> ticks;
    // "Skalenverschiebung nach rechts": the x axis's own tick list only; it
    // is the axis's grid byte (labels half an interval to the right).
    bool shiftOffered = false;
    bool shiftRight = false;
};
struct TLegendFields {
    int placement = 1; // 1..9
    std::string caption;
    std::vector<std::string> entries;
};
struct TSpecialFields {
    bool automatic = true;
    std::string left, bottom, right, top;
};

// The graphics editor (TEdiGraf) on the picture on display.
class TEdiGrafModel {
public:
    static const std::vector<std::string>& LegendPlacements();
    static std::string PageCaption(TEdiPage page);

    // memory null: the layout memory is not offered.
    TEdiGrafModel(TPic& picture, TLayoutMemory* memory);

    const std::vector<TEdiPage>& Pages() const { return pages_; }
    TEdiPage Page() const { return pages_[static_cast<std::size_t>(page_)]; }
    int PageIndex() const { return page_; }
    bool MemoryOffered() const { return memory_ != nullptr; }
    bool MemoryUsable() const { return usable_; }
    const TPic& Edited() const { return edited_; }
    TGraphicsBlock& EditedStyle() { return edited_.style; }

    // The fields of the page on display.
    TTitlesFields titles;
    TAxisFields axis;
    TLegendFields legend;
    TSpecialFields special;

    // Applies the page on display; false (with the message) keeps it.
    bool Apply();
    bool ChangePage(int index);
    // The page on display from the stored layout or from the picture as it is.
    void ShowFromMemory();
    void ShowCurrentEntries();
    // "Layout sichern": the page on display is applied (false when it cannot
    // be), then the edited copy becomes the stored layout.
    bool SaveLayout();
    // "Layout aus Sp.": 0 the head, 1 the style block, 2 both.
    void TakeFromMemory(int choice);
    // The page on display again from the edited copy (after "Allgemein").
    void Reshow() { Show(edited_); }
    // OK: false when the page cannot be applied; otherwise the picture takes
    // the edited copy when something differs, and changed says so.
    bool Accept(bool& changed);

private:
    void Show(const TPic& from);
    bool ApplyTitles();
    bool ApplyAxis(bool xAxis);
    bool ApplyLegend();
    bool ApplySpecial();
    TPic& picture_;
    TLayoutMemory* memory_;
    TPic current_;
    TPic edited_;
    TPic stored_;
    bool usable_ = false;
    std::vector<TEdiPage> pages_;
    int page_ = 0;
};

// The offset code from the "Achse abgesetzt um" entry and the old code.
int AxisOffsetCode(const std::string& entry, int oldCode);
std::string AxisOffsetText(int code);

}
