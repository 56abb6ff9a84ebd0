/*
 * Graphics editor model that edits a copy of a picture's layout, meaning the picture without its
 * series, groups and bars. The constructor keeps the layout at opening in current_ and a working
 * copy in edited_, and picks the visible pages. It then fills the page fields through Show. Apply
 * writes the fields of the page on display back into edited_, and ChangePage calls Apply before
 * showing another page. Accept applies once more and copies edited_ into the picture, taking the
 * values back from the picture itself. One process-wide layout memory holds a saved layout that
 * later editors can show or take over when it is compatible.
 */
#include "output/graphics_editor.h"

#include "base/number_text.h"
#include "base/text_utils.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <cmath>

namespace zam {

// A function-local static, so every caller shares one instance for the whole program run; it is
// created on the first call.
TLayoutMemory& LayoutMemory()
{
    static TLayoutMemory memory;
    return memory;
}

// Every other member is kept, including the style block. Only the value containers are emptied.
TPic LayoutOf(const TPic& pic)
{
    TPic l = pic;
    l.series.clear();
    l.groups.clear();
    l.bars.clear();
    return l;
}

namespace {
    // The four-iterator std::equal returns false when the lengths differ. Ticks match only when
    // all six fields are equal.
    bool SameTicks(const std::vector<TCustomTick>& a, const std::vector<TCustomTick>& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
            return x.value == y.value && x.tick == y.tick && x.label == y.label && x.grid == y.grid
                && x.lines == y.lines && x.text == y.text;
        });
    }

    bool SameAxis(const TAxisDesc& a, const TAxisDesc& b)
    {
        return a.labelOffset == b.labelOffset && a.intervals == b.intervals && a.autoLabel == b.autoLabel
            && a.decimals == b.decimals && a.grid == b.grid && a.caption == b.caption
            && a.captionPosition == b.captionPosition && a.specialValues == b.specialValues
            && a.verticalLabels == b.verticalLabels && a.labelMin == b.labelMin && a.labelMax == b.labelMax
            && SameTicks(a.ticks, b.ticks);
    }

    // Lines of a memo, at most six, trailing blanks removed, cut to the field.
    std::vector<std::string> MemoLines(const std::string& memo, std::size_t length)
    {
        // Carriage returns are skipped and each newline closes a line, so empty lines in the
        // middle are kept. Lines after the sixth are dropped. For example, "a \r\nb" gives "a",
        // "b" and four empty strings.
        std::vector<std::string> lines;
        std::string line;
        auto push = [&] {
            if (lines.size() < 6)
                lines.push_back(TrimRight(line).substr(0, length));
            line.clear();
        };
        for (std::size_t i = 0; i < memo.size(); ++i) {
            if (memo[i] == '\r')
                continue;
            if (memo[i] == '\n')
                push();
            else
                line += memo[i];
        }
        if (!line.empty())
            push();
        // At most six lines were pushed, so this only pads the vector with empty strings up to
        // exactly six.
        lines.resize(6);
        return lines;
    }

    // Trailing empty lines are dropped and inner ones kept. For example, {"a", "", "b", "", ""}
    // gives "a\r\n\r\nb".
    std::string JoinLines(const std::vector<std::string>& lines)
    {
        std::size_t n = lines.size();
        while (n > 0 && lines[n - 1].empty())
            --n;
        std::string memo;
        for (std::size_t i = 0; i < n; ++i)
            memo += (i > 0 ? "\r\n" : "") + lines[i];
        return memo;
    }

    bool WholeNumber(const std::string& text, int& out)
    {
        TParsedNumber p = ParseNumber(text);
        // Fractions and magnitudes above one million are rejected, which keeps the int cast below
        // in range. "12" gives 12; "2.5" fails.
        if (!p.Valid() || std::floor(p.value) != p.value || std::fabs(p.value) > 1e6)
            return false;
        out = static_cast<int>(p.value);
        return true;
    }

    // A number in a whole-number field that lies in the range.
    void TakeWhole(const std::string& text, int lo, int hi, int& field)
    {
        int v = 0;
        // An entry that is not a whole number, or lies outside [lo, hi], leaves the field at its
        // old value.
        if (WholeNumber(text, v) && v >= lo && v <= hi)
            field = v;
    }

    bool HasLegend(const TPic& pic) { return pic.legend != 0 || !pic.legendEntries.empty(); }

    // An axis whose label offset is exactly 3, or above 98, gets no editor page.
    bool AxisPageShown(const TAxisDesc& a) { return a.labelOffset != 3 && a.labelOffset <= 98; }
}

