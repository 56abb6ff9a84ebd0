#include "gui/procedures/calibration_dialog.h"

#include "platform/user_dialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

namespace zam {

TKalibDlg::TKalibDlg(QWidget* parent)
    : TEntryDlg(parent)
{
}

void TKalibDlg::AddOwnButtons(QVBoxLayout& side)
{
    connect(AddButton(side, "&xi  fortsetzen"), &QPushButton::clicked, this, [this] {
        ToModel();
        TCellPos cell = CurrentCell();
        if (cell.col != 1) {
            Beep();
            return;
        }
        if (model_.ContinueX(cell.row)) {
            FromModel();
            if (cell.row < model_.DataRows())
                SetCurrentCell({ 1, cell.row + 1 });
        }
    });
    AddRowMoveButtons(side);
    connect(AddButton(side, "&Sortieren"), &QPushButton::clicked, this, [this] {
        ToModel();
        model_.SortByX();
        FromModel();
    });
}

bool RunCalibrationEntry(std::string& fileName)
{
    TKalibDlg dlg(QApplication::activeWindow());
    if (!dlg.Init(fileName))
        return false;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    fileName = dlg.Model().fileName;
    return true;
}

}
