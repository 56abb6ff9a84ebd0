#pragma once

#include "output/picture.h"

#include <cmath>

namespace zam::bench {

// A control chart sized picture: six series of 4,000 points each, the
// values and the limit lines of a long running chart.
inline TPic LongChartPicture()
{
    TPic pic;
    pic.seriesMode = 2;
    pic.xMin = 0;
    pic.xMax = 4000;
    pic.yMin = 80;
    pic.yMax = 120;
    pic.title1 = "Mittelwertkarte Blei";
    pic.title2 = "Kontrollprobe 10 µg/l";
    pic.xAxis.caption = "lfd. Nr.";
    pic.yAxis.caption = "Wiederfindung [%]";
    const double levels[] = { 0, 100, 94, 106, 91, 109 };
    for (int s = 0; s < 6; ++s) {
        TSeriesDesc series;
        series.style = s == 0 ? 0 : 1;
        for (int i = 0; i < 4000; ++i) {
            series.x.push_back(i);
            series.y.push_back(s == 0 ? 100 + 4 * std::sin(i * 0.37) + 2 * std::cos(i * 1.3) : levels[s]);
        }
        pic.series.push_back(std::move(series));
    }
    return pic;
}

}
