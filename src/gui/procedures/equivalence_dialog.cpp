/*
 * Builds the Qt dialogs for entering an equivalence study. TGlwDlg0 edits the initial variance
 * comparison and TGlwDlgA a list of real-sample tests plus the data grid of one test; the models
 * behind them hold the data and run every action. The widgets mirror model fields. Handlers first
 * push the widgets into the model with ToModel, call one model action, and only when it succeeds
 * pull the model back with FromModel or Refresh, so new handlers should keep that order.
 * RunEquivalenceEntry hands both dialogs to RunGlwEntryStep. The file also defines gallery samples
 * written to a temporary folder and the registration constant.
 */
#include "gui/procedures/equivalence_dialog.h"

#include "gui/procedures/procedure_dialogs.h"

#include "app/base_data.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "gui/dialogs/dialog_support.h"
#include "paint/qt_text.h"
#include "platform/user_dialogs.h"
#include "procedures/equivalence/equivalence_calibration_take.h"
#include "procedures/equivalence/equivalence_entry.h"
#include "procedures/equivalence/equivalence_layout.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zam {

namespace {
    // Push button with autoDefault off, so getting focus does not make it the dialog's default
    // button for Enter. A hint is set only when a non-empty one is given, so the default "" leaves
    // the button without one.
    QPushButton* Button(QWidget* parent, const char* caption, const char* hint = "")
    {
        auto* b = new QPushButton(ToQString(caption), parent);
        b->setAutoDefault(false);
        if (*hint != '\0')
            SetHint(*b, hint);
        return b;
    }

    // A read-only probability stepped by two arrows through 90, 95, 99.
    QLineEdit* Stepper(QWidget* parent, QGridLayout& grid, int row, const char* caption,
        const std::function<void(bool)>& step)
    {
        // Fills one grid row: caption in column 0, the edit in 1, the up arrow in 2, the down
        // arrow in 3 and "%" in 4. Callers stretch column 5 so these stay packed to the left. The
        // edit is read-only and Stepper never writes it, so the step callback must set the new
        // text itself.
        grid.addWidget(new QLabel(ToQString(caption), parent), row, 0);
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(true);
        edit->setMaximumWidth(48);
        edit->setAlignment(Qt::AlignRight);
        grid.addWidget(edit, row, 1);
        for (bool up : { true, false }) {
            auto* arrow = new QToolButton(parent);
            arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
            arrow->setToolTip(ToQString(up ? "Wahrscheinlichkeit erhöhen" : "Wahrscheinlichkeit verringern"));
            grid.addWidget(arrow, row, up ? 2 : 3);
            // The lambda copies step because the std::function is only a reference parameter that
            // would dangle once Stepper returns. up is true for the up arrow and false for the
            // down arrow.
            QObject::connect(arrow, &QToolButton::clicked, parent, [step, up] { step(up); });
        }
        grid.addWidget(new QLabel(ToQString(" % "), parent), row, 4);
        return edit;
    }

    // OK and Abbrechen, both without autoDefault, plus the help button for the given context. The
    // box is not wired to the dialog here, so each caller connects accepted and rejected itself.
    QDialogButtonBox* Buttons(QDialog* dialog, int helpContext)
    {
        auto* buttons = new QDialogButtonBox(dialog);
        buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setAutoDefault(false);
        buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)->setAutoDefault(false);
        AddHelpButton(*buttons, helpContext, 0);
        return buttons;
    }
}

// Installs the model's confirmTake hook so the model can ask the user through
// RunGlwCalibrationTake, parented to this dialog. The hook returns the user's choice as true or
// false. Capturing this is sound only because model_ is a member and cannot outlive the dialog.
TGlwDlg0::TGlwDlg0(int kind, QWidget* parent)
    : TModelEntryDlg(parent, kind)
{
    model_.confirmTake
        = [this](const TGlwCalibrationTake& take) { return RunGlwCalibrationTake(take, this); };
}

