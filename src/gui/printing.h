#pragma once

#include "output/printer_setup.h"
#include "platform/printer_device.h"

#include <memory>
#include <string>

class QPainter;
class QPrinter;
class QWidget;

namespace zam {

class TPagedPrinter;
struct TPic;

// The printer of the program run, as the printer setup chose it: a printer
// of the system or a PDF file. A document that cannot start leaves a fresh
// printer behind, so that the setup can be changed at once. The Qt printer
// is made at its first use (loading the print system's plugins costs
// milliseconds that a start without printing need not pay).
class TDesktopPrinter : public TPrinterDevice {
public:
    TDesktopPrinter();
    ~TDesktopPrinter() override;
    const TPrinterChoice& Choice() const { return choice_; }
    void SetChoice(const TPrinterChoice& choice);
    // The printer's own settings (paper, properties) for the setup.
    QPrinter& Printer() { return Made(); }

    bool BeginDocument(const std::string& title) override;
    void NewPage() override;
    void EndDocument() override;
    int PageWidth() const override;
    int PageHeight() const override;
    bool Landscape() const override;
    TCanvas& Canvas() override;
    std::string FailureText() const override { return failure_; }
    // The painter of the open document (nullptr without one).
    QPainter* Painter() const;
    // The PDF file the last document went to ("" on a printer).
    const std::string& LastFile() const { return lastFile_; }

private:
    void Renew();
    QPrinter& Made() const;
    mutable std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<TPagedPrinter> paged_;
    TPrinterChoice choice_;
    std::string failure_;
    std::string lastFile_;
};

TDesktopPrinter& DesktopPrinter();
// Hands the program's printer to the print manager.
void InstallPrinter();
// The end of the work files: a non-empty print buffer is offered for
// printing, then the jobs are freed and the help windows closed. False when
// the pages could not be printed and the program can stay open for them.
bool EndWork(bool canStay);
// A graphic on the printer of the setup, filling the printable area: black
// and white as asked; landscape as asked or when the picture is wider than
// high; the orientation before it is restored. False, with
// the message, when the printing cannot start.
bool PrintPicture(const TPic& pic, int width, int height, bool monochrome, bool landscape);

}
