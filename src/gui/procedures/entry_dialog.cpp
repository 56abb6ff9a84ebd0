/*
 * Implements the shared procedure entry dialog and its data grid. Init opens the model, then
 * builds the header fields, the grid with its side buttons, the procedure's own fields and the
 * bottom buttons in that order, and fills the widgets with FromModel. Each action on the data
 * first copies the widgets into the model with ToModel, lets the model act, and on success shows
 * the model again with FromModel. The grid reports Enter and paste through its onMoveOn and
 * onPaste callbacks. Cell positions are 1-based in the model and 0-based in the Qt table;
 * CurrentCell, SetCurrentCell, ReadInto and Show convert between them.
 */
#include "gui/procedures/entry_dialog.h"

#include "app/settings.h"
#include "gui/dialogs/dialog_support.h"
#include "gui/dialogs/presets_dialog.h"
#include "paint/qt_canvas.h"
#include "paint/qt_text.h"
#include "platform/user_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zam {

TEntryGrid::TEntryGrid(int rows, int cols, QWidget* parent)
    : QTableWidget(rows, cols, parent)
{
}

void TEntryGrid::keyPressEvent(QKeyEvent* event)
{
    // Return and keypad Enter are both consumed here, editing or not, so the key never reaches the
    // dialog.
    bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        // while a cell is edited its delegate takes the text first and the
        // move follows in closeEditor
        if (state() != EditingState && onMoveOn)
            onMoveOn();
        event->accept();
        return;
    }
    // Paste and Delete are taken over only while no editor is open; inside an editor they go
    // through the base class to the line edit.
    if (state() != EditingState && event->matches(QKeySequence::Paste) && onPaste) {
        onPaste();
        event->accept();
        return;
    }
    // Example: a digit typed on a read-only column first moves to the model's next cell; if that
    // cell is editable, the key falls through to the base class and starts editing there with the
    // digit.
    if (state() != EditingState && TypedOnReadOnlyCell(*event)) {
        // the key goes to the next cell that takes it, never into nothing
        if (onMoveOn)
            onMoveOn();
        if (!CurrentCellEditable()) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    // Only editable selected cells are cleared, so the texts of read-only columns stay.
    if (state() != EditingState && event->key() == Qt::Key_Delete) {
        for (QTableWidgetItem* item : selectedItems())
            if (item->flags().testFlag(Qt::ItemIsEditable))
                item->setText(QString());
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

bool TEntryGrid::CurrentCellEditable() const
{
    const QTableWidgetItem* item = currentItem();
    return item != nullptr && item->flags().testFlag(Qt::ItemIsEditable);
}

bool TEntryGrid::TypedOnReadOnlyCell(const QKeyEvent& event) const
{
    // A chord with Control, Alt or Meta is a command, not typing; only printable text counts.
    bool command = (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    return !command && !event.text().isEmpty() && event.text().at(0).isPrint() && currentItem() != nullptr
        && !CurrentCellEditable();
}

void TEntryGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The delegate gives SubmitModelCache on Enter. It is passed on as NoHint, and the move is
    // made through onMoveOn only after the base class has taken the edited text.
    bool moveOn = hint == QAbstractItemDelegate::SubmitModelCache;
    QTableWidget::closeEditor(editor, moveOn ? QAbstractItemDelegate::NoHint : hint);
    if (moveOn && onMoveOn)
        onMoveOn();
}

TEntryDlg::TEntryDlg(QWidget* parent)
    : QDialog(parent)
{
    NoMaximiseButton(*this);
}

QLineEdit* TEntryDlg::Edit(int slot) const
{
    auto it = edits_.find(slot);
    return it == edits_.end() ? nullptr : it->second;
}

QComboBox* TEntryDlg::Field(int slot) const
{
    auto it = combos_.find(slot);
    return it == combos_.end() ? nullptr : it->second;
}

QPushButton* TEntryDlg::AddButton(QVBoxLayout& layout, const char* caption, const char* hint)
{
    auto* b = new QPushButton(ToQString(caption), this);
    b->setAutoDefault(false);
    // With the default empty hint no tooltip is set.
    if (*hint != '\0')
        SetHint(*b, hint);
    layout.addWidget(b);
    return b;
}

void TEntryDlg::AddOwnButtons(QVBoxLayout&) { }

void TEntryDlg::AddOwnFields(QVBoxLayout&) { }

// The slot is added to fields_ so that FromModel applies maxLength and fills it. Init calls
// AddOwnFields before FromModel, so binding there is in time.
QLineEdit* TEntryDlg::BindSlot(int slot, int maxLength)
{
    auto* edit = new QLineEdit(this);
    TEntryField field;
    field.slot = slot;
    field.maxLength = maxLength;
    fields_.push_back(field);
    edits_[slot] = edit;
    return edit;
}

TCellPos TEntryDlg::CurrentCell() const
{
    // Qt reports -1 without a current cell; clamping gives the model cell (1,1). Example:
    // currentColumn 0 and currentRow 4 give col 1, row 5.
    return { std::max(grid_->currentColumn(), 0) + 1, std::max(grid_->currentRow(), 0) + 1 };
}

void TEntryDlg::SetCurrentCell(TCellPos cell)
{
    grid_->setCurrentCell(cell.row - 1, cell.col - 1);
    // after a message or a button the user goes on typing into that cell
    grid_->setFocus();
}

bool TEntryDlg::Init(const std::string& fileName)
{
    TEntryModel& m = EntryModel();
    if (!m.Open(fileName))
        return false;
    setWindowTitle(ToQString(m.Caption()));
    QColor focus = ToQColor(Settings().Colour(12));
    setStyleSheet(QStringLiteral("QLineEdit:focus, QComboBox:focus { background: %1; }").arg(focus.name()));
    auto* layout = new QVBoxLayout(this);
    BuildHeader(*layout);
    BuildBody(*layout);
    AddOwnFields(*layout);
    BuildBottom(*layout);
    FromModel();
    resize(520, 720);
    return true;
}

void TEntryDlg::BuildHeader(QVBoxLayout& layout)
{
    TEntryModel& m = EntryModel();
    auto* head = new QGridLayout;
    int row = 0;
    // Each header field goes into fields_ so that FromModel can later set its limit and text.
    for (const TEntryField& f : m.HeadFields()) {
        fields_.push_back(f);
        std::string heading = m.FieldHeading(f.slot);
        if (!heading.empty()) {
            auto* caption = new QLabel(ToQString(heading), this);
            QFont bold = caption->font();
            bold.setBold(true);
            caption->setFont(bold);
            head->addWidget(caption, row++, 0, 1, 2);
        }
        head->addWidget(new QLabel(ToQString(f.label), this), row, 0);
        QLineEdit* edit = nullptr;
        if (f.choice) {
            auto* combo = new QComboBox(this);
            // Free text may be typed, but typed text is never added to the list of choices.
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            for (const auto& c : f.choices)
                combo->addItem(ToQString(c));
            combo->setCurrentText(QString());
            combos_[f.slot] = combo;
            edit = combo->lineEdit();
            head->addWidget(combo, row, 1);
        } else {
            edit = new QLineEdit(this);
            head->addWidget(edit, row, 1);
        }
        // The filter is installed on every header edit, but eventFilter acts only on paste in the
        // title edit.
        edit->installEventFilter(this);
        edits_[f.slot] = edit;
        auto* paste = new QPushButton(QStringLiteral("Zw"), this);
        paste->setAutoDefault(false);
        paste->setFixedWidth(34);
        SetHint(*paste, f.pasteHint);
        head->addWidget(paste, row, 2);
        int slot = f.slot;
        ConnectModelAction(paste, this, [this, slot] {
            // The slot is captured by value, and headSlots is looked up at click time, not at
            // build time.
            return EntryModel().PasteFirstCell(EntryModel().headSlots[static_cast<std::size_t>(slot)]);
        });
        if (!f.unitHint.empty()) {
            auto* unit = new QPushButton(QStringLiteral("[xx/xx]"), this);
            unit->setAutoDefault(false);
            SetHint(*unit, f.unitHint);
            head->addWidget(unit, row, 3);
            ConnectModelAction(unit, this, [this, slot] {
                return EntryModel().ChooseUnitFor(EntryModel().headSlots[static_cast<std::size_t>(slot)]);
            });
        }
        ++row;
    }
    layout.addLayout(head);
}

void TEntryDlg::BuildBody(QVBoxLayout& layout)
{
    TEntryModel& m = EntryModel();
    grid_ = new TEntryGrid(m.DataRows(), m.DataColumns(), this);
    grid_->ShowCaptions(m);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Every caption readable: columns share the width equally while that
    // fits, otherwise each is as wide as its caption and the last takes the
    // rest.
    int widest = 0;
    int sum = 0;
    for (int c = 1; c <= m.DataColumns(); ++c) {
        // Each column needs its caption width plus 16 px, at least 64. Example: four columns with
        // the widest at 120 give 480 > 420, so columns size to contents and the grid's minimum
        // width is their sum plus the frame; three 64 px columns (192) stay stretched equally.
        int w = std::max(grid_->fontMetrics().horizontalAdvance(ToQString(m.ColumnCaption(c))) + 16, 64);
        widest = std::max(widest, w);
        sum += w;
    }
    int frame = grid_->verticalHeader()->sizeHint().width() + 24;
    if (widest * m.DataColumns() > 420) {
        grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        grid_->horizontalHeader()->setStretchLastSection(true);
        grid_->horizontalHeader()->setMinimumSectionSize(64);
        grid_->setMinimumWidth(sum + frame);
    }
    grid_->setStyleSheet(
        QStringLiteral("QTableWidget { background:%1; color:%2; }")
            .arg(ToQColor(Settings().Colour(7)).name(), ToQColor(Settings().Colour(8)).name()));
    grid_->onMoveOn = [this] {
        // where Enter goes may depend on what the grid holds now
        grid_->ReadInto(EntryModel().grid);
        // NextCell is given the cell Enter was pressed on and returns the 1-based target.
        SetCurrentCell(EntryModel().NextCell(CurrentCell().col, CurrentCell().row));
    };
    grid_->onPaste = [this] { PasteIntoGrid(); };

    auto* side = new QVBoxLayout;
    QPushButton* pasteData = AddButton(*side, m.PasteButtonCaption().c_str());
    connect(pasteData, &QPushButton::clicked, this, [this] { PasteIntoGrid(); });
    AddOwnButtons(*side);
    auto* importPanel = new QGroupBox(ToQString(" Gesamt-Import aus "), this);
    auto* importLayout = new QVBoxLayout(importPanel);
    QPushButton* fromClip = AddButton(*importLayout, "&Zwischenablage");
    QPushButton* fromFile = AddButton(*importLayout, "&Datei");
    side->addWidget(importPanel);
    side->addStretch(1);
    // The import panel and the grid panel are built for every model and only hidden when the model
    // does not show them.
    importPanel->setVisible(m.ShowImportPanel());
    ConnectModelAction(fromClip, this, [this] { return EntryModel().ImportFromClipboard(); });
    ConnectModelAction(fromFile, this, [this] { return EntryModel().ImportFromFile(); });
    QWidget* bodyPanel
        = m.GridHeading().empty() ? new QWidget(this) : new QGroupBox(ToQString(m.GridHeading()), this);
    auto* body = new QHBoxLayout(bodyPanel);
    if (m.GridHeading().empty())
        body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(grid_, 1);
    body->addLayout(side);
    layout.addWidget(bodyPanel, 1);
    bodyPanel->setVisible(m.ShowGrid());
}

void TEntryDlg::AddRowMoveButtons(QVBoxLayout& side)
{
    auto move = [this](int delta) {
        ToModel();
        TCellPos cell = CurrentCell();
        // The cursor follows the moved row: row 3 with delta -1 lands on row 2. When the model
        // refuses the move, nothing is redrawn or moved.
        if (EntryModel().MoveRow(cell.row, delta)) {
            FromModel();
            SetCurrentCell({ cell.col, cell.row + delta });
        }
    };
    connect(AddButton(side, "Zeile nach &oben"), &QPushButton::clicked, this, [move] { move(-1); });
    connect(AddButton(side, "Zeile nach &unten"), &QPushButton::clicked, this, [move] { move(1); });
}

void TEntryDlg::AddXSeriesButtons(QVBoxLayout& side, double lowest)
{
    connect(AddButton(side, "&xi  fortsetzen", "x-Reihe fortsetzen"), &QPushButton::clicked, this,
        [this, lowest] {
            ToModel();
            TCellPos cell = CurrentCell();
            // Continuing is only allowed from the x column (column 1); elsewhere it beeps.
            if (cell.col != 1) {
                Beep();
                return;
            }
            if (EntryModel().ContinueSeries(cell.row, lowest)) {
                FromModel();
                // The cursor advances to the next row unless it is on the last data row.
                if (cell.row < EntryModel().DataRows())
                    SetCurrentCell({ 1, cell.row + 1 });
            }
        });
    AddRowMoveButtons(side);
    connect(AddButton(side, "&Sortieren", "Sortieren nach x-Werten"), &QPushButton::clicked, this, [this] {
        ToModel();
        TCellPos cell = CurrentCell();
        // The cursor stays at the same position and does not follow its row to its sorted place.
        EntryModel().SortRowsByX();
        FromModel();
        // typing goes on in the grid, not on the button
        SetCurrentCell(cell);
    });
}

void TEntryDlg::BuildBottom(QVBoxLayout& layout)
{
    TEntryModel& m = EntryModel();
    if (m.ShowCopyPanel()) {
        auto* copyLayout = new QVBoxLayout;
        QPushButton* copyHead = AddButton(*copyLayout, "&Kopfdaten übernehmen von  . . . . . . . .");
        ConnectModelAction(copyHead, this, [this] { return EntryModel().CopyHeader(); });
        layout.addLayout(copyLayout);
    }
    if (m.ShowParameterPanel()) {
        auto* parameterLayout = new QVBoxLayout;
        QPushButton* params = AddButton(*parameterLayout, "&Individuelle Parametereinstellungen");
        connect(params, &QPushButton::clicked, this, [this] {
            TEntryModel& model = EntryModel();
            // The model takes the edited presets only when the presets dialog reports acceptance.
            std::array<std::string, 18> p = model.ParameterPresets();
            if (EditPresets(p, model.ParameterItems(), model.ParameterCaption(), this))
                model.TakeParameters(p);
        });
        layout.addLayout(parameterLayout);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    // No button is auto-default, so Enter in a field or the grid does not press OK.
    ok->setAutoDefault(false);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)->setAutoDefault(false);
    AddHelpButton(*buttons, m.HelpContext(), 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &TEntryDlg::OkClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &TEntryDlg::reject);
    layout.addWidget(buttons);
}

void TEntryDlg::PasteIntoGrid()
{
    ToModel();
    TCellPos cell = CurrentCell();
    if (EntryModel().PasteIntoGrid(cell.col, cell.row))
        FromModel();
}

// Every cell is written, empty items as "", so a cell cleared in the view is cleared in the model
// too.
void TEntryGrid::ReadInto(TStringGrid& grid) const
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* cell = item(r, c);
            grid.SetCell(c + 1, r + 1, cell != nullptr ? FromQString(cell->text()) : std::string());
        }
}

