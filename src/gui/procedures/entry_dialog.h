#pragma once

#include "procedures/entry_pattern.h"

#include <QApplication>
#include <QDialog>
#include <QTableWidget>

#include <functional>
#include <map>
#include <string>
#include <utility>

class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zam {

// The data grid of an entry dialog: typing starts editing, Enter moves on
// (after the cell's edit has been taken), Ctrl+V pastes a block, Delete
// clears the selected cells. A key typed on a cell that cannot be edited
// moves on first and is typed there (a beep when no cell takes it).
class TEntryGrid : public QTableWidget {
public:
    TEntryGrid(int rows, int cols, QWidget* parent);
    std::function<void()> onMoveOn;
    std::function<void()> onPaste;
    // The cells' texts into the model's grid and back (data from row and column 1).
    void ReadInto(TStringGrid& grid) const;
    void Show(const TStringGrid& grid);
    // The model's column captions and row labels as the headers.
    void ShowCaptions(const TEntryModel& model);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    bool CurrentCellEditable() const;
    bool TypedOnReadOnlyCell(const QKeyEvent& event) const;
};

// What all procedure entry dialogs share, built from the entry model: the
// header fields with their clipboard and unit buttons, the grid, the
// clipboard and total import, copy header, individual parameters and
// OK, Abbrechen, Hilfe. A procedure's dialog adds its own fields.
class TEntryDlg : public QDialog {
    Q_OBJECT

public:
    explicit TEntryDlg(QWidget* parent = nullptr);
    // Opens the model on the file (empty for a new one) and builds the
    // dialog; false when the file cannot be used.
    bool Init(const std::string& fileName);
    virtual TEntryModel& EntryModel() = 0;

    QTableWidget* Grid() const { return grid_; }
    QLineEdit* Title() const { return Edit(1); }
    // The edit of a header slot (the line of a choice box).
    QLineEdit* Edit(int slot) const;
    QComboBox* Field(int slot) const;
    // OK as the button does it.
    void OkClicked();
    // Abbrechen, Escape and the window's close: asks before typed changes go.
    void reject() override;
    // The view's texts into the model and back.
    void ToModel();
    void FromModel();

protected:
    // The procedure's buttons beside the grid and fields below it.
    virtual void AddOwnButtons(QVBoxLayout& side);
    virtual void AddOwnFields(QVBoxLayout& body);
    QPushButton* AddButton(QVBoxLayout& layout, const char* caption, const char* hint = "");
    void AddRowMoveButtons(QVBoxLayout& side);
    // "xi fortsetzen" (from a first value of at least lowest), the row move
    // buttons and "Sortieren" of a grid with x in its first column.
    void AddXSeriesButtons(QVBoxLayout& side, double lowest);
    // A plain edit for a header slot of the procedure's own.
    QLineEdit* BindSlot(int slot, int maxLength);
    // The current cell as the model counts (data from row 1 and column 1).
    TCellPos CurrentCell() const;
    void SetCurrentCell(TCellPos cell);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildHeader(QVBoxLayout& layout);
    void BuildBody(QVBoxLayout& layout);
    void BuildBottom(QVBoxLayout& layout);
    void PasteIntoGrid();
    std::vector<TEntryField> fields_;
    std::map<int, QLineEdit*> edits_;
    std::map<int, QComboBox*> combos_;
    TEntryGrid* grid_ = nullptr;
};

// A procedure's entry dialog on a model of its own kind. A dialog whose own
// parts need no widgets kept for later is this class itself: its file
// specializes AddOwnButtons or AddOwnFields for the model (declared in its
// header, see calibration_dialog.h); one that keeps widgets derives from it.
template <class TModel> class TModelEntryDlg : public TEntryDlg {
public:
    // modelArgs: what the model is built from besides its defaults
    template <class... TArgs>
    explicit TModelEntryDlg(QWidget* parent = nullptr, TArgs&&... modelArgs)
        : TEntryDlg(parent)
        , model_(std::forward<TArgs>(modelArgs)...)
    {
    }
    TEntryModel& EntryModel() override { return model_; }
    TModel& Model() { return model_; }

protected:
    void AddOwnButtons(QVBoxLayout& side) override { TEntryDlg::AddOwnButtons(side); }
    void AddOwnFields(QVBoxLayout& body) override { TEntryDlg::AddOwnFields(body); }
    TModel model_;
};

// Opens the dialog on the file and shows it (fit, if given, sizes it once it
// is built); on OK true, with the name the file was saved under.
bool ExecEntryDialog(TEntryDlg& dlg, std::string& fileName, const std::function<void()>& fit = nullptr);

// The entry function of a procedure for the dispatcher.
template <class TDialog> bool RunEntryDialog(std::string& fileName)
{
    TDialog dlg(QApplication::activeWindow());
    return ExecEntryDialog(dlg, fileName);
}

}