// Runs the pattern's own FromModel, then writes the fields the pattern does not know: the four
// N/Vxo texts and both probabilities. figures_ entries stay null unless AddOwnFields built them
// for kind 0, hence the null check. pF is read from headSlots at kPFSlot, while pG has its own
// field.
void TGlwDlg0::Refresh()
{
    FromModel();
    // Must follow the [side][k] order that AddOwnFields uses for figures_: side 0 is the reference
    // method, side 1 the comparison method; k 0 is N and k 1 is Vxo.
    const std::string* texts[2][2] = { { &model_.nRef, &model_.vxoRef }, { &model_.nCmp, &model_.vxoCmp } };
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 2; ++k)
            if (figures_[side][k] != nullptr)
                figures_[side][k]->setText(ToQString(*texts[side][k]));
    pF_->setText(ToQString(model_.headSlots[TEquivalenceVarianceEntry::kPFSlot]));
    pG_->setText(ToQString(model_.pG));
}

// For kind 0, adds a group with the N and Vxo edits of both methods, their paste buttons and a
// calibration take-over button per method. For every kind, adds the pF and pG steppers, with the
// pG row visible only for kind 1. It ends with Refresh so the new widgets show the model's values.
void TGlwDlg0::AddOwnFields(QVBoxLayout& body)
{
    if (model_.Kind() == 0) {
        auto* page = new QGroupBox(ToQString("Verfahren kalibrierfähig"), this);
        auto* grid = new QGridLayout(page);
        const char* sides[] = { "Referenzverfahren :", "Vergleichsverfahren :" };
        std::string* texts[2][2] = { { &model_.nRef, &model_.vxoRef }, { &model_.nCmp, &model_.vxoCmp } };
        for (int side = 0; side < 2; ++side) {
            grid->addWidget(new QLabel(ToQString(sides[side]), page), side, 0);
            const char* labels[] = { "N:", "Vxo:" };
            for (int k = 0; k < 2; ++k) {
                // Each k takes three columns starting at 1 + 3k: the label, the edit at 2 + 3k and
                // the paste button at 3 + 3k. For k = 0 that is columns 1, 2, 3; for k = 1 it is
                // 4, 5, 6. The "%" then goes to column 7 and the take-over button to column 8.
                grid->addWidget(new QLabel(ToQString(labels[k]), page), side, 1 + 3 * k, Qt::AlignRight);
                auto* edit = new QLineEdit(page);
                edit->setMinimumWidth(64);
                edit->setMaximumWidth(90);
                grid->addWidget(edit, side, 2 + 3 * k);
                figures_[side][k] = edit;
                std::string* target = texts[side][k];
                // Typing writes straight into the model's string, so these four fields reach the
                // model without ToModel. target points into model_, which lives as long as the
                // dialog.
                connect(edit, &QLineEdit::textChanged, this,
                    [target](const QString& t) { *target = FromQString(t); });
                QPushButton* paste = Button(page, "Zw",
                    k == 0 ? "N aus Zwischenablage kopieren|" : "Vxo aus Zwischenablage kopieren|");
                paste->setFixedWidth(34);
                grid->addWidget(paste, side, 3 + 3 * k);
                // ToModel first carries the pattern's other edits into the model before
                // PasteFirstCell changes the target. Refresh then rewrites every edit, but only
                // when the paste reports success.
                connect(paste, &QPushButton::clicked, this, [this, target] {
                    ToModel();
                    if (model_.PasteFirstCell(*target))
                        Refresh();
                });
            }
            grid->addWidget(new QLabel(ToQString(" % "), page), side, 7);
            QPushButton* take = Button(page, "Aus Kalibrierungsdatei übernehmen");
            grid->addWidget(take, side, 8);
            // side tells TakeCalibration which method to fill: 0 for the reference, 1 for the
            // comparison. The edits are refreshed only when it reports true.
            connect(take, &QPushButton::clicked, this, [this, side] {
                ToModel();
                if (model_.TakeCalibration(side))
                    Refresh();
            });
        }
        body.addWidget(page);
    }
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    // Each step callback rewrites only its own edit. pF is read back from the same headSlots entry
    // that Refresh uses.
    pF_ = Stepper(panel, *grid, 0, "F-Test Varianzenvergleich :  p =", [this](bool up) {
        model_.StepPF(up);
        pF_->setText(ToQString(model_.headSlots[TEquivalenceVarianceEntry::kPFSlot]));
    });
    pG_ = Stepper(panel, *grid, 1, "Grubbs-Ausreißertest :  p =", [this](bool up) {
        model_.StepPG(up);
        pG_->setText(ToQString(model_.pG));
    });
    grid->setColumnStretch(5, 1);
    // Walks every column of row 1, the pG row, and shows its caption, edit, arrows and "%" only
    // for kind 1. Empty cells give a null item, hence the check.
    for (int c = 0; c < grid->columnCount(); ++c)
        if (QLayoutItem* item = grid->itemAtPosition(1, c); item != nullptr && item->widget() != nullptr)
            item->widget()->setVisible(model_.Kind() == 1);
    // The enabled state of both steppers is set once here; Refresh does not change it.
    panel->setEnabled(model_.ProbabilitiesEnabled());
    body.addWidget(panel);
    // For kind 0 a stretch keeps the fields at the top. RunEquivalenceEntry then shrinks the
    // dialog to its size-hint height.
    if (model_.Kind() == 0)
        body.addStretch(1);
    Refresh();
}

