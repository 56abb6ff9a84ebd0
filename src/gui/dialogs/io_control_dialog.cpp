/*
 * Edits the input and output control values of one procedure through a TIoControlEntry. The
 * constructor lays out the form's sheet lines as labels and short edit fields in two group boxes,
 * and keeps edits_ parallel to form.fields. TakeValues copies each edit back into model_.values at
 * the same index before OK asks the model to Accept and before printing. RunIoControlDialog gives
 * EditIoControl a callback that shows the dialog modally at position 0 and reports whether it was
 * accepted.
 */
#include "gui/dialogs/io_control_dialog.h"

#include "app/settings.h"
#include "base/text_utils.h"
#include "gui/dialogs/dialog_support.h"
#include "output/control_sheet.h"
#include "paint/qt_canvas.h"
#include "paint/qt_text.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zam {

TIoCtrlDlg::TIoCtrlDlg(TIoControlEntry& model, QWidget* parent)
    : QDialog(parent)
    , model_(model)
{
    NoMaximiseButton(*this);
    setWindowTitle(ToQString(model.Procedure().caption));
    const TIoForm& form = model.Form();
    // edits_ is indexed like form.fields; a field without a sheet line stays nullptr, and its
    // model value is left unchanged.
    edits_.resize(form.fields.size(), nullptr);
    QString focusStyle
        = QStringLiteral("QLineEdit:focus { background: %1; }").arg(ToQColor(Settings().Colour(12)).name());
    auto* groups = new QHBoxLayout;
    // Each call adds a titled group to the horizontal row and returns a fresh grid; column 0 (the
    // labels) takes the extra width.
    auto makeGroup = [&](const char* title, const char* hint) {
        auto* box = new QGroupBox(ToQString(title), this);
        auto* column = new QVBoxLayout(box);
        auto* label = new QLabel(ToQString(hint), box);
        label->setWordWrap(true);
        column->addWidget(label);
        auto* grid = new QGridLayout;
        column->addLayout(grid);
        column->addStretch();
        grid->setColumnStretch(0, 1);
        groups->addWidget(box, 0, Qt::AlignTop);
        return grid;
    };
    // Lines start in the input group; a "--" line switches to the output group.
    QGridLayout* grid = makeGroup(" Eingabe-Steuerung:", kIoInputHint);
    for (const std::string& line : form.sheet) {
        int row = grid->rowCount();
        if (line == "--") {
            grid = makeGroup(" Ausgabe-Steuerung:", kIoOutputHint);
            continue;
        }
        // Number 0 marks a text line rather than a field.
        int number = IoSheetFieldNumber(line);
        if (number == 0) {
            // The text starts after the first three characters; an 'R' as the third character
            // right-aligns it, and any other non-empty text is bold.
            std::string text = line.size() > 3 ? Trim(line.substr(3)) : std::string();
            auto* label = new QLabel(ToQString(text), this);
            if (line.size() > 2 && line[2] == 'R')
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else if (!text.empty())
                label->setStyleSheet(QStringLiteral("font-weight: bold;"));
            // A text line spans both the label and edit columns.
            grid->addWidget(label, row, 0, 1, 2);
            continue;
        }
        // Looks for the field whose number matches the sheet line; its index ties the edit to the
        // model value.
        for (std::size_t i = 0; i < form.fields.size(); ++i) {
            const TIoFieldDef& f = form.fields[i];
            if (f.number != number)
                continue;
            auto* edit = new QLineEdit(ToQString(model.values[i]), this);
            bool column = f.kind == TIoFieldKind::Column || f.kind == TIoFieldKind::OptionalColumn;
            // Column fields take at most 2 characters, all others 6.
            edit->setMaxLength(column ? 2 : 6);
            if (f.kind != TIoFieldKind::Mark)
                UpperCaseInput(*edit);
            edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * 9);
            edit->setStyleSheet(focusStyle);
            auto* label = new QLabel(ToQString(f.label), this);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // As the label's buddy, the edit takes the focus from the label's shortcut.
            label->setBuddy(edit);
            grid->addWidget(label, row, 0);
            grid->addWidget(edit, row, 1);
            edits_[i] = edit;
        }
    }
    auto* buttons = new QDialogButtonBox(this);
    auto* print = buttons->addButton(QStringLiteral("&Drucken"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    AddHelpButton(*buttons, model.Procedure().helpContext, 0);
    connect(print, &QPushButton::clicked, this, &TIoCtrlDlg::PrintClicked);
    connect(buttons, &QDialogButtonBox::accepted, this, &TIoCtrlDlg::OkClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(buttons);
    // The first field starts with the focus when it has an edit.
    if (!edits_.empty() && edits_[0] != nullptr)
        edits_[0]->setFocus();
}

void TIoCtrlDlg::TakeValues()
{
    for (std::size_t i = 0; i < edits_.size(); ++i)
        if (edits_[i] != nullptr)
            model_.values[i] = FromQString(edits_[i]->text());
}

void TIoCtrlDlg::OkClicked()
{
    TakeValues();
    // The model returns the index of the refused field in bad; the dialog stays open with that
    // field focused when the index names an existing edit.
    int bad = -1;
    if (!model_.Accept(bad)) {
        if (bad >= 0 && static_cast<std::size_t>(bad) < edits_.size()
            && edits_[static_cast<std::size_t>(bad)])
            edits_[static_cast<std::size_t>(bad)]->setFocus();
        return;
    }
    accept();
}

void TIoCtrlDlg::PrintClicked()
{
    TakeValues();
    // Prints the values as they stand in the fields, without asking the model to accept them.
    PrintControlSheet(model_, true);
}

bool RunIoControlDialog(int procedure, QWidget* parent)
{
    // EditIoControl decides what happens to the entry; its result is returned as it is.
    return EditIoControl(procedure, [parent](TIoControlEntry& e) {
        TIoCtrlDlg dlg(e, parent);
        PlaceDialog(dlg, 0);
        return dlg.exec() == QDialog::Accepted;
    });
}

}
