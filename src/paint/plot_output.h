#pragma once

#include "output/output_file.h"
#include "output/picture.h"

#include <string>
#include <string_view>

class QImage;
class QPaintDevice;
class QPainter;

namespace zam {

// A QGuiApplication for painting without a window (zam-cli); nothing when
// the program has one already.
void EnsurePaintApplication();

// The printing path of a graphic: the printable area is the page less a
// tenth, the line unit grows with the page so that the graphic looks like
// the screen graphic with thicker lines; landscape when asked.
void RenderToPage(const TPic& pic, QPaintDevice& device, int pictureWidth, int pictureHeight, bool monochrome,
    bool landscape);
void RenderToPage(const TPic& pic, QPainter& painter, int pageWidth, int pageHeight, int pictureWidth,
    int pictureHeight, bool monochrome, bool landscape);

// PNG, SVG or PDF by the file name's extension; false, with the error box,
// when it could not be written. An image of width x height points drawn with
// that line unit looks like the screen picture of width / unit x height / unit,
// enlarged; a PDF page holds that picture the way it is printed.
bool SavePicture(
    const TPic& pic, const std::string& fileName, int width, int height, bool monochrome, int unit = 1);

// The picture drawn into an image of the size (screen fonts).
QImage RenderImage(const TPic& pic, int width, int height, bool monochrome);

// The title of a graphics print job: "GR_", three base-36 digits of the time, "01".
std::string GraphicJobTitle(int hours, int minutes, int seconds);

}
