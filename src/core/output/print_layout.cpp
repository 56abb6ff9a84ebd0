#include "output/print_layout.h"

#include "output/plot_style.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zam {

namespace {
    // A screen pixel (the unit the picture is laid out in) is 1/96 inch; a
    // font of size s points takes s * 96 / 72 of them.
    constexpr double kScreenDpi = 96;
    constexpr int kMaxUnit = 10;
}

int SmallestTextSize(const TGraphicsBlock& style)
{
    int smallest = 0;
    for (TTextClass k : { TTextClass::Title, TTextClass::Axis, TTextClass::Legend, TTextClass::Footer }) {
        int size = StyleFont(style, k, 1).size;
        if (size > 0 && (smallest == 0 || size < smallest))
            smallest = size;
    }
    return smallest > 0 ? smallest : kSmallestPrintedPoints;
}

TPrintLayout GraphicPrintLayout(const TPrintArea& area, int smallestText)
{
    TPrintLayout l;
    int width = std::max(area.width, 1);
    int height = std::max(area.height, 1);
    int dpi = std::max(area.dpi, 1);
    // the area in screen pixels, shrunk so that the smallest text grows to 8 points
    double factor = std::min(std::max(smallestText, 1), kSmallestPrintedPoints)
        / static_cast<double>(kSmallestPrintedPoints);
    int screenWidth = std::max(1, static_cast<int>(std::floor(width * kScreenDpi / dpi * factor)));
    int screenHeight = std::max(1, static_cast<int>(std::floor(height * kScreenDpi / dpi * factor)));
    l.unit = std::clamp(width / screenWidth, 1, kMaxUnit);
    l.width = screenWidth * l.unit;
    l.height = screenHeight * l.unit;
    l.scale = std::min(static_cast<double>(width) / l.width, static_cast<double>(height) / l.height);
    return l;
}

double PrintedPoints(int textSize, const TPrintLayout& layout, int dpi)
{
    return textSize * layout.unit * (kScreenDpi / 72) * layout.scale / std::max(dpi, 1) * 72;
}

bool PrintLandscape(int pictureWidth, int pictureHeight) { return pictureWidth > pictureHeight; }

}
