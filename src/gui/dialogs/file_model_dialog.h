#pragma once

#include "gui/dialogs/dialog_support.h"
#include "paint/qt_text.h"

#include <QApplication>
#include <QDialog>

#include <string>
#include <utility>

namespace zam {

// A dialog on a model that opens a file (a chart, an equivalence file): Init
// opens the model, titles the window with the model's caption and builds the
// view.
template <class TModel> class TFileModelDlg : public QDialog {
public:
    explicit TFileModelDlg(QWidget* parent = nullptr)
        : QDialog(parent)
    {
        NoMaximiseButton(*this);
    }
    // False (after the model's message) when the file cannot be used;
    // openArgs: what the model's Open takes after the file.
    template <class... TArgs> bool Init(const std::string& file, TArgs&&... openArgs)
    {
        if (!model_.Open(file, std::forward<TArgs>(openArgs)...))
            return false;
        setWindowTitle(ToQString(model_.Caption()));
        Build();
        return true;
    }
    TModel& Model() { return model_; }

protected:
    virtual void Build() = 0;
    TModel model_;
};

// Opens the dialog on the file and shows it; true when it closed with OK.
template <class TDialog, class... TArgs> bool RunFileModelDialog(const std::string& file, TArgs&&... openArgs)
{
    TDialog dlg(QApplication::activeWindow());
    return dlg.Init(file, std::forward<TArgs>(openArgs)...) && dlg.exec() == QDialog::Accepted;
}

}