// Modal confirmation on the stack: a bold title and five label/value rows. It returns true only
// for Übernehmen; Abbrechen or closing the window gives false. parent may be null, as the gallery
// sample passes.
bool RunGlwCalibrationTake(const TGlwCalibrationTake& take, QWidget* parent)
{
    QDialog dlg(parent);
    NoMaximiseButton(dlg);
    dlg.setWindowTitle(ToQString(take.Caption()));
    auto* layout = new QVBoxLayout(&dlg);
    auto* title = new QLabel(ToQString(take.title), &dlg);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    auto* grid = new QGridLayout;
    const std::pair<const char*, const std::string*> rows[]
        = { { "Methode : ", &take.method }, { "Parameter : ", &take.parameter },
              { "Messwert : ", &take.measured }, { "N : ", &take.n }, { "Vxo : ", &take.vxo } };
    int r = 0;
    for (const auto& [label, value] : rows) {
        grid->addWidget(new QLabel(ToQString(label), &dlg), r, 0, Qt::AlignRight);
        // The suffix is chosen by comparing the pointer with &take.vxo, so only the Vxo row gets
        // it. For example, "1.234" shows as "1.234 %".
        grid->addWidget(new QLabel(ToQString(*value + (value == &take.vxo ? " %" : "")), &dlg), r, 1);
        ++r;
    }
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(&dlg);
    buttons->addButton(ToQString("Übernehmen"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    layout->addWidget(buttons);
    dlg.setMinimumWidth(420);
    return dlg.exec() == QDialog::Accepted;
}

// Stacks the list page at index 0 and the test page at index 1; OnTestPage, ShowTest and reject
// rely on that order. FromModel comes last because it touches widgets of both pages, such as pT_
// on the list page and shortName_ once a test is open.
void TGlwDlgA::Build()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(ToQString("Titel :"), this), 0, 0);
    title_ = new QLineEdit(this);
    title_->setMaxLength(50);
    top->addWidget(title_, 0, 1);
    top->addWidget(new QLabel(ToQString("Parameter (xi) :"), this), 1, 0);
    parameter_ = new QLabel(ToQString(model_.parameter), this);
    top->addWidget(parameter_, 1, 1);
    layout->addLayout(top);
    pages_ = new QStackedWidget(this);
    pages_->addWidget(BuildListPage());
    pages_->addWidget(BuildTestPage());
    layout->addWidget(pages_, 1);
    FromModel();
    resize(1000, 640);
}