// The style block is not part of the head; Accept compares it separately.
bool SameHead(const TPic& a, const TPic& b)
{
    return a.diagramType == b.diagramType && a.seriesMode == b.seriesMode && a.xMin == b.xMin
        && a.xMax == b.xMax && a.yMin == b.yMin && a.yMax == b.yMax && SameAxis(a.xAxis, b.xAxis)
        && SameAxis(a.yAxis, b.yAxis) && a.title1 == b.title1 && a.title2 == b.title2 && a.frame == b.frame
        && a.legend == b.legend && a.legendCaption == b.legendCaption && a.legendEntries == b.legendEntries
        && a.footers == b.footers;
}

bool LayoutCompatible(const TPic& stored, const TPic& pic)
{
    auto automatic = [](const TAxisDesc& a) { return a.autoLabel > 0; };
    if (stored.diagramType != pic.diagramType || automatic(stored.xAxis) != automatic(pic.xAxis)
        || automatic(stored.yAxis) != automatic(pic.yAxis))
        return false;
    // Only diagram type 1 also compares the series mode. Whether an axis is automatic is decided
    // by autoLabel > 0.
    return stored.diagramType != 1 || stored.seriesMode == pic.seriesMode;
}

int AxisOffsetCode(const std::string& entry, int oldCode)
{
    // An offset below 2, or an entry that is not a whole number, counts as 0, and the offset is
    // capped at 30. The code keeps the old code's remainder modulo 3. For example, entry "5" with
    // old code 7 gives 5 * 3 + 1 = 16. The double modulo keeps the remainder in 0..2 even for a
    // negative old code: -1 yields 2.
    int n = 0;
    if (!WholeNumber(entry, n) || n < 2)
        n = 0;
    n = std::min(n, 30);
    return n * 3 + ((oldCode % 3) + 3) % 3;
}

// Inverse of AxisOffsetCode. Codes below 4 show 0, and others show code / 3 clamped to 2..30, so
// 16 shows "5".
std::string AxisOffsetText(int code) { return std::to_string(code >= 4 ? std::clamp(code / 3, 2, 30) : 0); }

const std::vector<std::string>& TEdiGrafModel::LegendPlacements()
{
    // Nine entries, the same count as the 1..9 range that the legend placement is clamped to.
    static const std::vector<std::string> items = { "außen, unten quer", "außen, rechts daneben",
        "innen, rechts oben", "innen, rechts unten", "innen, links unten", "innen, links oben",
        "innen, Mitte oben", "innen, Mitte unten", "verborgen" };
    return items;
}

std::string TEdiGrafModel::PageCaption(TEdiPage page)
{
    switch (page) {
    case TEdiPage::Titles:
        return "Überschrift / Fußzeilen";
    case TEdiPage::XAxis:
        return "x-Achse";
    case TEdiPage::YAxis:
        return "y-Achse";
    case TEdiPage::Legend:
        return "Legende";
    default:
        return "Spezial";
    }
}

// stored_ is read only from a filled memory. It is offered only when LayoutCompatible accepts it
// for this picture.
TEdiGrafModel::TEdiGrafModel(TPic& picture, TLayoutMemory* memory)
    : picture_(picture)
    , memory_(memory)
    , current_(LayoutOf(picture))
    , edited_(current_)
{
    if (memory_ != nullptr && memory_->filled) {
        stored_ = memory_->layout;
        usable_ = LayoutCompatible(stored_, current_);
    }
    // Titles and Special are always present; the axis pages and the legend page depend on the
    // picture.
    pages_.push_back(TEdiPage::Titles);
    if (AxisPageShown(current_.xAxis))
        pages_.push_back(TEdiPage::XAxis);
    if (AxisPageShown(current_.yAxis))
        pages_.push_back(TEdiPage::YAxis);
    if (HasLegend(current_))
        pages_.push_back(TEdiPage::Legend);
    pages_.push_back(TEdiPage::Special);
    // page_ starts at 0, so the Titles page is filled first.
    Show(edited_);
}