void TEntryGrid::Show(const TStringGrid& grid)
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* cell = item(r, c);
            if (cell == nullptr) {
                // Items are created on the first Show, right-aligned; FromModel depends on every
                // item existing when it sets the flags after Show.
                cell = new QTableWidgetItem;
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                setItem(r, c, cell);
            }
            cell->setText(ToQString(grid.Cell(c + 1, r + 1)));
        }
}

void TEntryGrid::ShowCaptions(const TEntryModel& model)
{
    QStringList columns;
    for (int c = 1; c <= model.DataColumns(); ++c)
        columns << ToQString(model.ColumnCaption(c));
    setHorizontalHeaderLabels(columns);
    QStringList rows;
    for (int r = 1; r <= model.DataRows(); ++r)
        rows << ToQString(model.RowLabel(r));
    setVerticalHeaderLabels(rows);
}

void TEntryDlg::ToModel()
{
    TEntryModel& m = EntryModel();
    for (const auto& [slot, edit] : edits_)
        m.headSlots[static_cast<std::size_t>(slot)] = FromQString(edit->text());
    grid_->ReadInto(m.grid);
}

void TEntryDlg::FromModel()
{
    TEntryModel& m = EntryModel();
    for (const TEntryField& f : fields_) {
        QLineEdit* edit = Edit(f.slot);
        // the limit first, so that no stored text is cut by it; a longer
        // choice or paste is shown red and refused by OK, never cut
        ShowTextLimit(*edit, f.label.substr(0, f.label.find(':')), m.FieldMaxLength(f),
            static_cast<int>(kHeadTextLength));
        edit->setText(ToQString(m.headSlots[static_cast<std::size_t>(f.slot)]));
        edit->setCursorPosition(0);
    }
    grid_->Show(m.grid);
    // Editability is set again after each Show, because Show only sets texts and creates missing
    // items as editable.
    for (int r = 0; r < grid_->rowCount(); ++r)
        for (int c = 0; c < grid_->columnCount(); ++c)
            if (!m.ColumnEditable(c + 1)) {
                QTableWidgetItem* item = grid_->item(r, c);
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                item->setBackground(palette().window());
            }
}

