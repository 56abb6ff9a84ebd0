/*
 * Wraps a high-resolution QPrinter, made on first use, as the program's printer device, sending
 * each document to a system printer or to a PDF file according to the stored choice. BeginDocument
 * configures the printer and opens a TPagedPrinter on it. NewPage, Canvas, Painter and EndDocument
 * work through that paged printer while it exists. A start that fails leaves a failure text and a
 * fresh QPrinter behind. InstallPrinter hands one static instance to the print manager, EndWork
 * offers a non-empty print buffer before the jobs are released, and PrintPicture prints one
 * graphic in the orientation that fits it and then restores the previous orientation.
 */
#include "gui/printing.h"

#include "app/help_topics.h"
#include "app/start_directory.h"
#include "output/picture.h"
#include "output/print_layout.h"
#include "output/print_manager.h"
#include "paint/paged_printer.h"
#include "paint/plot_output.h"
#include "paint/qt_text.h"
#include "platform/user_dialogs.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTime>

namespace zam {

TDesktopPrinter::TDesktopPrinter() = default;

TDesktopPrinter::~TDesktopPrinter() = default;

QPrinter& TDesktopPrinter::Made() const
{
    // Made is const but creates the printer on demand (printer_ is mutable), so a size or
    // orientation query may be the printer's first use.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TDesktopPrinter::SetChoice(const TPrinterChoice& choice) { choice_ = choice; }

void TDesktopPrinter::Renew()
{
    // a printer whose start failed stays "active" and refuses every change
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The setup's page layout and printer name carry over to the fresh printer; Made() still
    // returns the old printer here because printer_ is replaced only afterwards.
    fresh->setPageLayout(Made().pageLayout());
    fresh->setPrinterName(Made().printerName());
    printer_ = std::move(fresh);
}

bool TDesktopPrinter::BeginDocument(const std::string& title)
{
    Made();
    failure_.clear();
    paged_.reset();
    std::string file;
    if (choice_.pdf) {
        if (choice_.pdfFile.empty()) {
            failure_
                = "Für den Ausdruck in eine PDF-Datei ist keine Datei gewählt (Option > Druckereinrichtung).";
            return false;
        }
        // FreePrintFile gives the actual file name; it is used in the failure message and kept in
        // lastFile_ only once the start succeeds.
        file = FreePrintFile(choice_.pdfFile);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(ToQString(file));
    } else {
        QStringList printers = QPrinterInfo::availablePrinterNames();
        if (printers.isEmpty()) {
            failure_
                = "Auf diesem Rechner ist kein Drucker eingerichtet; unter \"Option > Druckereinrichtung\" "
                  "kann in eine PDF-Datei gedruckt werden.";
            return false;
        }
        printer_->setOutputFormat(QPrinter::NativeFormat);
        QString name = ToQString(choice_.printer);
        // A stored printer name that is no longer installed falls back to the system default
        // instead of failing.
        printer_->setPrinterName(printers.contains(name) ? name : QPrinterInfo::defaultPrinterName());
    }
    printer_->setDocName(ToQString(title));
    paged_ = std::make_unique<TPagedPrinter>(*printer_, false);
    if (!paged_->BeginDocument(title)) {
        failure_ = choice_.pdf
            ? file + " :\r\nDatei kann nicht geschrieben werden!"
            : "Der Drucker " + FromQString(printer_->printerName()) + " kann nicht angesprochen werden.";
        // The paged printer holds a reference to *printer_, so it must be dropped before Renew
        // destroys that printer.
        paged_.reset();
        Renew();
        return false;
    }
    lastFile_ = file;
    return true;
}

void TDesktopPrinter::NewPage()
{
    if (paged_)
        paged_->NewPage();
}

void TDesktopPrinter::EndDocument()
{
    if (!paged_)
        return;
    paged_->EndDocument();
    paged_.reset();
    if (choice_.pdf)
        ShowStatus("Ausdruck gespeichert: " + lastFile_);
    else
        ShowStatus("Ausdruck an den Drucker " + FromQString(printer_->printerName()) + " gesendet");
}

int TDesktopPrinter::PageWidth() const { return Made().width(); }

int TDesktopPrinter::PageHeight() const { return Made().height(); }

bool TDesktopPrinter::Landscape() const
{
    return Made().pageLayout().orientation() == QPageLayout::Landscape;
}

// Valid only between a successful BeginDocument and EndDocument, because paged_ is dereferenced as
// it is.
TCanvas& TDesktopPrinter::Canvas() { return paged_->Canvas(); }

QPainter* TDesktopPrinter::Painter() const { return paged_ ? paged_->Painter() : nullptr; }

TDesktopPrinter& DesktopPrinter()
{
    static TDesktopPrinter printer;
    return printer;
}

void InstallPrinter()
{
    PrintManager().SetDevice(&DesktopPrinter());
    PrintManager().SetBaseTitle(StartFolders().baseTitle);
    PrintManager().SetCopyFile(StartFolders().copyFileBase);
}

bool EndWork(bool canStay)
{
    // The question is asked only when pages wait, and the flush is tried only on Yes; the branch
    // runs only when that flush fails.
    if (!PrintManager().BufferEmpty()
        && AskYesNo("Druckerpuffer ist nicht leer!\r\n\r\n   Ausdrucken?") == kResYes
        && !PrintManager().FlushIfAny()) {
        if (canStay)
            return false;
        ShowError("Das Programm wird beendet; die Seiten im Druckerpuffer werden nicht gedruckt.");
    }
    PrintManager().ReleaseJobs();
    CloseHelp();
    return true;
}

bool PrintPicture(const TPic& pic, int width, int height, bool monochrome, bool landscape)
{
    TDesktopPrinter& printer = DesktopPrinter();
    QPageLayout::Orientation before = printer.Printer().pageLayout().orientation();
    // the orientation that fits the graphic: a plot, wider than high, on a landscape page
    bool across = landscape || PrintLandscape(width, height);
    printer.Printer().setPageOrientation(across ? QPageLayout::Landscape : QPageLayout::Portrait);
    QTime now = QTime::currentTime();
    bool started = printer.BeginDocument(GraphicJobTitle(now.hour(), now.minute(), now.second()));
    if (started) {
        // The painter is non-null here because BeginDocument succeeded and paged_ is set.
        RenderToPage(pic, *printer.Painter(), printer.PageWidth(), printer.PageHeight(), monochrome);
        printer.EndDocument();
    } else {
        ShowError(CannotPrintText(printer.FailureText(), false));
    }
    // This runs whether or not the start succeeded, so the setup's orientation never keeps the
    // graphic's.
    printer.Printer().setPageOrientation(before);
    return started;
}

}