// Only the field struct of the page on display is filled. The structs of the other pages keep
// whatever they held before.
void TEdiGrafModel::Show(const TPic& from)
{
    switch (Page()) {
    case TEdiPage::Titles: {
        titles.line1 = from.title1;
        titles.line2 = from.title2;
        std::vector<std::string> left, right;
        for (const auto& [l, r] : from.footers) {
            left.push_back(l);
            right.push_back(r);
        }
        titles.footLeft = JoinLines(left);
        titles.footRight = JoinLines(right);
        break;
    }
    case TEdiPage::XAxis:
    case TEdiPage::YAxis: {
        bool x = Page() == TEdiPage::XAxis;
        const TAxisDesc& a = x ? from.xAxis : from.yAxis;
        double lo = x ? from.xMin : from.yMin, hi = x ? from.xMax : from.yMax;
        // Resetting the struct is needed because ticks is appended to below. Without it, switching
        // between the x and y pages would pile up rows.
        axis = TAxisFields();
        axis.caption = a.caption;
        axis.offset = AxisOffsetText(a.labelOffset);
        axis.captionPosition = a.captionPosition;
        axis.automatic = a.autoLabel > 0;
        // The remainder of the offset code selects which bounds are editable. For example, code 16
        // gives 1, so only the upper bound is editable.
        axis.boundsEditable = ((a.labelOffset % 3) + 3) % 3;
        // The bounds and the label range use the same format, which is derived from the axis's
        // decimals.
        axis.from = FormatFixed(-(a.decimals + 2), lo);
        axis.to = FormatFixed(-(a.decimals + 2), hi);
        axis.intervals = std::to_string(a.intervals);
        axis.decimals = std::to_string(a.decimals);
        axis.step = std::to_string(a.autoLabel);
        axis.grid = a.grid;
        axis.vertical = a.verticalLabels;
        // no label range is kept as a maximum below the minimum
        axis.labelRangeShown = a.labelMin < a.labelMax;
        if (axis.labelRangeShown) {
            axis.labelFrom = FormatFixed(-(a.decimals + 2), a.labelMin);
            axis.labelTo = FormatFixed(-(a.decimals + 2), a.labelMax);
        }
        // Special values are only offered on a y axis with automatic labels whose flag is set. At
        // most seven are offered, matching the fixed array.
        axis.specialsOffered = !x && a.specialValues && axis.automatic;
        if (axis.specialsOffered) {
            for (std::size_t k = 0; k < a.ticks.size() && k < 7; ++k)
                axis.specials[k] = a.ticks[k].text;
        }
        axis.shiftOffered = x && !axis.automatic;
        axis.shiftRight = axis.shiftOffered && a.grid;
        if (!axis.automatic) {
            for (const TCustomTick& t : a.ticks)
                axis.ticks.push_back({ std::to_string(std::clamp(t.lines, 1, 3)), t.tick, t.grid, t.text });
        }
        break;
    }
    case TEdiPage::Legend:
        // A stored placement of 0 is shown as 1.
        legend.placement = std::clamp(from.legend, 1, 9);
        legend.caption = from.legendCaption;
        legend.entries = from.legendEntries;
        break;
    case TEdiPage::Special: {
        const TFrameBox& f = from.frame;
        special.automatic = f.Automatic();
        // Left and right both zero count as an unset box, and the default box is shown instead.
        // left is shown as its absolute value because ApplySpecial keeps an individual box with
        // left negated while automatic is checked.
        bool known = !(f.left == 0 && f.right == 0);
        const TFrameBox& shown = known ? f : kDefaultFrameBox;
        special.left = std::to_string(std::abs(shown.left));
        special.bottom = std::to_string(shown.bottom);
        special.right = std::to_string(shown.right);
        special.top = std::to_string(shown.top);
        break;
    }
    }
}

// Always succeeds: titles are cut to field length, and each of the six footer rows takes the
// matching left and right memo line.
bool TEdiGrafModel::ApplyTitles()
{
    edited_.title1 = titles.line1.substr(0, picfield::kTitle);
    edited_.title2 = titles.line2.substr(0, picfield::kTitle);
    auto left = MemoLines(titles.footLeft, picfield::kFooterLeft);
    auto right = MemoLines(titles.footRight, picfield::kFooterRight);
    for (std::size_t i = 0; i < 6; ++i)
        edited_.footers[i] = { left[i], right[i] };
    return true;
}

