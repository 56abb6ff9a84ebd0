/*
 * Turns a picture's style block into drawing values: colours from its palette or from the fixed
 * standard set, dash patterns, hatch brushes, fonts scaled by a line unit, and the line, fill and
 * marker bytes of each series. Most lookups clamp an index that is out of range or replace it with
 * a default, so callers can pass raw codes from the block. Fonts are the exception, since their
 * class comes from an enum.
 */
#include "output/plot_style.h"

#include <algorithm>
#include <array>

namespace zam {

TColour StandardColour(int index)
{
    // The table is read at -index - 1, so -1 picks the first entry and -16 picks the last.
    static constexpr std::array<TColour, 16> colours
        = { 0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080, 0xC0C0C0,
              0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF };
    // Any index that is not -1..-16, including every positive one, gets the first entry.
    if (index > -1 || index < -16)
        return colours[0];
    return colours[static_cast<std::size_t>(-index - 1)];
}

TColour StyleColour(const TGraphicsBlock& style, int index, bool monochrome)
{
    // The replacement with 1 happens before the monochrome test, so an out-of-range index is also
    // drawn like index 1 in black and white.
    if (index < -16 || index > 30)
        index = 1;
    if (monochrome) {
        bool black = (index >= 1 && index <= 20) || (index < 0 && index != -16);
        return black ? 0x000000 : 0xFFFFFF;
    }
    if (index < 0)
        return StandardColour(index);
    // Each palette entry takes four bytes after kColours, so index 5 is read at kColours + 20.
    // Index 0 is not rejected and reads the first slot.
    return ReadColour(style.data() + graphicsblock::kColours + static_cast<std::size_t>(index) * 4);
}

const std::vector<int>& DashPattern(int style)
{
    // Styles 0 and 1 are both empty and so solid. For example, style 4 draws 6 units on, 2 off, 2
    // on and 2 off.
    static const std::vector<std::vector<int>> patterns
        = { {}, {}, { 7, 7 }, { 2, 2 }, { 6, 2, 2, 2 }, { 7, 2, 4, 2 }, { 6, 2 } };
    if (style < 0 || style >= static_cast<int>(patterns.size()))
        return patterns[0];
    return patterns[static_cast<std::size_t>(style)];
}

int GridDashStyle(int option)
{
    // Option 1 gives dash style 3 and option 2 gives style 2. Every other option, 3 included,
    // gives style 1, a solid line.
    switch (option) {
    case 1:
        return 3;
    case 2:
        return 2;
    default:
        return 1;
    }
}

TBrushStyle HatchBrush(int code)
{
    // by code 0..7; any other code fills solid
    static constexpr std::array<TBrushStyle, 8> brushes
        = { TBrushStyle::Solid, TBrushStyle::DiagCross, TBrushStyle::Cross, TBrushStyle::Vertical,
              TBrushStyle::BDiagonal, TBrushStyle::Horizontal, TBrushStyle::FDiagonal, TBrushStyle::Clear };
    if (code < 0 || code >= static_cast<int>(brushes.size()))
        return TBrushStyle::Solid;
    return brushes[static_cast<std::size_t>(code)];
}

TFontDesc StyleFont(const TGraphicsBlock& style, TTextClass textClass, int lineUnit)
{
    auto k = static_cast<std::size_t>(textClass);
    TFontDesc f = ReadFont(style.data() + graphicsblock::kFont);
    // The class's size byte is multiplied by lineUnit, so with lineUnit 1, as SmallestTextSize
    // passes, the result is the stored size itself.
    f.size = style[graphicsblock::kTextSizes + k] * lineUnit;
    f.style = style[graphicsblock::kBoldFlags + k] != 0 ? 1 : 0;
    return f;
}

namespace {
    std::size_t SeriesByte(std::size_t base, int series)
    {
        // A series outside 1..6 is clamped to the nearest end, so series 0 reads the first byte
        // and series 9 reads the sixth.
        return base + static_cast<std::size_t>(std::clamp(series, 1, 6) - 1);
    }
}

int SeriesDash(const TGraphicsBlock& style, int series, bool monochrome)
{
    // Black-and-white output reads its own set of six bytes.
    return style[SeriesByte(monochrome ? graphicsblock::kLineMono : graphicsblock::kLineScreen, series)];
}

int SeriesHatch(const TGraphicsBlock& style, int series, bool monochrome)
{
    return style[SeriesByte(monochrome ? graphicsblock::kFillMono : graphicsblock::kFillScreen, series)];
}

int SeriesMarker(const TGraphicsBlock& style, int series)
{
    return style[SeriesByte(graphicsblock::kMarkers, series)];
}

int LayoutOption(const TGraphicsBlock& style, int n)
{
    // n is clamped to 1..10 the same way the series numbers are.
    return style[graphicsblock::kLayout + static_cast<std::size_t>(std::clamp(n, 1, 10) - 1)];
}

}
