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

// A width and a height in pixels.
struct TExtent {
    int width = 0;
    int height = 0;
};

// The child windows side by side in the area: "Untereinander" stacks them
// (full width, one above the other), "Nebeneinander" puts them in columns
// (full height). The last window takes what the division leaves.
std::vector<TWindowRect> TileWindows(int count, TExtent area, bool stacked);

// Minimised windows ("icons") in rows along the bottom of the area, from the
// left.
std::vector<TWindowRect> ArrangeIcons(int count, TExtent area, TExtent icon);

}