bool TEdiGrafModel::ApplyAxis(bool x)
{
    TAxisDesc& a = x ? edited_.xAxis : edited_.yAxis;
    double& lo = x ? edited_.xMin : edited_.yMin;
    double& hi = x ? edited_.xMax : edited_.yMax;
    // All special rows are validated before any axis field is touched. A non-numeric row therefore
    // aborts with the axis unchanged.
    std::vector<TCustomTick> specials;
    if (axis.specialsOffered) {
        for (std::size_t k = 0; k < axis.specials.size(); ++k) {
            std::string row = Trim(axis.specials[k]);
            if (row.empty())
                continue;
            TParsedNumber p = ParseNumber(row);
            if (!p.Valid()) {
                ShowError("Nichtnumerischer Eintrag in Zeile " + std::to_string(k + 1));
                return false;
            }
            specials.push_back({ p.value, true, true, false, 0, row.substr(0, picfield::kTickText) });
        }
    }
    a.caption = TrimRight(axis.caption).substr(0, picfield::kAxisCaption);
    a.labelOffset = AxisOffsetCode(axis.offset, a.labelOffset);
    // Any non-zero caption position is stored as 1.
    a.captionPosition = axis.captionPosition != 0 ? 1 : 0;
    if (axis.automatic) {
        TParsedNumber from = ParseNumber(axis.from), to = ParseNumber(axis.to);
        double newLo = lo, newHi = hi;
        // With boundsEditable 0 both entries count, with 1 only the upper, and with 2 neither; an
        // unparsable entry keeps the old bound. For example, from "10" and to "2" are swapped to
        // 2..10.
        if (axis.boundsEditable == 0 && from.Valid())
            newLo = from.value;
        if (axis.boundsEditable <= 1 && to.Valid())
            newHi = to.value;
        if (newHi < newLo)
            std::swap(newLo, newHi);
        // equal bounds leave no axis: the old range stays
        if (newHi > newLo && std::isfinite(newLo) && std::isfinite(newHi)) {
            lo = newLo;
            hi = newHi;
        }
        // Intervals must be in 1..100, decimals in 0..9, and the label step in 1..10. Anything
        // else keeps the stored value.
        TakeWhole(axis.intervals, 1, 100, a.intervals);
        TakeWhole(axis.decimals, 0, 9, a.decimals);
        TakeWhole(axis.step, 1, 10, a.autoLabel);
        a.grid = axis.grid;
        a.verticalLabels = axis.vertical;
        if (axis.labelRangeShown) {
            auto bound = [](const std::string& text, double& field) {
                // A blank entry clears the bound to 0, while an unparsable one keeps the old
                // bound.
                if (Trim(text).empty()) {
                    field = 0;
                    return;
                }
                TParsedNumber p = ParseNumber(text);
                if (p.Valid())
                    field = p.value;
            };
            bound(axis.labelFrom, a.labelMin);
            bound(axis.labelTo, a.labelMax);
            // An empty or inverted range is stored as 0 / -1, which Show reads as no label range.
            // For example, from "5" with to blank gives max 0 <= 5, so the range is cleared.
            if (a.labelMax <= a.labelMin) {
                a.labelMin = 0;
                a.labelMax = -1;
            }
        }
        // The ticks are replaced only when specials were offered, and all-blank rows give an empty
        // list.
        if (axis.specialsOffered)
            a.ticks = specials;
        return true;
    }
    // On the individual-ticks branch only rows present in both lists are copied, so the number of
    // ticks never changes here.
    std::size_t n = std::min(axis.ticks.size(), a.ticks.size());
    for (std::size_t i = 0; i < n; ++i) {
        const TTickRow& r = axis.ticks[i];
        TCustomTick& t = a.ticks[i];
        std::string l = Trim(r.lines);
        // Only a single digit is taken, capped at 3. "7" gives 3 and "0" gives 0; "12" or blank
        // keeps the old count.
        t.lines = l.size() == 1 && l[0] >= '0' && l[0] <= '9' ? std::min(l[0] - '0', 3) : t.lines;
        t.tick = r.tick;
        t.grid = r.grid;
        t.text = Trim(r.text).substr(0, picfield::kTickText);
    }
    if (x)
        a.verticalLabels = axis.vertical;
    if (x && axis.shiftOffered)
        a.grid = axis.shiftRight;
    // The interval count follows the tick count: five ticks give four intervals, and no ticks give
    // 0.
    a.intervals = std::max(static_cast<int>(a.ticks.size()) - 1, 0);
    return true;
}

