#include "gui/windows/graphics_window.h"

#include "app/base_data.h"
#include "app/settings.h"
#include "app/start_directory.h"
#include "base/file_names.h"
#include "base/os_path.h"
#include "base/text_utils.h"
#include "gui/dialogs/printer_setup_dialog.h"
#include "gui/printing.h"
#include "gui/windows/graphics_editor_dialog.h"
#include "output/picture.h"
#include "output/plot_request.h"
#include "output/svg_canvas.h"
#include "paint/plot_output.h"
#include "paint/qt_canvas.h"
#include "paint/qt_text.h"
#include "platform/user_dialogs.h"

#include <fstream>

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zam {

namespace {
    // Paints the picture at its own size inside the scroll area.
    class TPictureCanvas : public QWidget {
    public:
        TPictureCanvas(TGrfForm& form, QWidget* parent)
            : QWidget(parent)
            , form_(form)
        {
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            if (!form_.HasContent()) {
                painter.fillRect(rect(), Qt::white);
                painter.drawText(rect(), Qt::AlignCenter, ToQString("Keine Graphik"));
                return;
            }
            painter.setRenderHint(QPainter::Antialiasing);
            TQtCanvas canvas(painter);
            form_.KeepFrame(RenderPicture(form_.Shown(), canvas, width(), height(), false));
        }

    private:
        TGrfForm& form_;
    };
}

TGrfForm::TGrfForm(QWidget* parent)
    : QWidget(parent)
    , picture_(&Picture())
    , area_(new QScrollArea(this))
    , canvas_(new TPictureCanvas(*this, nullptr))
{
    setWindowTitle(QStringLiteral("Graphik"));
    setMinimumSize(200, 150);
    area_->setWidget(canvas_);
    area_->setFrameShape(QFrame::NoFrame);
    for (QScrollBar* bar : { area_->horizontalScrollBar(), area_->verticalScrollBar() }) {
        bar->setSingleStep(10);
        bar->setPageStep(50);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area_);
}

void TGrfForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QSize view = area_->maximumViewportSize();
    canvas_->resize(std::max(view.width(), kMinWidth), std::max(view.height(), kMinHeight));
}

void TGrfForm::Reset()
{
    content_ = false;
    canvas_->update();
}

void TGrfForm::ShowGraphic()
{
    content_ = true;
    canvas_->update();
}

QImage TGrfForm::Render(int width, int height, bool monochrome) const
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    TQtCanvas canvas(painter);
    RenderPicture(*picture_, canvas, width, height, monochrome);
    return image;
}

bool TGrfForm::SaveGraphic(const std::string& fileName) const
{
    if (!content_)
        return false;
    const TGraphicsBlock& g = Settings().GetGraphicsBlock();
    bool mono = g[graphicsblock::kStoreMono] != 0;
    // "screen x 2" and "x 3": the screen picture enlarged, lines and texts too
    int factor = 1 + std::clamp<int>(g[graphicsblock::kStoreWidth], 0, 2);
    int w = canvas_->width() * factor;
    int h = canvas_->height() * factor;
    if (!SavePicture(*picture_, fileName, w, h, mono, factor))
        return false;
    ShowStatus("Graphik gespeichert: " + fileName);
    return true;
}

bool TGrfForm::SaveGraphicAs()
{
    if (!content_) {
        Beep();
        return false;
    }
    // the copy folder first, then the folder of the graphic saved last
    static std::string lastFolder;
    auto file = ChooseFile("Graphik speichern", lastFolder.empty() ? StartFolders().copyDir : lastFolder,
        "graphik.png", { TFileMode::Ask, TFileMode::CheckName },
        "PNG-Bild (*.png)|*.png|SVG-Graphik (*.svg)|*.svg|PDF-Dokument (*.pdf)|*.pdf");
    if (!file || !SaveGraphic(*file))
        return false;
    lastFolder = DirectoryPart(*file);
    return true;
}

bool TGrfForm::PrintGraphic()
{
    if (!content_)
        return false;
    const TGraphicsBlock& g = Settings().GetGraphicsBlock();
    // the print dialog of the settings is the printer setup, before this print
    if (g[graphicsblock::kPrintDialog] == 1 && !PrinterSetup(this))
        return false;
    return PrintPicture(*picture_, canvas_->width(), canvas_->height(), g[graphicsblock::kPrintMono] != 0,
        g[graphicsblock::kOrientation] > 0);
}

void TGrfForm::KeepFrame(const TFrameBox& used) { StoreFrameBox(*picture_, used); }

bool TGrfForm::EditGraphic()
{
    if (!content_ || isMinimized()) {
        Beep();
        return false;
    }
    if (!EditPicture(*picture_, &LayoutMemory(), this))
        return false;
    ShowGraphic();
    return true;
}

void TGrfForm::ApplyStyle(const TGraphicsBlock& style)
{
    picture_->style = style;
    canvas_->update();
}

}