// Method names over a list of entries with Bearbeiten and Löschen, the pT and pChi steppers, and
// the page's own OK/Abbrechen box. Each page carries its own box, so it hides together with its
// page.
QWidget* TGlwDlgA::BuildListPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PAusw"));
    auto* layout = new QVBoxLayout(page);
    auto* methods = new QGridLayout;
    methods->addWidget(new QLabel(ToQString("Referenzverfahren :"), page), 0, 0);
    methods->addWidget(new QLabel(ToQString(model_.refMethod), page), 0, 1);
    methods->addWidget(new QLabel(ToQString("Vergleichsverfahren :"), page), 1, 0);
    methods->addWidget(new QLabel(ToQString(model_.cmpMethod), page), 1, 1);
    methods->setColumnStretch(1, 1);
    layout->addLayout(methods);
    auto* row = new QHBoxLayout;
    list_ = new QListWidget(page);
    // A fixed font gives every character of the entry texts the same width.
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    row->addWidget(list_, 1);
    auto* side = new QVBoxLayout;
    QPushButton* work = Button(page, "&Bearbeiten", "Ausgewählten Eintrag bearbeiten");
    side->addWidget(work);
    delete_ = Button(page, "&Löschen", "Ausgewählten Test löschen");
    side->addWidget(delete_);
    side->addStretch(1);
    row->addLayout(side);
    layout->addLayout(row, 1);
    // Both Bearbeiten and a double click open the current row. That row is -1 when nothing is
    // selected, which is passed to the model as it is.
    connect(work, &QPushButton::clicked, this, [this] { OpenEntry(list_->currentRow()); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OpenEntry(list_->currentRow()); });
    // When the model deletes the current test and reports true, accept ends exec with Accepted.
    // RunEquivalenceEntry then takes the model's file name just as after OK.
    connect(delete_, &QPushButton::clicked, this, [this] {
        ToModel();
        if (model_.Delete(list_->currentRow()))
            accept();
    });
    probabilities_ = new QWidget(page);
    auto* grid = new QGridLayout(probabilities_);
    grid->setContentsMargins(0, 0, 0, 0);
    pT_ = Stepper(probabilities_, *grid, 0,
        "t-Test (Mittelwertvergleich, Paardifferenzentest) :  p =", [this](bool up) {
            model_.StepPT(up);
            pT_->setText(ToQString(model_.pT));
        });
    pChi_ = Stepper(probabilities_, *grid, 1,
        "Chi-Quadrat-Test  (prop.-system. Abw. Orthogonalregression) :  p =", [this](bool up) {
            model_.StepPChi(up);
            pChi_->setText(ToQString(model_.pChi));
        });
    grid->setColumnStretch(5, 1);
    layout->addWidget(probabilities_);
    QDialogButtonBox* buttons = Buttons(this, 363);
    // OK goes through OkClicked so the model can check and refuse. Abbrechen goes to the
    // overridden reject.
    connect(buttons, &QDialogButtonBox::accepted, this, &TGlwDlgA::OkClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &TGlwDlgA::reject);
    layout->addWidget(buttons);
    return page;
}

