#pragma once

#include <QDialog>

#include <string>

class QFileSystemModel;
class QLabel;
class QListWidget;
class QTreeView;

namespace zam {

// "Pfad-Voreinstellung": a folder tree opened at the start directory, the
// chosen folder and its files. Restricted, only the start directory and its
// subfolders can be chosen; a choice outside jumps back.
class TPathDlg : public QDialog {
    Q_OBJECT

public:
    TPathDlg(const std::string& title, const std::string& startDir, bool restricted, int helpContext,
        QWidget* parent = nullptr);
    std::string Directory() const { return current_; }
    void Select(const std::string& dir);

private:
    QFileSystemModel* model_;
    QTreeView* tree_;
    QLabel* path_;
    QListWidget* files_;
    std::string start_;
    std::string current_;
    bool restricted_;
};

}
