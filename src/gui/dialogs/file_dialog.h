#pragma once

#include "overview/file_chooser.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;
class QTreeWidget;

namespace zam {

// Translates "Caption (*.klb)|*.klb|..." into "Caption (*.klb);;...".
std::string QtFilterOf(const std::string& filter);

// The program's one file chooser: the folder on display with its subfolders
// and the files of the filter, data files with kind, title and date. It
// serves the open and save dialogs with their modes, the selection
// of a data file and the choice of a folder.
class TDlgFFrame : public QDialog {
    Q_OBJECT

public:
    // check: what OK does with a resolved name; true accepts it.
    TDlgFFrame(const std::string& title, TFileChooser& model, int helpContext,
        std::function<bool(const std::string&)> check, QWidget* parent = nullptr);
    // The open and save dialogs of the seam's ChooseFile.
    static std::optional<std::string> Choose(const std::string& title, const std::string& startDir,
        const std::string& proposedName, TFileModes modes, const std::string& filter, int position,
        QWidget* parent = nullptr);
    // A data file of the pattern; the proposed one (or the first) preselected.
    static std::optional<std::string> ChooseData(const std::string& caption, const std::string& startDir,
        const std::string& pattern, const std::string& filter, const std::string& proposedName,
        int helpContext, int position, QWidget* parent = nullptr);
    // A folder; restricted to the start folder and its subfolders when asked.
    static std::optional<std::string> ChooseFolder(const std::string& title, const std::string& startDir,
        bool restricted, int helpContext, int position, QWidget* parent = nullptr);

    // Selects the file of that name when the list holds it, and puts the name
    // into the name field.
    void Propose(const std::string& name);
    const std::string& Chosen() const { return chosen_; }
    TFileChooser& Model() const { return model_; }
    QLabel* FolderLabel() const { return folderLabel_; }
    QListWidget* Folders() const { return folders_; }
    QTreeWidget* Files() const { return files_; }
    QLineEdit* NameEdit() const { return name_; }
    QComboBox* FilterBox() const { return filterBox_; }
    void Refresh();
    void TryAccept(const std::string& typed);

private:
    void FillFiles();
    TFileChooser& model_;
    std::function<bool(const std::string&)> check_;
    std::string chosen_;
    QLabel* folderLabel_;
    QToolButton* up_;
    QListWidget* folders_;
    QTreeWidget* files_;
    QLineEdit* name_;
    QComboBox* filterBox_;
};

}