// A head with letter, short and long test ID with paste buttons, and data, type and method labels.
// Below it sit the data grid and buttons for pasting, moving rows and whole imports. The letter,
// type and method texts and the grid size are set per test by ShowTest.
QWidget* TGlwDlgA::BuildTestPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PTest"));
    auto* layout = new QVBoxLayout(page);
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(ToQString("Kz."), page), 0, 0);
    letter_ = new QLabel(page);
    QFont bold = letter_->font();
    bold.setBold(true);
    letter_->setFont(bold);
    head->addWidget(letter_, 0, 1);
    head->addWidget(new QLabel(ToQString("Test-ID (kurz) :"), page), 1, 0);
    shortName_ = new QLineEdit(page);
    shortName_->setMaxLength(glw::test::kShortNameMax);
    head->addWidget(shortName_, 1, 1);
    head->addWidget(new QLabel(ToQString("Test-ID:"), page), 2, 0);
    testTitle_ = new QLineEdit(page);
    testTitle_->setMaxLength(glw::test::kTitleMax);
    head->addWidget(testTitle_, 2, 1);
    for (int r = 1; r <= 2; ++r) {
        auto* paste = Button(page, "Zw",
            r == 1 ? "Test-ID (kurz) aus Zwischenablage kopieren|" : "Test-ID aus Zwischenablage kopieren|");
        paste->setFixedWidth(34);
        head->addWidget(paste, r, 2);
        // r selects the field: 1 is the short ID and 2 the test title, matching the grid rows of
        // their edits.
        connect(paste, &QPushButton::clicked, this, [this, r] {
            ToModel();
            std::string& field = r == 1 ? model_.shortName : model_.testTitle;
            if (model_.PasteFirstCell(field)) {
                // The model string is cut to the edit's maximum, so the model holds what the edit
                // can show. With a maximum of 10, a pasted 14-character ID keeps its first 10.
                field = field.substr(0, r == 1 ? glw::test::kShortNameMax : glw::test::kTitleMax);
                FromModel();
            }
        });
    }
    head->addWidget(new QLabel(ToQString("Daten :"), page), 3, 0);
    dataLabel_ = new QLabel(ToQString(model_.parameter), page);
    head->addWidget(dataLabel_, 3, 1);
    typeLabel_ = new QLabel(page);
    typeLabel_->setFont(bold);
    head->addWidget(typeLabel_, 4, 1);
    methodLabel_ = new QLabel(page);
    head->addWidget(methodLabel_, 5, 1);
    head->setColumnStretch(1, 1);
    layout->addLayout(head);

    auto* body = new QHBoxLayout;
    // Starts at one row and two columns; ShowTest sets the real dimensions for each test.
    grid_ = new TEntryGrid(1, 2, page);
    // The model works 1-based and takes the column before the row, while the grid is 0-based with
    // the row first. From grid cell (row 0, column 1), NextCell gets (2, 1); if it answers row 2,
    // column 1, the cursor goes to grid cell (1, 0).
    grid_->onMoveOn = [this] {
        GridToModel();
        TCellPos next = model_.NextCell(grid_->currentColumn() + 1, grid_->currentRow() + 1);
        grid_->setCurrentCell(next.row - 1, next.col - 1);
    };
    // Pastes at the current cell in the model's 1-based (column, row) order. The grid is redrawn
    // only when the model reports success. The side button below calls this same hook.
    grid_->onPaste = [this] {
        ToModel();
        if (model_.PasteIntoGrid(grid_->currentColumn() + 1, grid_->currentRow() + 1))
            FromModel();
    };
    body->addWidget(grid_, 1);
    auto* side = new QVBoxLayout;
    QPushButton* paste = Button(page, "D&aten aus\nZwischenablage");
    side->addWidget(paste);
    connect(paste, &QPushButton::clicked, this, [this] { grid_->onPaste(); });
    for (int delta : { -1, 1 }) {
        QPushButton* move = Button(page, delta < 0 ? "Zeile nach &oben" : "Zeile nach &unten");
        side->addWidget(move);
        // row is the model's 1-based row. After a successful move the cursor follows the row and
        // keeps its column. For example, grid row 2 is model row 3; with delta -1 the cursor goes
        // to grid row 1.
        connect(move, &QPushButton::clicked, this, [this, delta] {
            ToModel();
            int row = grid_->currentRow() + 1;
            int col = grid_->currentColumn();
            if (model_.MoveRow(row, delta)) {
                FromModel();
                grid_->setCurrentCell(row + delta - 1, col);
            }
        });
    }
    auto* import = new QGroupBox(ToQString(" Gesamt-Import aus "), page);
    auto* importLayout = new QVBoxLayout(import);
    QPushButton* fromClip = Button(import, "&Zwischenablage");
    QPushButton* fromFile = Button(import, "&Datei");
    importLayout->addWidget(fromClip);
    importLayout->addWidget(fromFile);
    // Kept so ShowTest can show or hide the import group for each test.
    importPanel_ = import;
    side->addWidget(import);
    side->addStretch(1);
    ConnectModelAction(fromClip, this, [this] { return model_.ImportFromClipboard(); });
    ConnectModelAction(fromFile, this, [this] { return model_.ImportFromFile(); });
    body->addLayout(side);
    layout->addLayout(body, 1);
    QDialogButtonBox* buttons = Buttons(this, 364);
    connect(buttons, &QDialogButtonBox::accepted, this, &TGlwDlgA::OkClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &TGlwDlgA::reject);
    layout->addWidget(buttons);
    return page;
}

// Index 1 of pages_ is the test page built second in Build.
bool TGlwDlgA::OnTestPage() const { return pages_->currentIndex() == 1; }

// Rebuilds the list from the model's entries and selects the row the model preselects. The delete
// button is shown only when the model allows it.
void TGlwDlgA::FillList()
{
    list_->clear();
    for (const TGlwListEntry& e : model_.Entries())
        list_->addItem(ToQString(e.text));
    list_->setCurrentRow(model_.PreselectedRow());
    delete_->setVisible(model_.ShowDelete());
}

