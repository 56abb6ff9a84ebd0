/*
 * Builds the program's own file and folder chooser over a TFileChooser model, which holds the
 * folder, filters, sorting and name resolution while the dialog mirrors it. Every navigation (a
 * folder activated, up, home, a filter chosen) goes to the model first, and then Refresh rebuilds
 * the folder list and FillFiles the file table. OK or activating a file calls TryAccept, which
 * resolves the typed text through the model and passes the result to the check callback. A name
 * that passes is stored in chosen_ before accept. Choose, ChooseData and ChooseFolder each build a
 * model and a check, and Run places the dialog and executes it modally.
 */
#include "gui/dialogs/file_dialog.h"

#include "app/file_choice.h"
#include "app/start_directory.h"
#include "base/file_names.h"
#include "base/text_utils.h"
#include "gui/dialogs/dialog_support.h"
#include "paint/qt_text.h"
#include "platform/user_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zam {

namespace {
    // "Caption (*.a *.b)": the caption without its own pattern text.
    std::string FilterCaption(const TFilterEntry& e)
    {
        // For example, caption "Texte (*.txt)" with patterns *.txt and *.log becomes "Texte (*.txt
        // *.log)"; a caption that does not end in ")" is kept whole.
        std::string caption = Trim(e.caption);
        std::size_t paren = caption.rfind('(');
        if (paren != std::string::npos && caption.back() == ')')
            caption = Trim(caption.substr(0, paren));
        return caption + " (" + JoinFields(e.patterns, ' ') + ")";
    }
}

std::string QtFilterOf(const std::string& filter)
{
    std::string out;
    // Entries are joined with ";;", Qt's filter separator; a filter without entries gives an empty
    // string.
    for (const auto& e : ParseFilter(filter))
        out += (out.empty() ? "" : ";;") + FilterCaption(e);
    return out;
}

