/*
 * Times one graphics-editor edit followed by a full redraw, for a small calibration picture and a
 * 4,000-point chart picture. EditAndRedraw takes the picture by value and builds a fresh editor
 * model on it each iteration. It sets a new first title, accepts the edit, renders into a 1280 x
 * 900 antialiased image and stores the frame box returned by the render into the picture.
 */
#include "bench_pictures.h"
#include "output/graphics_editor.h"
#include "output/picture.h"
#include "paint/plot_output.h"
#include "paint/qt_canvas.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

// A calibration view: ten standards as markers, the line and its prediction band.
zam::TPic CalibrationPicture()
{
    zam::TPic pic;
    pic.seriesMode = 2;
    pic.xMax = 10;
    pic.yMax = 1.2;
    pic.title1 = "Kalibrierung Blei";
    pic.title2 = "lineare Kalibrierfunktion";
    pic.xAxis.caption = "Gehalt [mg/l]";
    pic.yAxis.caption = "Extinktion";
    pic.yAxis.decimals = 2;
    pic.legend = zam::kLegendBelow;
    pic.legendEntries = { "Messwerte", "Kalibrierfunktion", "Prognoseband" };
    pic.footers[0] = { "Datei: blei.klb", "13.12.2026" };
    zam::TSeriesDesc points;
    points.style = 0;
    for (int i = 1; i <= 10; ++i) {
        points.x.push_back(i);
        points.y.push_back(0.11 * i + 0.01 * std::sin(i));
    }
    pic.series.push_back(points);
    // Three lines: the fit (offset 0) and the band edges at -0.04 and +0.04. The edges are widened
    // by 1 + |i - 50| / 50, from 1 at i = 50 to 2 at the ends, where the offset reaches 0.08.
    for (double offset : { 0.0, -0.04, 0.04 }) {
        zam::TSeriesDesc line;
        line.style = 1;
        for (int i = 0; i <= 100; ++i) {
            line.x.push_back(i * 0.1);
            line.y.push_back(0.011 * i + offset * (1 + std::fabs(i - 50) / 50.0));
        }
        pic.series.push_back(line);
    }
    return pic;
}

// A chart view of 4,000 values with its centre line and limits.
zam::TPic ChartPicture()
{
    zam::TPic pic = zam::bench::LongChartPicture();
    // The second title is cleared.
    pic.title2.clear();
    pic.legend = zam::kLegendBelow;
    pic.legendEntries = { "Messwert", "Mittelwert", "Warngrenzen", "Kontrollgrenzen" };
    return pic;
}

// One edit in the graphics editor (a new title and y range) and the redraw
// the graphics window then does.
void EditAndRedraw(benchmark::State& state, zam::TPic pic)
{
    zam::EnsurePaintApplication();
    QImage image(1280, 900, QImage::Format_RGB32);
    int n = 0;
    for (auto _ : state) {
        // A fresh editor each iteration means each one accepts exactly one edit.
        zam::TEdiGrafModel editor(pic, nullptr);
        // The counter makes each title different, so every accepted edit is a real change.
        editor.titles.line1 = "Bearbeitet " + std::to_string(++n);
        bool changed = false;
        editor.Accept(changed);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        zam::TQtCanvas canvas(painter);
        // The frame box that RenderPicture returns is stored back into the picture.
        zam::StoreFrameBox(pic, zam::RenderPicture(pic, canvas, 1280, 900, false));
        benchmark::DoNotOptimize(image.bits());
    }
}

void RedrawCalibrationAfterEdit(benchmark::State& state) { EditAndRedraw(state, CalibrationPicture()); }
BENCHMARK(RedrawCalibrationAfterEdit)->Unit(benchmark::kMillisecond);

void RedrawChartAfterEdit(benchmark::State& state) { EditAndRedraw(state, ChartPicture()); }
BENCHMARK(RedrawChartAfterEdit)->Unit(benchmark::kMillisecond);

}
