/*
 * Runs the control limit recalculation as a two-page dialog over a TLimitCheckModel. The first
 * page lists the rows with an exclusion mark in column 0, which a click there or Space toggles.
 * Its OK computes new limits and switches to the second page, which shows the result lines and
 * asks whether to take them. Yes accepts only when the model's Accept succeeds, No returns to the
 * list, and closing cancels the model.
 */
#include "gui/charts/chart_limit_check_dialog.h"

#include "gui/dialogs/dialog_support.h"
#include "paint/qt_text.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zam {

namespace {
    constexpr int kCheckHelp = 16500;
}

void TChLimDlg::Build()
{
    auto* layout = new QVBoxLayout(this);
    auto* head = new QLabel(ToQString(model_.title + "\n" + model_.method + "\n" + model_.parameter
                                + "   /   " + model_.measured),
        this);
    head->setEnabled(false);
    layout->addWidget(head);
    pages_ = new QStackedWidget(this);
    auto* gridPage = new QWidget(pages_);
    auto* g = new QVBoxLayout(gridPage);
    g->addWidget(new QLabel(ToQString("Werte ausschließen: Klick in die erste Spalte (X)"), gridPage));
    std::vector<std::string> captions = model_.Captions();
    grid_ = new QTableWidget(0, static_cast<int>(captions.size()), gridPage);
    QStringList headers;
    for (const auto& c : captions)
        headers << ToQString(c);
    grid_->setHorizontalHeaderLabels(headers);
    grid_->verticalHeader()->setVisible(false);
    // Cells are never edited; the only change possible is the exclusion toggle, and it goes
    // through the model.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setMinimumSize(680, 380);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
    grid_->setColumnWidth(0, 36);
    grid_->setColumnWidth(1, 50);
    // The widths follow FillGrid's column order: mark, number, value, date, remark, warning.
    grid_->setColumnWidth(3, 130);
    grid_->setColumnWidth(4, 200);
    // the warning marks stay in sight whatever the remarks take
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The filter handles Space on the grid; see eventFilter.
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (col != 0)
            return;
        // Every toggle refills the whole grid from the model, so the marks shown always match the
        // model's rows.
        model_.Toggle(row);
        FillGrid();
    });
    g->addWidget(grid_);
    auto* gridButtons = OkCancelBox(*this, kCheckHelp);
    connect(gridButtons, &QDialogButtonBox::accepted, this, &TChLimDlg::OkClicked);
    g->addWidget(gridButtons);
    // Page 0 is the list and page 1 the result. OnResultPage, OkClicked and NoClicked depend on
    // this order.
    pages_->addWidget(gridPage);

    auto* resultPage = new QWidget(pages_);
    auto* r = new QVBoxLayout(resultPage);
    result_ = new QPlainTextEdit(resultPage);
    result_->setReadOnly(true);
    result_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    r->addWidget(result_);
    r->addWidget(new QLabel(ToQString(TLimitCheckModel::Question()), resultPage));
    auto* answer = new QDialogButtonBox(resultPage);
    auto* yes = answer->addButton(QStringLiteral("&Ja"), QDialogButtonBox::YesRole);
    auto* no = answer->addButton(QStringLiteral("&Nein"), QDialogButtonBox::NoRole);
    connect(yes, &QPushButton::clicked, this, &TChLimDlg::YesClicked);
    connect(no, &QPushButton::clicked, this, &TChLimDlg::NoClicked);
    r->addWidget(answer);
    pages_->addWidget(resultPage);
    layout->addWidget(pages_);
    FillGrid();
}

void TChLimDlg::FillGrid()
{
    grid_->setRowCount(static_cast<int>(model_.rows.size()));
    for (int k = 0; k < grid_->rowCount(); ++k) {
        const auto& c = model_.rows[static_cast<std::size_t>(k)];
        // The number column shows, for example, row number 7 as "7.".
        const std::string cells[] = { TLimitCheckModel::ExcludeMark(c), std::to_string(c.number) + ".",
            c.value, c.date, c.remark, TLimitCheckModel::WarningMark(c) };
        for (int col = 0; col < 6; ++col)
            grid_->setItem(k, col, new QTableWidgetItem(ToQString(cells[col])));
    }
}

bool TChLimDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Space excludes the current value as the click into the first column does
    if (watched == grid_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && grid_->currentRow() >= 0) {
        int row = grid_->currentRow();
        int col = grid_->currentColumn();
        model_.Toggle(row);
        FillGrid();
        // The cell is set back after the refill, so Space can be pressed again on the same value.
        grid_->setCurrentCell(row, col);
        // Returning true keeps the key away from the grid's own handling.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TChLimDlg::OnResultPage() const { return pages_->currentIndex() == 1; }

void TChLimDlg::OkClicked()
{
    // If the computation is refused, the dialog stays on the list page. Otherwise the result lines
    // are joined, one per text line, before the page switch.
    if (!model_.Compute())
        return;
    std::string text;
    for (const auto& l : model_.ResultLines())
        text += l + "\n";
    result_->setPlainText(ToQString(text));
    pages_->setCurrentIndex(1);
}

void TChLimDlg::YesClicked()
{
    // A failed Accept leaves the dialog open on the result page.
    if (model_.Accept())
        accept();
}

void TChLimDlg::NoClicked() { pages_->setCurrentIndex(0); }

void TChLimDlg::reject()
{
    // The model is cancelled before the dialog closes, for the Cancel button and for closing the
    // window alike.
    model_.Cancel();
    QDialog::reject();
}

bool RunLimitCheck(const std::string& file) { return RunFileModelDialog<TChLimDlg>(file); }

}
