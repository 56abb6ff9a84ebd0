/*
 * Builds and drives the chart value entry dialog. The model's PrePeriodPage chooses between a
 * pre-period page with a statistics parameter box and a period page of numbered data rows. Build
 * lays out the head fields, the grid and the import buttons, then FromModel fills the grid from
 * the model; ToModel reads the head, the statistics and the cells back. OkClicked and reject both
 * copy the view into the model first, so the model's Ok, HasChanges and Cancel judge the current
 * texts. RunChartEntry returns the entered values only when Init succeeded and the dialog was
 * accepted.
 */
#include "gui/charts/chart_entry_dialog.h"

#include "app/base_data.h"
#include "charts/chart_entry_rules.h"
#include "gui/charts/chart_head_fields.h"
#include "gui/charts/chart_settings_boxes.h"
#include "gui/dialogs/dialog_support.h"
#include "gui/procedures/entry_dialog.h"
#include "paint/qt_text.h"
#include "platform/user_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zam {

namespace {
    constexpr int kPreHelp = 16300;
    constexpr int kPeriodHelp = 16400;

    // Every grid cell item comes from here. A read-only item loses only its editable flag and
    // stays selectable.
    QTableWidgetItem* Item(const std::string& text, bool editable)
    {
        auto* item = new QTableWidgetItem(ToQString(text));
        if (!editable)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        return item;
    }

    // A cell that was never set has no item, and it reads as an empty string.
    std::string CellText(const QTableWidget* grid, int row, int col)
    {
        const QTableWidgetItem* item = grid->item(row, col);
        return item == nullptr ? std::string() : FromQString(item->text());
    }
}

void TChartInpDlg::Build()
{
    auto* layout = new QVBoxLayout(this);
    head_ = new TChartHeadFields(this);
    head_->Show(model_);
    head_->SetLocked(model_.HeadLocked());
    layout->addWidget(head_);
    auto* body = new QHBoxLayout;
    // pre decides the whole layout. With it, column 0 holds values and the rows get labels.
    // Without it, column 0 holds the row number and the values start at column 1.
    bool pre = model_.PrePeriodPage();
    // stats_ is created only here, so on the period page it stays null. ToModel reads it only on
    // the pre-period page, and OkClicked checks it for null.
    if (pre) {
        stats_ = new TChartStatBox("Parameter", this);
        stats_->Set({ model_.periodLength, model_.exclusion, model_.parallelText, model_.autoRecalc });
        stats_->ShowParts(true, model_.ShowParallel());
        stats_->SetLocked(model_.ParamsLocked());
        body->addWidget(stats_);
    }
    std::vector<std::string> captions = pre ? model_.PreCaptions() : model_.PeriodCaptions();
    auto* gridBox
        = new QGroupBox(pre ? ToQString("Dateneingabe Vorperiode") : ToQString("Dateneingabe"), this);
    auto* gridLayout = new QVBoxLayout(gridBox);
    auto* grid = new TEntryGrid(0, static_cast<int>(captions.size()), gridBox);
    grid_ = grid;
    QStringList headers;
    for (const auto& c : captions)
        headers << ToQString(c);
    grid_->setHorizontalHeaderLabels(headers);
    grid_->verticalHeader()->setVisible(pre);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
    // every value column of a raw-value chart stays in sight
    int valueWidth = grid_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12;
    // The value columns start at 0 on the pre-period page and at 1 otherwise. With two value
    // columns on the period page, columns 1 and 2 get the value width.
    for (int c = pre ? 0 : 1; c < (pre ? 0 : 1) + model_.ValueColumns(); ++c)
        grid_->setColumnWidth(c, valueWidth);
    // The pre-period grid is sized to its value columns. For example, three columns of width 100
    // give a minimum width of 80 + 300 = 380; the period grid is fixed at 620.
    grid_->setMinimumSize(pre ? 80 + model_.ValueColumns() * valueWidth : 620, 360);
    // The model picks the cell that follows an entry, so the order in which the cursor moves on is
    // kept in one place.
    grid->onMoveOn = [this] {
        auto [row, col] = model_.NextCell(grid_->currentRow(), grid_->currentColumn());
        grid_->setCurrentCell(row, col);
    };
    // Pasting needs the current texts in the model first. The grid is refilled and the cursor put
    // back only when PasteAt returns true.
    grid->onPaste = [this] {
        int row = grid_->currentRow();
        int col = grid_->currentColumn();
        ToModel();
        if (model_.PasteAt(row, col)) {
            FromModel();
            grid_->setCurrentCell(row, col);
        }
    };
    if (!pre) {
        grid_->setColumnWidth(0, 50);
        // The columns are number, values, date and remark, so size - 2 is the date column, which
        // gets widened. The last column, the remark, stretches.
        grid_->setColumnWidth(static_cast<int>(captions.size()) - 2, 130);
        grid_->horizontalHeader()->setStretchLastSection(true);
    }
    gridLayout->addWidget(grid_);
    body->addWidget(gridBox, 1);
    auto* side = new QVBoxLayout;
    auto* clip = new QPushButton(ToQString("Import ZWA"), this);
    SetHint(*clip, "Kontrollierte Datenübernahme aus Zwischenablage|");
    auto* file = new QPushButton(ToQString("Import Datei"), this);
    SetHint(*file, "Kontrollierte Datenübernahme aus dif- oder csv-Datei|");
    for (auto* b : { clip, file }) {
        b->setAutoDefault(false);
        side->addWidget(b);
    }
    side->addStretch(1);
    body->addLayout(side);
    ConnectModelAction(clip, this, [this] { return model_.ImportFromClipboard(); });
    ConnectModelAction(file, this, [this] { return model_.ImportFromFile(); });
    layout->addLayout(body, 1);
    auto* box = OkCancelBox(*this, pre ? kPreHelp : kPeriodHelp);
    connect(box, &QDialogButtonBox::accepted, this, &TChartInpDlg::OkClicked);
    layout->addWidget(box);
    // The grid is filled last, so FromModel can place the cursor once all widgets exist.
    FromModel();
}