TDlgFFrame::TDlgFFrame(const std::string& title, TFileChooser& model, int helpContext,
    std::function<bool(const std::string&)> check, QWidget* parent)
    : QDialog(parent)
    , model_(model)
    , check_(std::move(check))
    , folderLabel_(new QLabel(this))
    , up_(new QToolButton(this))
    , folders_(new QListWidget(this))
    , files_(new QTreeWidget(this))
    , name_(new QLineEdit(this))
    , filterBox_(new QComboBox(this))
{
    NoMaximiseButton(*this);
    // Adds the maximise button back after NoMaximiseButton has reset all flags.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowTitle(ToQString(title));
    // In folder mode the file table stays visible but cannot be selected, and the name and type
    // row is hidden.
    bool folderMode = model.Mode() == TFileChooser::TMode::Folder;
    up_->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    up_->setToolTip(ToQString("Übergeordnetes Verzeichnis"));
    auto* home = new QToolButton(this);
    home->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    home->setToolTip(QStringLiteral("Datenverzeichnis"));
    // The home button is shown only when the model has a start folder.
    home->setVisible(!model.StartFolder().empty());
    auto* top = new QHBoxLayout;
    top->addWidget(folderLabel_, 1);
    top->addWidget(up_);
    top->addWidget(home);
    folders_->setMinimumWidth(180);
    QStringList headers;
    for (const auto& c : DataFileColumns())
        headers << ToQString(c);
    files_->setHeaderLabels(headers);
    files_->setRootIsDecorated(false);
    files_->header()->setSectionsClickable(true);
    files_->setMinimumWidth(420);
    if (folderMode)
        files_->setSelectionMode(QAbstractItemView::NoSelection);
    auto* split = new QSplitter(this);
    split->addWidget(folders_);
    split->addWidget(files_);
    // The file table takes twice the stretch of the folder list.
    split->setStretchFactor(1, 2);
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Datei :"), this);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(name_, 1);
    auto* typeLabel = new QLabel(QStringLiteral("Dateityp :"), this);
    nameRow->addWidget(typeLabel);
    nameRow->addWidget(filterBox_);
    for (const TFilterEntry& f : model.Filters())
        filterBox_->addItem(ToQString(FilterCaption(f)));
    nameLabel->setVisible(!folderMode);
    name_->setVisible(!folderMode);
    // The type label and box appear only when there are filters to choose from.
    typeLabel->setVisible(!folderMode && !model.Filters().empty());
    filterBox_->setVisible(!folderMode && !model.Filters().empty());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    layout->addLayout(nameRow);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    AddHelpButton(*buttons, helpContext, 0);
    layout->addWidget(buttons);
    // The explicit resize sets WA_Resized, so placement keeps this size instead of the size hint.
    resize(800, 480);

    connect(folders_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The model's Enter reports whether the folder changed; only then is the view rebuilt.
        if (model_.Enter(FromQString(item->text())))
            Refresh();
    });
    connect(up_, &QToolButton::clicked, this, [this] {
        if (model_.Enter(".."))
            Refresh();
    });
    connect(home, &QToolButton::clicked, this, [this] {
        if (model_.Enter(model_.StartFolder()))
            Refresh();
    });
    connect(files_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The current row copies its name into the field, except in folder mode.
        if (item != nullptr && model_.Mode() != TFileChooser::TMode::Folder)
            name_->setText(item->text(0));
    });
    connect(files_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (model_.Mode() != TFileChooser::TMode::Folder)
            TryAccept(FromQString(item->text(0)));
    });
    connect(files_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // SortBy reports whether the order changed; only the file table is refilled, since the
        // folders stay.
        if (model_.SortBy(column))
            FillFiles();
    });
    connect(filterBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The filter is set before FilterExtension is read, so the extension belongs to the newly
        // chosen kind; the name is changed only in Save mode, when both the name and that
        // extension are non-empty.
        model_.SetFilter(index);
        // a name to save under takes the extension of the chosen kind
        std::string name = FromQString(name_->text());
        if (model_.Mode() == TFileChooser::TMode::Save && !name.empty() && !model_.FilterExtension().empty())
            name_->setText(ToQString(ReplaceExt(name, model_.FilterExtension())));
        Refresh();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { TryAccept(FromQString(name_->text())); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Fills the lists before the focus is set.
    Refresh();
    // saving starts at the name, opening at the list
    if (model.Mode() == TFileChooser::TMode::Save)
        name_->setFocus();
    else
        files_->setFocus();
}

void TDlgFFrame::Refresh()
{
    folderLabel_->setText(ToQString("Verzeichnis: " + model_.Folder()));
    // The up button follows the model's CanGoUp.
    up_->setEnabled(model_.CanGoUp());
    folders_->clear();
    QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    for (const std::string& f : model_.Folders())
        new QListWidgetItem(folder, ToQString(f), folders_);
    // The file table is refilled on every folder change.
    FillFiles();
}

void TDlgFFrame::FillFiles()
{
    files_->clear();
    for (const auto& e : model_.Files())
        new QTreeWidgetItem(
            files_, { ToQString(e.name), ToQString(e.kind), ToQString(e.title), ToQString(e.date) });
    // kind and title only where there are data files
    bool dataFiles = model_.HasDataFiles();
    // Columns 1 and 2 (kind and title) are hidden when the folder holds no data files.
    files_->setColumnHidden(1, !dataFiles);
    files_->setColumnHidden(2, !dataFiles);
    // All four columns fit their contents after each fill.
    for (int c = 0; c < 4; ++c)
        files_->resizeColumnToContents(c);
}

void TDlgFFrame::Propose(const std::string& name)
{
    // An empty name or a wildcard pattern is not a file to propose.
    if (name.empty() || name.find('*') != std::string::npos)
        return;
    // The loop does not stop at a match, so the last row of that name becomes current; making a
    // row current already sets the name field outside folder mode.
    for (int i = 0; i < files_->topLevelItemCount(); ++i)
        if (FromQString(files_->topLevelItem(i)->text(0)) == name)
            files_->setCurrentItem(files_->topLevelItem(i));
    name_->setText(ToQString(name));
    // the name without its extension is what one types over
    std::size_t dot = name.rfind('.');
    // For "plan.klb" characters 0 to 4, "plan", are selected; a name without a dot is selected
    // whole.
    name_->setSelection(0, static_cast<int>(dot == std::string::npos ? name.size() : dot));
}

void TDlgFFrame::TryAccept(const std::string& typed)
{
    // In folder mode the typed text is ignored and the folder on display is what the check judges.
    if (model_.Mode() == TFileChooser::TMode::Folder) {
        if (check_(model_.Folder())) {
            chosen_ = model_.Folder();
            accept();
        }
        return;
    }
    std::string entered = typed;
    // a name saved without extension takes the one of the chosen kind
    if (model_.Mode() == TFileChooser::TMode::Save && !Trim(typed).empty()
        && FileNamePart(Trim(typed)).find('.') == std::string::npos && !model_.FilterExtension().empty()
        && !IsDirectory(JoinPath(model_.Folder(), Trim(typed))))
        entered = Trim(typed) + "." + model_.FilterExtension();
    // The model yields no name when the text leads to no file.
    std::optional<std::string> name = model_.Resolve(entered);
    if (!name) {
        // a folder was typed: it is on display now
        if (!Trim(typed).empty()) {
            name_->clear();
            Refresh();
        }
        return;
    }
    // A refused name keeps the dialog open; the check may already have said why.
    if (!check_(*name))
        return;
    chosen_ = *name;
    // The model remembers the name before the dialog closes.
    model_.Remember(chosen_);
    accept();
}

namespace {
    void MissingFile(const std::string& file) { ShowError(file + " :\r\n\r\nDatei nicht vorhanden!"); }

    std::optional<std::string> Run(TDlgFFrame& dialog, int position)
    {
        // a chooser opens over the window that asked, as the list boxes do
        PlaceBox(dialog, position);
        // Anything but Accepted, including Cancel and the close button, gives no result.
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.Chosen();
    }
}

std::optional<std::string> TDlgFFrame::Choose(const std::string& title, const std::string& startDir,
    const std::string& proposedName, TFileModes modes, const std::string& filter, int position,
    QWidget* parent)
{
    using enum TFileMode;
    // Folder mode goes to ChooseFolder, unrestricted and without help.
    if (modes.Has(Folder))
        return ChooseFolder(title, startDir, false, 0, position, parent);
    bool open = modes.Has(Open);
    // Without a start folder the chooser starts in the folder of the proposed name.
    TFileChooser model(startDir.empty() ? DirectoryPart(proposedName) : startDir, filter,
        open ? TFileChooser::TMode::Open : TFileChooser::TMode::Save);
    std::string result;
    TDlgFFrame dialog(
        title, model, 0,
        [&](const std::string& chosen) {
            // result holds the last name checked; it is returned only after acceptance, when that
            // check was the accepting one.
            TFileChoiceResult r = CheckChosenFile(chosen, modes, filter, proposedName);
            result = r.name;
            // a file that must exist and does not: said, not passed over
            bool named = !modes.Has(CheckName) || MatchesAnyPattern(r.name, CheckedPatterns(filter));
            // Only an open that must find an existing file, without asking, shows the missing-file
            // message, and only when the name fits the checked patterns (or no name check is asked
            // for); any other refusal is silent here.
            if (r.step == TFileChoiceStep::Refuse && open && modes.Has(MustExist) && !modes.Has(Ask) && named
                && !FileExists(r.name))
                MissingFile(r.name);
            return r.step == TFileChoiceStep::Accept;
        },
        parent);
    // The constructor has already filled the list, so Propose can find the row.
    dialog.Propose(FileNamePart(proposedName));
    if (!Run(dialog, position))
        return std::nullopt;
    return result;
}

std::optional<std::string> TDlgFFrame::ChooseData(const std::string& caption, const std::string& startDir,
    const std::string& pattern, const std::string& filter, const std::string& proposedName, int helpContext,
    int position, QWidget* parent)
{
    TFileChooser model(
        startDir, filter.empty() ? pattern + "|" + pattern : filter, TFileChooser::TMode::Open);
    TDlgFFrame dialog(
        caption, model, helpContext,
        [](const std::string& chosen) {
            if (FileExists(chosen))
                return true;
            MissingFile(chosen);
            return false;
        },
        parent);
    // the proposed file, else the first one
    if (dialog.Files()->topLevelItemCount() > 0)
        dialog.Files()->setCurrentItem(dialog.Files()->topLevelItem(0));
    dialog.Propose(FileNamePart(proposedName));
    return Run(dialog, position);
}

std::optional<std::string> TDlgFFrame::ChooseFolder(const std::string& title, const std::string& startDir,
    bool restricted, int helpContext, int position, QWidget* parent)
{
    TFileChooser model(startDir, "", TFileChooser::TMode::Folder, restricted);
    TDlgFFrame dialog(
        title.empty() ? std::string("Pfad-Voreinstellung") : title, model, helpContext,
        [](const std::string&) { return true; }, parent);
    if (restricted) {
        auto* note = new QLabel(
            ToQString("Nur Startverzeichnis  " + model.StartFolder() + "   und Unterverzeichnisse zulässig!"),
            &dialog);
        note->setWordWrap(true);
        // Index 1 puts the note between the top row and the splitter.
        qobject_cast<QVBoxLayout*>(dialog.layout())->insertWidget(1, note);
    }
    return Run(dialog, position);
}

}
