#pragma once

#include "gui/procedures/entry_dialog.h"
#include "procedures/uncertainty/uncertainty_entry.h"

#include <string>

namespace zam {

// The measurement uncertainty entry dialog on its model: the entry pattern
// with the text choice, the value taking and the row moves; a double click
// on a text cell chooses a text, on a value cell takes a value.
class TMeUnsiDlg : public TModelEntryDlg<TUncertaintyEntry> {
    Q_OBJECT

public:
    explicit TMeUnsiDlg(QWidget* parent = nullptr);

    // The buttons and the double click: for the cell given (data from 1).
    void ChooseText(TCellPos cell);
    void TakeValue(TCellPos cell);

protected:
    void AddOwnButtons(QVBoxLayout& side) override;
    void AddOwnFields(QVBoxLayout& body) override;
};

// The entry function of the measurement uncertainty for the dispatcher.
bool RunUncertaintyEntry(std::string& fileName);

}
