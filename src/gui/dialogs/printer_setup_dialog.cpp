#include "gui/dialogs/printer_setup_dialog.h"

#include "app/start_directory.h"
#include "gui/dialogs/dialog_support.h"
#include "gui/printing.h"
#include "paint/qt_text.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace zam {

TPrinterSetupDlg::TPrinterSetupDlg(TPrinterSetupModel& model, QWidget* parent, QPrinter* printer)
    : QDialog(parent)
    , model_(model)
    , printer_(printer)
    , list_(new QListWidget(this))
    , file_(new QLineEdit(ToQString(model.pdfFile), this))
    , browse_(new QPushButton(ToQString("&Datei..."), this))
    , properties_(new QPushButton(ToQString("&Eigenschaften..."), this))
{
    NoMaximiseButton(*this);
    setWindowTitle(QStringLiteral("Druckereinrichtung"));
    for (const std::string& item : model.Items())
        list_->addItem(ToQString(item));
    list_->setCurrentRow(model.selected);
    list_->setMinimumWidth(list_->fontMetrics().averageCharWidth() * 50);
    file_->setMinimumWidth(file_->fontMetrics().averageCharWidth() * 50);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Drucker :"), this));
    layout->addWidget(list_);
    if (!model.HasPrinters())
        layout->addWidget(new QLabel(ToQString("Auf diesem Rechner ist kein Drucker eingerichtet."), this));
    layout->addWidget(new QLabel(QStringLiteral("PDF-Datei :"), this));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse_);
    layout->addLayout(fileRow);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    if (printer_ != nullptr && model.HasPrinters())
        buttons->addButton(properties_, QDialogButtonBox::ActionRole);
    else
        properties_->hide();
    AddHelpButton(*buttons, kPrintingHelp, 0);
    layout->addWidget(buttons);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        model_.selected = row;
        Follow();
    });
    connect(file_, &QLineEdit::textEdited, this,
        [this](const QString& text) { model_.pdfFile = FromQString(text); });
    connect(browse_, &QPushButton::clicked, this, [this] {
        if (model_.ChoosePdfFile())
            file_->setText(ToQString(model_.pdfFile));
    });
    connect(properties_, &QPushButton::clicked, this, [this] {
        QPrintDialog dialog(printer_, this);
        PrepareSetupDialog(dialog);
        dialog.exec();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (model_.Accept(result_))
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Follow();
}

void TPrinterSetupDlg::Follow()
{
    bool pdf = model_.PdfSelected();
    file_->setEnabled(pdf);
    browse_->setEnabled(pdf);
    properties_->setEnabled(!pdf);
}

bool TPrinterSetupDlg::Run(TPrinterChoice& choice)
{
    PlaceDialog(*this, 0);
    if (exec() != QDialog::Accepted)
        return false;
    choice = result_;
    return true;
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

bool PrinterSetup(QWidget* parent)
{
    std::vector<std::string> printers;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        printers.push_back(FromQString(name));
    TPrinterSetupModel model(printers, DesktopPrinter().Choice(), StartFolders().dataDir);
    TPrinterSetupDlg dialog(model, parent, &DesktopPrinter().Printer());
    TPrinterChoice choice = DesktopPrinter().Choice();
    if (!dialog.Run(choice))
        return false;
    DesktopPrinter().SetChoice(choice);
    return true;
}

}
