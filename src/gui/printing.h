#pragma once

class QPrinter;
class QPrintDialog;
class QWidget;

namespace zam {

// The printer of the program run behind the print manager.
QPrinter& Printer();
void InstallPrinter();
// The printer setup ("Druckereinrichtung").
void PrinterSetup(QWidget* parent);
// Caption and buttons of the printer setup on a print dialog.
void PrepareSetupDialog(QPrintDialog& dialog);

}