bool TEdiGrafModel::ApplyLegend()
{
    edited_.legend = std::clamp(legend.placement, 1, 9);
    edited_.legendCaption = TrimRight(legend.caption).substr(0, picfield::kLegendEntry);
    // Entries are updated pairwise up to the shorter list, so no legend entry is added or removed.
    for (std::size_t i = 0; i < edited_.legendEntries.size() && i < legend.entries.size(); ++i)
        edited_.legendEntries[i] = TrimRight(legend.entries[i]).substr(0, picfield::kLegendEntry);
    return true;
}

bool TEdiGrafModel::ApplySpecial()
{
    int l = 0, b = 0, r = 0, t = 0;
    // All four entries must be whole numbers and FrameBoxValid must accept the box.
    bool valid = WholeNumber(special.left, l) && WholeNumber(special.bottom, b)
        && WholeNumber(special.right, r) && WholeNumber(special.top, t) && FrameBoxValid(l, b, r, t);
    if (special.automatic) {
        // an automatic box stays as it was; an individual one is kept for
        // later, negated, so that unchecking the box brings it back
        if (!edited_.frame.Automatic()) {
            // Invalid entries do not raise an error while automatic is checked; the default box is
            // kept instead.
            TFrameBox box = valid ? TFrameBox { l, b, r, t } : kDefaultFrameBox;
            edited_.frame = { -box.left, box.bottom, box.right, box.top };
        }
        return true;
    }
    if (!valid) {
        ShowError("Fehlerhafte Bildgrößenangabe");
        return false;
    }
    edited_.frame = { l, b, r, t };
    return true;
}

bool TEdiGrafModel::Apply()
{
    switch (Page()) {
    case TEdiPage::Titles:
        return ApplyTitles();
    case TEdiPage::XAxis:
        return ApplyAxis(true);
    case TEdiPage::YAxis:
        return ApplyAxis(false);
    case TEdiPage::Legend:
        return ApplyLegend();
    default:
        return ApplySpecial();
    }
}

bool TEdiGrafModel::ChangePage(int index)
{
    // Out-of-range indices return false. Asking for the current page returns true without
    // applying.
    if (index < 0 || index >= static_cast<int>(pages_.size()) || index == page_)
        return index == page_;
    // When Apply fails, the page and its fields stay as they are.
    if (!Apply())
        return false;
    page_ = index;
    Show(edited_);
    return true;
}

void TEdiGrafModel::ShowFromMemory()
{
    // Only the fields change; edited_ takes the stored values at the next Apply.
    if (usable_)
        Show(stored_);
}

// Shows the values the picture had when the editor opened, not the edited copy.
void TEdiGrafModel::ShowCurrentEntries() { Show(current_); }

// The memory is shared through the pointer, so editors opened later find it filled and check it
// with LayoutCompatible.
bool TEdiGrafModel::SaveLayout()
{
    if (memory_ == nullptr || !Apply())
        return false;
    stored_ = LayoutOf(edited_);
    memory_->layout = stored_;
    memory_->filled = true;
    usable_ = true;
    return true;
}

void TEdiGrafModel::TakeFromMemory(int choice)
{
    // Nothing happens without a usable stored layout or with a choice outside 0..2.
    if (!usable_ || choice < 0 || choice > 2)
        return;
    // For choice 2 both branches run: the whole stored layout is copied, then the stored style
    // replaces the kept one.
    if (choice != 1) {
        TGraphicsBlock style = edited_.style;
        edited_ = stored_;
        edited_.style = style;
    }
    if (choice != 0)
        edited_.style = stored_.style;
    Show(edited_);
}

bool TEdiGrafModel::Accept(bool& changed)
{
    changed = false;
    if (!Apply())
        return false;
    // When nothing differs the picture is left untouched and changed stays false.
    if (SameHead(edited_, current_) && edited_.style == current_.style)
        return true;
    // edited_ carries no values, so series, groups and bars are taken from the picture before it
    // is overwritten.
    TPic result = edited_;
    result.series = picture_.series;
    result.groups = picture_.groups;
    result.bars = picture_.bars;
    picture_ = result;
    changed = true;
    return true;
}

}
