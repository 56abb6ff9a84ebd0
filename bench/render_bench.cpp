/*
 * Times the drawing of one long chart picture into a 1600 x 1000 image through the Qt canvas.
 */
#include "bench_pictures.h"
#include "output/picture.h"
#include "paint/plot_output.h"
#include "paint/qt_canvas.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

void RenderChartPicture(benchmark::State& state)
{
    zam::EnsurePaintApplication();
    zam::TPic pic = zam::bench::LongChartPicture();
    QImage image(1600, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        // The image is cleared first so every pass paints the same picture on white; the painter
        // is made inside the loop and ends with each pass.
        image.fill(Qt::white);
        QPainter painter(&image);
        zam::TQtCanvas canvas(painter);
        zam::RenderPicture(pic, canvas, 1600, 1000, false);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(RenderChartPicture)->Unit(benchmark::kMillisecond);

}
