#pragma once

#include "gui/dialogs/file_model_dialog.h"
#include "gui/procedures/entry_dialog.h"
#include "procedures/equivalence/equivalence_test_entry.h"
#include "procedures/equivalence/equivalence_variance_entry.h"

#include <QDialog>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace zam {

class TGlwCalibrationTake;

// The initial variance comparison on the entry pattern: the header of both
// methods, pF (and pG for value pairs), and either N and Vxo of each method
// (with their take-over from a calibration file) or the grid of value pairs.
class TGlwDlg0 : public TModelEntryDlg<TEquivalenceVarianceEntry> {
    Q_OBJECT

public:
    explicit TGlwDlg0(int kind, QWidget* parent = nullptr);
    QLineEdit* FigureEdit(int side, bool vxo) const { return figures_[side][vxo ? 1 : 0]; }

protected:
    void AddOwnFields(QVBoxLayout& body) override;

private:
    void Refresh();
    QLineEdit* figures_[2][2] = { { nullptr, nullptr }, { nullptr, nullptr } };
    QLineEdit* pF_ = nullptr;
    QLineEdit* pG_ = nullptr;
};

// Shows a calibration's title, method, parameter, measured quantity, N and
// Vxo; true on "Übernehmen".
bool RunGlwCalibrationTake(const TGlwCalibrationTake& take, QWidget* parent);

// The list of real-sample tests and the data page of one test.
class TGlwDlgA : public TFileModelDlg<TEquivalenceTestEntry> {
    Q_OBJECT

public:
    using TFileModelDlg::TFileModelDlg;

    QListWidget* List() const { return list_; }
    QTableWidget* Grid() const { return grid_; }
    QLineEdit* ShortName() const { return shortName_; }
    QLineEdit* TestTitle() const { return testTitle_; }
    QLineEdit* Title() const { return title_; }
    QPushButton* DeleteButton() const { return delete_; }
    bool OnTestPage() const;
    // The list entry opened as a double click or "Bearbeiten" does.
    void OpenEntry(int row);
    // OK of the page on display.
    void OkClicked();
    void reject() override;
    // The page's fields into the model and back.
    void ToModel();
    void FromModel();

protected:
    void Build() override;

private:
    QWidget* BuildListPage();
    QWidget* BuildTestPage();
    void FillList();
    void ShowTest();
    void GridToModel();
    void GridFromModel();
    QStackedWidget* pages_ = nullptr;
    QLineEdit* title_ = nullptr;
    QLabel* parameter_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* delete_ = nullptr;
    QLineEdit* pT_ = nullptr;
    QLineEdit* pChi_ = nullptr;
    QWidget* probabilities_ = nullptr;
    QLabel* letter_ = nullptr;
    QLabel* typeLabel_ = nullptr;
    QLabel* methodLabel_ = nullptr;
    QLabel* dataLabel_ = nullptr;
    QLineEdit* shortName_ = nullptr;
    QLineEdit* testTitle_ = nullptr;
    TEntryGrid* grid_ = nullptr;
    QWidget* importPanel_ = nullptr;
};

// The entry function of the equivalence for the dispatcher: the entry step
// with its dialogs.
bool RunEquivalenceEntry(std::string& fileName);

// The gallery samples of the test list and the calibration take-over.
const std::vector<std::pair<const char*, std::function<void()>>>& EquivalenceDialogSamples();

}
