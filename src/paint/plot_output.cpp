#include "paint/plot_output.h"

#include "base/atomic_file.h"
#include "base/file_names.h"
#include "base/os_path.h"
#include "base/text_utils.h"
#include "output/print_layout.h"
#include "output/svg_canvas.h"
#include "paint/qt_canvas.h"
#include "paint/qt_text.h"
#include "platform/user_dialogs.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace zam {

void EnsurePaintApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "zam-cli";
    static char* argv[] = { name, nullptr };
    new QGuiApplication(argc, argv);
}

void RenderToPage(const TPic& pic, QPaintDevice& device, bool monochrome)
{
    QPainter painter(&device);
    RenderToPage(pic, painter, device.width(), device.height(), monochrome);
}

void RenderToPage(const TPic& pic, QPainter& painter, int pageW, int pageH, bool monochrome)
{
    int dpi = painter.device() != nullptr ? painter.device()->logicalDpiX() : 96;
    TPrintLayout layout = GraphicPrintLayout({ pageW, pageH, dpi }, SmallestTextSize(pic.style));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // the logical picture mapped isotropically onto the printable area
    painter.scale(layout.scale, layout.scale);
    TQtCanvas canvas(painter, true);
    RenderPicture(pic, canvas, layout.width, layout.height, monochrome, layout.unit);
    painter.restore();
}

bool SavePicture(
    const TPic& pic, const std::string& fileName, int width, int height, bool monochrome, int unit)
{
    unit = std::max(unit, 1);
    std::string lower = LowerCase(fileName);
    if (lower.ends_with(".svg")) {
        TSvgCanvas canvas(width, height);
        RenderPicture(pic, canvas, width, height, monochrome, unit);
        return SaveBytes(fileName, canvas.Document());
    }
    EnsurePaintApplication();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (lower.ends_with(".pdf")) {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(96);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(
            PrintLandscape(width, height) ? QPageLayout::Landscape : QPageLayout::Portrait);
        pdf.setPageMargins(QMarginsF(kPdfMarginMillimetres, kPdfMarginMillimetres, kPdfMarginMillimetres,
                               kPdfMarginMillimetres),
            QPageLayout::Millimeter);
        pdf.setTitle(QStringLiteral("ZAM-Graphik"));
        RenderToPage(pic, pdf, monochrome);
    } else {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            TQtCanvas canvas(painter);
            RenderPicture(pic, canvas, width, height, monochrome, unit);
        }
        image.save(&buffer, "PNG");
    }
    buffer.close();
    return SaveBytes(fileName, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::string GraphicJobTitle(int hours, int minutes, int seconds)
{
    int v = hours * 1800 + minutes * 60 + seconds;
    const char* digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string code(3, '0');
    for (int i = 2; i >= 0; --i) {
        code[static_cast<std::size_t>(i)] = digits[v % 36];
        v /= 36;
    }
    return "GR_" + code + "01";
}

QImage RenderImage(const TPic& pic, int width, int height, bool monochrome)
{
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    TQtCanvas canvas(painter);
    RenderPicture(pic, canvas, width, height, monochrome);
    return image;
}

}
