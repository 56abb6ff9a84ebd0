#pragma once

#include "output/printer_setup.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPrintDialog;
class QPrinter;
class QPushButton;

namespace zam {

// The help page on printing: the setup, the PDF file, the print buffer.
inline constexpr int kPrintingHelp = 30700;

// The printer setup: the printers of the system and printing into a PDF
// file, its file chosen with the program's file chooser.
class TPrinterSetupDlg : public QDialog {
    Q_OBJECT

public:
    // With a printer, its own properties dialog is offered for the printers
    // of the system.
    TPrinterSetupDlg(TPrinterSetupModel& model, QWidget* parent = nullptr, QPrinter* printer = nullptr);
    // OK: the choice; false when cancelled.
    bool Run(TPrinterChoice& choice);
    QListWidget* List() const { return list_; }
    QLineEdit* FileEdit() const { return file_; }

private:
    void Follow();
    TPrinterSetupModel& model_;
    QPrinter* printer_;
    QListWidget* list_;
    QLineEdit* file_;
    QPushButton* browse_;
    QPushButton* properties_;
    TPrinterChoice result_;
};

// The printer setup ("Druckereinrichtung"); false when cancelled.
bool PrinterSetup(QWidget* parent);
// Caption and buttons of the printer's own properties dialog.
void PrepareSetupDialog(QPrintDialog& dialog);

}