// Sets labels, grid size and captions for the test the model opened, then switches to page 1.
// FromModel runs after the sizing, so the grid already has the test's dimensions when filled. More
// than 8 columns are sized to their contents; fewer are stretched over the width. StartRow is
// 1-based, so 1 puts the cursor on the first grid row.
void TGlwDlgA::ShowTest()
{
    letter_->setText(ToQString(model_.LetterLabel()));
    typeLabel_->setText(ToQString(model_.TypeLabel()));
    methodLabel_->setText(ToQString(model_.MethodLabel()));
    grid_->clear();
    grid_->setRowCount(model_.DataRows());
    grid_->setColumnCount(model_.DataColumns());
    grid_->ShowCaptions(model_);
    grid_->horizontalHeader()->setSectionResizeMode(
        model_.DataColumns() > 8 ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
    importPanel_->setVisible(model_.ShowImportPanel());
    pages_->setCurrentIndex(1);
    FromModel();
    grid_->setCurrentCell(model_.StartRow() - 1, 0);
    grid_->setFocus();
}

// ToModel keeps the list page's edits before switching. The test page is shown only when the model
// opened the entry.
void TGlwDlgA::OpenEntry(int row)
{
    ToModel();
    if (model_.OpenEntry(row))
        ShowTest();
}

void TGlwDlgA::GridToModel() { grid_->ReadInto(model_.grid); }

void TGlwDlgA::GridFromModel() { grid_->Show(model_.grid); }

// The title is always taken. The test fields and grid are taken only while a test is open, so the
// list page never writes the test page's widgets into the model.
void TGlwDlgA::ToModel()
{
    model_.title = FromQString(title_->text());
    if (model_.TestOpen()) {
        model_.shortName = FromQString(shortName_->text());
        model_.testTitle = FromQString(testTitle_->text());
        GridToModel();
    }
}

// Cursor position 0 shows the start of a long title. With no test open, the list is rebuilt
// instead of the test fields.
void TGlwDlgA::FromModel()
{
    title_->setText(ToQString(model_.title));
    title_->setCursorPosition(0);
    title_->setEnabled(model_.TitleEnabled());
    pT_->setText(ToQString(model_.pT));
    pChi_->setText(ToQString(model_.pChi));
    probabilities_->setEnabled(model_.ProbabilitiesEnabled());
    if (model_.TestOpen()) {
        shortName_->setText(ToQString(model_.shortName));
        testTitle_->setText(ToQString(model_.testTitle));
        GridFromModel();
    } else {
        FillList();
    }
}

// When CloseOnOk does not end the dialog, the fields are redrawn and focus goes to what the model
// flagged. A missing short name comes first; otherwise badRow and badCol are 1-based and 0 means
// no cell. badRow 3, badCol 2 selects grid cell (2, 1).
void TGlwDlgA::OkClicked()
{
    ToModel();
    if (CloseOnOk(*this, model_.Ok()))
        return;
    FromModel();
    if (model_.shortNameMissing)
        shortName_->setFocus();
    else if (model_.badRow > 0)
        grid_->setCurrentCell(model_.badRow - 1, model_.badCol - 1);
}

// Escape, Abbrechen and closing the window all arrive here, and nothing happens unless MayDiscard
// agrees. On the test page this returns to the list, and only on the list page does the dialog
// really close.
void TGlwDlgA::reject()
{
    ToModel();
    if (!model_.MayDiscard())
        return;
    if (model_.TestOpen()) {
        // the test page goes back to the list
        model_.CloseTest();
        pages_->setCurrentIndex(0);
        FromModel();
        return;
    }
    QDialog::reject();
}

bool RunEquivalenceEntry(std::string& fileName)
{
    // Two callbacks for RunGlwEntryStep, each creating its dialog with the active window as
    // parent. The variance callback gets the kind for TGlwDlg0 and runs it through
    // ExecEntryDialog. fileName is read and written back.
    TGlwEntryDialogs dialogs;
    dialogs.variance = [](std::string& file, int kind) {
        TGlwDlg0 dlg(kind, QApplication::activeWindow());
        return ExecEntryDialog(dlg, file, [&] {
            // without the grid the figures need no more room than they take
            if (kind == 0)
                dlg.resize(dlg.width(), dlg.sizeHint().height());
        });
    };
    dialogs.tests = [](std::string& file) {
        TGlwDlgA dlg(QApplication::activeWindow());
        // A failed Init returns false without showing the dialog. On acceptance the caller's name
        // is replaced by the model's file name.
        if (!dlg.Init(file) || dlg.exec() != QDialog::Accepted)
            return false;
        file = dlg.Model().fileName;
        return true;
    };
    return RunGlwEntryStep(fileName, dialogs);
}

namespace {
    std::string SampleFolder()
    {
        // A fixed subfolder of the system temporary directory; mkpath also creates any missing
        // parent.
        std::string dir = FromQString(QDir::tempPath()) + "/zam-equivalence-samples";
        QDir().mkpath(ToQString(dir));
        return dir;
    }

    // A file with a finished variance comparison and one test of each type.
    std::string SampleEquivalence()
    {
        // Writes a section file with a head section, test A with six value pairs, test B with an
        // empty data section and a protocol line. It returns the saved path.
        std::string file = JoinPath(SampleFolder(), "Vergleich ICP.glw");
        TSectionFile list;
        list.SetTitle("Vergleich ICP-OES / ICP-MS");
        int head = list.AddSection("[HEAD]").index;
        for (const char* l :
            { "03", "Vergleich ICP-OES / ICP-MS", "Blei [µg/l]", "DIN EN ISO 11885", "Intensität [cps]", "",
                "DIN EN ISO 17294-2", "Intensität [cps]", "", "99", "95", "99", "95", "011" })
            list.AddLine(head, l);
        int t1 = list.AddSection(glw::TestSection('A')).index;
        for (const char* l : { "1", "Trinkwasser", "Trinkwasser Probe 12", "6" })
            list.AddLine(t1, l);
        int d1 = list.AddSection(glw::TestDataSection('A')).index;
        const char* pairs[][2] = { { "10.2", "10.4" }, { "9.8", "10.1" }, { "10.1", "9.9" },
            { "10.4", "10.6" }, { "9.9", "10.0" }, { "10.0", "10.3" } };
        // AddCell takes a 1-based row and column, so pairs[r][c] lands in row r + 1, column c + 1.
        // For example, pairs[2][1], "9.9", goes to row 3, column 2.
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 2; ++c)
                list.AddCell(d1, r + 1, pairs[r][c], c + 1);
        int t2 = list.AddSection(glw::TestSection('B')).index;
        for (const char* l : { "2", "Abwasser", "Abwasser verschiedener Einleiter", "2", "0" })
            list.AddLine(t2, l);
        list.AddSection(glw::TestDataSection('B'));
        list.AddLine(list.AddSection("[PROTOCOL]").index, "11.12.2026 09:30 : Erika Muster");
        list.SaveFile(file, kOpenExclusive);
        return file;
    }

    // An evaluated calibration of the sample folder (figures as the
    // calibration evaluation writes them).
    TGlwCalibrationTake SampleCalibration()
    {
        // Built only in memory: fileName points into the sample folder, but no calibration file is
        // written there.
        TGlwCalibrationTake take;
        take.fileName = JoinPath(SampleFolder(), "Kalibrierung Blei.klb");
        take.title = "Kalibrierung Blei";
        take.method = "DIN EN ISO 17294-2";
        take.parameter = "Blei [µg/l]";
        take.measured = "Intensität [cps]";
        take.n = "10";
        take.vxo = "1.234";
        return take;
    }
}

const std::vector<std::pair<const char*, std::function<void()>>>& EquivalenceDialogSamples()
{
    // Built once on the first call. Each entry pairs a gallery name with a function that runs its
    // dialog; the test sample rewrites its file on every run.
    static const std::vector<std::pair<const char*, std::function<void()>>> samples = {
        { "equivalence-tests", [] { RunFileModelDialog<TGlwDlgA>(SampleEquivalence()); } },
        { "equivalence-calibration", [] { RunGlwCalibrationTake(SampleCalibration(), nullptr); } },
    };
    return samples;
}

// The entry dialog in the table of entry dialogs and the dialog gallery.
extern const TProcedureDialog kEquivalenceDialog;
// Because of the extern declaration above, this const object has external linkage, so other
// translation units can refer to it by name.
const TProcedureDialog kEquivalenceDialog { "equivalence", "equivalence-start", RunEquivalenceEntry };

}
