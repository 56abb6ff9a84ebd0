#include "gui/dialogs/path_dialog.h"

#include "gui/dialogs/dialog_support.h"
#include "paint/qt_text.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace zam {

namespace {
    // Without a trailing "/", the root when the folder does not exist.
    std::string StartFolder(std::string dir)
    {
        while (dir.size() > 1 && dir.back() == '/')
            dir.pop_back();
        if (dir.empty() || !QDir(ToQString(dir)).exists())
            return std::string(1, '/');
        return dir;
    }

    bool Within(const std::string& dir, const std::string& start)
    {
        if (start == "/")
            return true;
        return dir == start
            || (dir.size() > start.size() && dir.compare(0, start.size(), start) == 0
                && dir[start.size()] == '/');
    }
}

TPathDlg::TPathDlg(
    const std::string& title, const std::string& startDir, bool restricted, int helpContext, QWidget* parent)
    : QDialog(parent)
    , model_(new QFileSystemModel(this))
    , tree_(new QTreeView(this))
    , path_(new QLabel(this))
    , files_(new QListWidget(this))
    , start_(StartFolder(startDir))
    , restricted_(restricted)
{
    NoMaximiseButton(*this);
    setWindowTitle(ToQString(title.empty() ? std::string("Pfad-Voreinstellung") : title));
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(ToQString(restricted ? start_ : std::string("/")));
    tree_->setModel(model_);
    for (int c = 1; c < model_->columnCount(); ++c)
        tree_->hideColumn(c);
    tree_->header()->hide();
    if (restricted)
        tree_->setRootIndex(model_->index(ToQString(start_)));
    tree_->setMinimumSize(320, 320);
    files_->setMinimumWidth(220);
    files_->setSelectionMode(QAbstractItemView::NoSelection);
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& index) { Select(FromQString(model_->filePath(index))); });
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Verzeichnis : "), this));
    top->addWidget(path_, 1);
    layout->addLayout(top);
    if (restricted) {
        auto* note = new QLabel(
            ToQString("Nur Startverzeichnis  " + start_ + "   und Unterverzeichnisse zulässig!"), this);
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    auto* middle = new QHBoxLayout;
    middle->addWidget(tree_, 3);
    middle->addWidget(files_, 2);
    layout->addLayout(middle);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    if (helpContext > 0)
        AddHelpButton(*buttons, helpContext, 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    Select(start_);
}

void TPathDlg::Select(const std::string& dir)
{
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/')
        d.pop_back();
    if (restricted_ && !Within(d, start_))
        d = start_;
    if (d == current_)
        return;
    current_ = d;
    path_->setText(ToQString(d));
    QModelIndex index = model_->index(ToQString(d));
    if (tree_->currentIndex() != index) {
        QSignalBlocker block(tree_->selectionModel());
        tree_->setCurrentIndex(index);
        tree_->scrollTo(index);
        tree_->expand(index);
    }
    files_->clear();
    QDir folder(ToQString(d));
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
        files_->addItem(name);
}

}
