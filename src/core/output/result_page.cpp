#include "output/result_page.h"

#include <algorithm>
#include <cstdio>

namespace zam {

std::string CellEntry(int row, int col, std::string_view text)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%5d%5d", row, col);
    return buf + std::string(text);
}

TPageEntry ParsePageEntry(std::string_view entry)
{
    auto number = [&](std::size_t pos, std::size_t len) {
        int v = 0;
        for (std::size_t i = pos; i < pos + len && i < entry.size(); ++i) {
            if (entry[i] < '0' || entry[i] > '9')
                return 0;
            v = v * 10 + (entry[i] - '0');
        }
        return v;
    };
    TPageEntry e;
    e.plot = number(0, 2);
    e.helpContext = number(2, 4);
    e.caption = entry.size() > 6 ? std::string(entry.substr(6)) : std::string();
    return e;
}

std::string MakePageEntry(int plot, int helpContext, std::string_view caption)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d%04d", std::clamp(plot, 0, 99), std::clamp(helpContext, 0, 9999));
    return (buf + std::string(caption)).substr(0, 80);
}

}