void TChartInpDlg::FromModel()
{
    // Updates stay off while every item is replaced, so the grid repaints once instead of once per
    // cell.
    grid_->setUpdatesEnabled(false);
    if (model_.PrePeriodPage()) {
        grid_->setRowCount(static_cast<int>(model_.pre.size()));
        QStringList labels;
        for (int r = 0; r < grid_->rowCount(); ++r) {
            labels << ToQString(PrePeriodRowLabel(r + 1));
            const auto& cells = model_.pre[static_cast<std::size_t>(r)];
            for (int c = 0; c < static_cast<int>(cells.size()); ++c)
                grid_->setItem(r, c, Item(cells[static_cast<std::size_t>(c)], true));
        }
        grid_->setVerticalHeaderLabels(labels);
    } else {
        // Called before the row count is taken, so any rows the model adds here are shown.
        model_.EnsureEmptyRows();
        int columns = model_.ValueColumns();
        grid_->setRowCount(static_cast<int>(model_.rows.size()));
        for (int r = 0; r < grid_->rowCount(); ++r) {
            const TChartRow& row = model_.rows[static_cast<std::size_t>(r)];
            bool editable = model_.RowEditable(r);
            // A row number of 0 or less shows an empty label cell that cannot be edited.
            grid_->setItem(r, 0, Item(row.number > 0 ? DataRowLabel(row.number) : std::string(), false));
            for (int c = 0; c < columns; ++c)
                grid_->setItem(r, 1 + c, Item(row.values[static_cast<std::size_t>(c)], editable));
            grid_->setItem(r, 1 + columns, Item(row.date, editable));
            grid_->setItem(r, 2 + columns, Item(row.remark, editable));
        }
    }
    grid_->setUpdatesEnabled(true);
    // The cursor goes to the value column of the first empty row, so entry continues where the
    // data ends.
    int first = model_.FirstEmptyRow();
    grid_->setCurrentCell(first, ValueColumn());
    grid_->scrollToItem(grid_->item(first, ValueColumn()));
    grid_->setFocus();
}

void TChartInpDlg::ToModel()
{
    head_->TakeInto(model_);
    if (model_.PrePeriodPage()) {
        TChartStatTexts stats = stats_->Texts();
        model_.periodLength = stats.periodLength;
        model_.exclusion = stats.exclusion;
        model_.parallelText = stats.parallel;
        model_.autoRecalc = stats.autoRecalc;
        // Assumes the grid has exactly model_.pre.size() rows, which FromModel set.
        for (int r = 0; r < grid_->rowCount(); ++r)
            for (int c = 0; c < model_.ValueColumns(); ++c)
                model_.pre[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = CellText(grid_, r, c);
        return;
    }
    int columns = model_.ValueColumns();
    // Bounded by both counts, so a grid row without a matching model row is skipped rather than
    // indexed.
    for (int r = 0; r < grid_->rowCount() && r < static_cast<int>(model_.rows.size()); ++r) {
        TChartRow& row = model_.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < columns; ++c)
            row.values[static_cast<std::size_t>(c)] = CellText(grid_, r, 1 + c);
        row.date = CellText(grid_, r, 1 + columns);
        row.remark = CellText(grid_, r, 2 + columns);
    }
}

void TChartInpDlg::OkClicked()
{
    // an open cell editor hands its text over before the grid is read
    if (QWidget* editor = QApplication::focusWidget(); editor != nullptr && grid_->isAncestorOf(editor))
        grid_->setFocus();
    ToModel();
    if (CloseOnOk(*this, model_.Ok()))
        return;
    if (model_.badField == TChartEntryModel::TField::Grid) {
        grid_->setFocus();
        // Grid errors arrive as a row and a column counted among the values only. ValueColumn
        // shifts that column, so bad column 0 on the period page lands on grid column 1.
        grid_->setCurrentCell(model_.badRow, ValueColumn() + model_.badCol);
    } else if (stats_ != nullptr) {
        stats_->FocusRefused(model_.badField);
    }
}

void TChartInpDlg::reject()
{
    ToModel();
    // The view is read first so HasChanges also sees edits not yet copied. If the user refuses to
    // discard them, the dialog stays open.
    if (!MayDiscardChanges(model_.HasChanges()))
        return;
    model_.Cancel();
    QDialog::reject();
}

std::optional<TEnteredValues> RunChartEntry(const std::string& file)
{
    TChartInpDlg dlg(QApplication::activeWindow());
    // Init runs before exec. If Init fails, nothing is returned and the dialog is never shown.
    if (!dlg.Init(file, CurrentUser().rights) || dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.Model().entered;
}

}
