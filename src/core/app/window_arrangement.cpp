#include "app/window_arrangement.h"

#include <algorithm>

namespace zam {

std::vector<TWindowRect> TileWindows(int count, int areaWidth, int areaHeight, bool stacked)
{
    std::vector<TWindowRect> rects;
    if (count <= 0)
        return rects;
    int length = stacked ? areaHeight : areaWidth;
    int step = length / count;
    for (int i = 0; i < count; ++i) {
        int start = i * step;
        int size = i + 1 == count ? length - start : step;
        rects.push_back(
            stacked ? TWindowRect { 0, start, areaWidth, size } : TWindowRect { start, 0, size, areaHeight });
    }
    return rects;
}

std::vector<TWindowRect> ArrangeIcons(int count, int areaWidth, int areaHeight, int iconWidth, int iconHeight)
{
    std::vector<TWindowRect> rects;
    int perRow = std::max(1, areaWidth / std::max(1, iconWidth));
    for (int i = 0; i < count; ++i) {
        int row = i / perRow;
        int col = i % perRow;
        rects.push_back({ col * iconWidth, areaHeight - (row + 1) * iconHeight, iconWidth, iconHeight });
    }
    return rects;
}

}
