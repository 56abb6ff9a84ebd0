/*
 * Splits a table text into TTextField records. Field-break and skip-next characters are removed
 * first, and the position in the input of every kept character is recorded, so widthAt still
 * points into the text as given. Each field is read as an optional width marker plus digit, then
 * an optional alignment, rule or decimal-tab marker, then text up to the next width marker. A
 * sized field that no later width marker follows ends at its first alignment or rule marker
 * instead.
 */
#include "base/table_text_fields.h"

#include "base/table_text.h"

#include <algorithm>
#include <array>

namespace zam {

namespace {
    // Markers that cut off the text of a sized field when no further width marker follows. Each of
    // them is consumed by the switch in SplitTableText, so the remainder always starts a new
    // unsized field and the loop advances; the underline marker is not among them.
    bool EndsUnsizedField(char c)
    {
        switch (c) {
        case markup::kLeftTab:
        case markup::kRightTab:
        case markup::kCentre:
        case markup::kRight:
        case markup::kSolidLine:
        case markup::kDashedLine:
        case markup::kSpread:
            return true;
        default:
            return false;
        }
    }
}

// An empty text counts as having the margin.
bool HasTextMargin(std::string_view text)
{
    return text.empty() || (text[0] != markup::kSolidLine && text[0] != markup::kUnderline);
}

std::vector<TTextField> SplitTableText(std::string_view input)
{
    // the text without the two marks; most texts have none and are read as given
    std::string kept;
    // Filled only when something was dropped. Example: for "\xF7\xBC5ab" the kept text is
    // "\xBC5ab" with positions {1,2,3,4}, so widthAt becomes 2.
    std::vector<std::size_t> inputAt; // the position in input of each kept character
    constexpr std::array<char, 2> kDropped = { markup::kFieldBreak, markup::kSkipNext };
    bool drops
        = input.find_first_of(std::string_view(kDropped.data(), kDropped.size())) != std::string_view::npos;
    if (drops) {
        kept.reserve(input.size());
        inputAt.reserve(input.size());
        for (std::size_t i = 0; i < input.size(); ++i) {
            if (input[i] != markup::kFieldBreak && input[i] != markup::kSkipNext) {
                kept += input[i];
                inputAt.push_back(i);
            }
        }
    }
    std::string_view s = drops ? std::string_view(kept) : input;
    std::vector<TTextField> fields;
    // Room for one field per width marker, plus one for text before the first marker.
    fields.reserve(static_cast<std::size_t>(std::count(s.begin(), s.end(), markup::kFieldWidth)) + 1);
    std::size_t pos = 0;
    while (pos < s.size()) {
        TTextField f;
        bool sized = false;
        if (s[pos] == markup::kFieldWidth) {
            // A width marker at the very end leaves width 0 and widthAt npos, and pos steps past
            // the end.
            if (pos + 1 < s.size()) {
                f.width = DigitWidth(s[pos + 1]);
                f.widthAt = drops ? inputAt[pos + 1] : pos + 1;
                // A digit below '0' is clamped to width 0 and does not count as sized, but widthAt
                // is still recorded.
                sized = f.width > 0;
                if (f.width < 0)
                    f.width = 0;
            }
            pos += 2;
        }
        if (pos < s.size()) {
            switch (s[pos]) {
            case markup::kRight:
                f.align = TFieldAlign::Right;
                ++pos;
                break;
            case markup::kCentre:
                f.align = TFieldAlign::Centre;
                ++pos;
                break;
            case markup::kSpread:
                f.align = TFieldAlign::Spread;
                ++pos;
                break;
            case markup::kSolidLine:
                f.kind = TFieldKind::SolidLine;
                ++pos;
                break;
            case markup::kDashedLine:
                f.kind = TFieldKind::DashedLine;
                ++pos;
                break;
            case markup::kUnderline:
                f.kind = TFieldKind::Underline;
                ++pos;
                break;
            case markup::kLeftTab:
            case markup::kRightTab:
                f.align = s[pos] == markup::kLeftTab ? TFieldAlign::LeftTab : TFieldAlign::RightTab;
                // A decimal tab at the very end gets 0 digits.
                f.tabDigits = pos + 1 < s.size() ? DigitWidth(s[pos + 1]) : 0;
                pos += 2;
                break;
            default:
                break;
            }
        }
        // Markers that end the text still produce one field with empty text. An empty input
        // produces no fields at all.
        if (pos >= s.size()) {
            fields.push_back(std::move(f));
            break;
        }
        // When the text is followed by another width marker, pos stops on it and the next
        // iteration reads it.
        std::size_t end = s.find(markup::kFieldWidth, pos);
        if (end == std::string_view::npos) {
            end = s.size();
            if (sized) {
                for (std::size_t k = pos; k < s.size(); ++k) {
                    if (EndsUnsizedField(s[k])) {
                        end = k;
                        break;
                    }
                }
            }
        }
        f.text = std::string(s.substr(pos, end - pos));
        pos = end;
        fields.push_back(std::move(f));
    }
    return fields;
}

}
