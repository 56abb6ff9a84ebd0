/*
 * Measurement uncertainty entry dialog: the generic entry grid plus buttons and double clicks that
 * choose a component text or take a value for a cell. Both actions first write the grid into the
 * model, let the model do the work, and reload the grid only when the model reports a change. The
 * constructor registers the two value-taking dialogs.
 */
#include "gui/procedures/uncertainty_dialog.h"

#include "gui/procedures/procedure_dialogs.h"

#include "gui/procedures/uncertainty_value_dialogs.h"
#include "paint/qt_text.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace zam {

namespace {
    // Component texts read from the left, the values stay right-aligned.
    class TLeftAligned : public QStyledItemDelegate {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;

    protected:
        // Keeps the base styling and overrides only the alignment, so column 0 reads left-aligned
        // whatever the item's own alignment is.
        void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
        {
            QStyledItemDelegate::initStyleOption(option, index);
            option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
    };
}

TMeUnsiDlg::TMeUnsiDlg(QWidget* parent)
    : TModelEntryDlg(parent)
{
    RegisterValueTakingDialogs();
}

void TMeUnsiDlg::AddOwnButtons(QVBoxLayout& side)
{
    connect(AddButton(side, "&Text", "Text importieren"), &QPushButton::clicked, this,
        [this] { ChooseText(CurrentCell()); });
    connect(AddButton(side, "&Wert", "wert importieren"), &QPushButton::clicked, this,
        [this] { TakeValue(CurrentCell()); });
    AddRowMoveButtons(side);
}

void TMeUnsiDlg::AddOwnFields(QVBoxLayout& body)
{
    body.addWidget(new QLabel(ToQString("Std-U : Standard-Unsicherheiten"), this));
    // a double click chooses or takes instead of editing; typing still edits
    Grid()->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    connect(Grid(), &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
        // Qt counts rows and columns from 0, the model's cells from 1. A double click on grid row
        // 0, column 0 becomes cell col 1, row 1, which is the text column.
        TCellPos cell { col + 1, row + 1 };
        if (cell.col == 1)
            ChooseText(cell);
        else
            TakeValue(cell);
    });
    Grid()->setItemDelegateForColumn(0, new TLeftAligned(Grid()));
    Grid()->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Grid()->horizontalHeader()->setStretchLastSection(false);
    // Only the text column stretches. The value columns start at 80 pixels and can be dragged.
    Grid()->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < Grid()->columnCount(); ++c)
        Grid()->setColumnWidth(c, 80);
}

void TMeUnsiDlg::ChooseText(TCellPos cell)
{
    // Writes the grid to the model first so the model works on what is typed. The grid is reloaded
    // only on success.
    ToModel();
    if (model_.ChooseText(cell.col, cell.row))
        FromModel();
}

void TMeUnsiDlg::TakeValue(TCellPos cell)
{
    ToModel();
    if (model_.TakeValue(cell.col, cell.row)) {
        FromModel();
        // The current cell is set again after reloading, so the cursor stays on the value just
        // taken.
        SetCurrentCell(cell);
    }
}

bool RunUncertaintyEntry(std::string& fileName)
{
    TMeUnsiDlg dlg(QApplication::activeWindow());
    // room for the component texts beside the four value columns
    return ExecEntryDialog(dlg, fileName, [&] { dlg.resize(800, 720); });
}

// The entry dialog in the table of entry dialogs and the dialog gallery.
extern const TProcedureDialog kUncertaintyDialog;
const TProcedureDialog kUncertaintyDialog { "uncertainty", "uncertainty", RunUncertaintyEntry };

}