void TEntryDlg::OkClicked()
{
    ToModel();
    TEntryModel& m = EntryModel();
    // badSlot is cleared before Ok so that a slot from an earlier attempt is not focused; badRow
    // is not cleared here.
    m.badSlot = 0;
    if (CloseOnOk(*this, m.Ok()))
        return;
    FromModel();
    // A bad header field takes precedence over a bad grid cell when choosing where the focus goes.
    if (m.badSlot > 0 && Edit(m.badSlot) != nullptr)
        FocusField(*Edit(m.badSlot));
    else if (m.badRow > 0)
        SetCurrentCell({ m.badCol, m.badRow });
}

void TEntryDlg::reject()
{
    ToModel();
    // The dialog closes only when the model agrees to discard; otherwise it stays open with the
    // texts already in the model.
    if (EntryModel().MayDiscard())
        QDialog::reject();
}

bool TEntryDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The paste is consumed even when PasteFirstCell fails, so the title edit never gets the plain
    // clipboard text.
    if (event->type() == QEvent::KeyPress && watched == Title()
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        ToModel();
        if (EntryModel().PasteFirstCell(EntryModel().headSlots[1]))
            FromModel();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool ExecEntryDialog(TEntryDlg& dlg, std::string& fileName, const std::function<void()>& fit)
{
    if (!dlg.Init(fileName))
        return false;
    // fit runs once the dialog is fully built and filled, before it is shown.
    if (fit)
        fit();
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // The caller's name is replaced only on OK, by the name the model saved under.
    fileName = dlg.EntryModel().fileName;
    return true;
}

}
