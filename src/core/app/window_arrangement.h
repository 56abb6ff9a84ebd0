#pragma once

#include <vector>

namespace zam {

struct TWindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TWindowRect&) const = default;
};

// The child windows side by side in the area: "Untereinander" stacks them
// (full width, one above the other), "Nebeneinander" puts them in columns
// (full height). The last window takes what the division leaves.
std::vector<TWindowRect> TileWindows(int count, int areaWidth, int areaHeight, bool stacked);

// Minimised windows ("icons") in rows along the bottom of the area, from the
// left.
std::vector<TWindowRect> ArrangeIcons(
    int count, int areaWidth, int areaHeight, int iconWidth, int iconHeight);

}
