#include "gui/printing.h"

#include "app/start_directory.h"
#include "paint/paged_printer.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace zam {

QPrinter& Printer()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

void InstallPrinter()
{
    static TPagedPrinter device(Printer(), false);
    PrintManager().SetDevice(&device);
    PrintManager().SetBaseTitle(StartX().baseTitle);
    PrintManager().SetCopyFile(StartX().copyFileBase);
}

void PrepareSetupDialog(QPrintDialog& dialog)
{
    dialog.setWindowTitle(QStringLiteral("Druckereinrichtung"));
    // the setup only chooses and configures the printer: it confirms, it
    // does not print
    for (auto* box : dialog.findChildren<QDialogButtonBox*>()) {
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
}

void PrinterSetup(QWidget* parent)
{
    QPrintDialog dialog(&Printer(), parent);
    PrepareSetupDialog(dialog);
    dialog.exec();
}

}
