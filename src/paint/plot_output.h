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

// The printing path of a graphic: it fills the printable area (the device's
// page less the margins of its page setup, from the painter's origin), laid
// out so that no text is smaller than 8 points on paper; the line unit grows
// with the page (GraphicPrintLayout). The page's orientation is the caller's
// (PrintLandscape).
void RenderToPage(const TPic& pic, QPaintDevice& device, bool monochrome);
void RenderToPage(const TPic& pic, QPainter& painter, int pageWidth, int pageHeight, bool monochrome);

// The margins of a graphic's PDF page (the printer's come from its page setup).
inline constexpr double kPdfMarginMillimetres = 10;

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
