#include "app/window_arrangement.h"

#include <algorithm>

namespace zam {

std::vector<TWindowRect> TileWindows(int count, TExtent area, bool stacked)
{
    std::vector<TWindowRect> rects;
    if (count <= 0)
        return rects;
    int length = stacked ? area.height : area.width;
    int step = length / count;
    for (int i = 0; i < count; ++i) {
        int start = i * step;
        int size = i + 1 == count ? length - start : step;
        rects.push_back(stacked ? TWindowRect { 0, start, area.width, size }
                                : TWindowRect { start, 0, size, area.height });
    }
    return rects;
}

std::vector<TWindowRect> ArrangeIcons(int count, TExtent area, TExtent icon)
{
    std::vector<TWindowRect> rects;
    int perRow = std::max(1, area.width / std::max(1, icon.width));
    for (int i = 0; i < count; ++i) {
        int row = i / perRow;
        int col = i % perRow;
        rects.push_back({ col * icon.width, area.height - (row + 1) * icon.height, icon.width, icon.height });
    }
    return rects;
}

}
