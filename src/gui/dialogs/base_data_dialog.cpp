#include "gui/dialogs/base_data_dialog.h"

#include "app/base_data_commands.h"
#include "app/io_control.h"
#include "app/person_release.h"
#include "app/reason_policy_edit.h"
#include "app/sign_policy_edit.h"
#include "app/start_directory.h"
#include "app/user_rights.h"
#include "gui/dialogs/dialog_support.h"
#include "gui/dialogs/io_control_dialog.h"
#include "gui/dialogs/presets_dialog.h"
#include "output/print_manager.h"
#include "paint/qt_text.h"
#include "platform/user_dialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace zam {

namespace {

    QDialogButtonBox* OkCancelHelp(QDialog& dialog, int helpContext)
    {
        auto* buttons = new QDialogButtonBox(&dialog);
        buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
        buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
        AddHelpButton(*buttons, helpContext, 0);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        return buttons;
    }

    // Button captions break lines at "\r".
    QString ButtonText(const char* text)
    {
        return ToQString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
}

TDlgVPW::TDlgVPW(TStammEntry& list, int index, const TPerson& person, QWidget* parent)
    : QDialog(parent)
    , list_(list)
    , index_(index)
    , name_(new QLineEdit(ToQString(person.name), this))
    , password_(new QLineEdit(ToQString(person.password), this))
    , rights_(new QComboBox(this))
{
    NoMaximiseButton(*this);
    setWindowTitle(
        ToQString(std::string(StammKind(kStammPersons).entryWord) + (index < 0 ? "neu" : "ändern")));
    name_->setMaxLength(kPersonNameLength);
    name_->setMinimumWidth(name_->fontMetrics().averageCharWidth() * 42);
    password_->setMaxLength(kPasswordLength);
    UpperCaseInput(*password_);
    for (const std::string& level : RightsLevels())
        rights_->addItem(ToQString(level));
    rights_->setCurrentIndex(std::clamp(person.rights, 0, kRightsLevelCount - 1));
    // what the chosen level may do, in full
    auto* rightsText = new QLabel(this);
    rightsText->setObjectName("rightsText");
    rightsText->setWordWrap(true);
    rightsText->setMinimumHeight(rightsText->fontMetrics().height() * 3);
    auto showRights = [rightsText](int level) { rightsText->setText(ToQString(RightsDescription(level))); };
    connect(rights_, &QComboBox::currentIndexChanged, this, showRights);
    showRights(rights_->currentIndex());
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name :"), name_);
    form->addRow(QStringLiteral("Passwort :"), password_);
    form->addRow(ToQString("Benutzer-Status :"), rights_);
    form->addRow(QString(), rightsText);
    QDialogButtonBox* buttons = OkCancelHelp(*this, 30300);
    connect(buttons, &QDialogButtonBox::accepted, this, &TDlgVPW::OkClicked);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void TDlgVPW::OkClicked()
{
    TPerson p { rights_->currentIndex(), FromQString(password_->text()), FromQString(name_->text()) };
    if (list_.StorePerson(index_, p))
        accept();
    else
        name_->setFocus();
}

TDlgStamm::TDlgStamm(TStammEntry& model, QWidget* parent)
    : QDialog(parent)
    , model_(model)
    , list_(new QListWidget(this))
{
    NoMaximiseButton(*this);
    setWindowTitle(ToQString(model.Caption()));
    list_->setMinimumSize(list_->fontMetrics().averageCharWidth() * 60, 300);
    auto* side = new QVBoxLayout;
    auto button = [&](const char* text, auto handler) {
        auto* b = new QPushButton(ToQString(text), this);
        connect(b, &QPushButton::clicked, this, handler);
        side->addWidget(b);
        return b;
    };
    auto sync = [this] { model_.selected = list_->currentRow(); };
    button("&Neu", [this, sync] {
        sync();
        if (model_.New())
            Refresh();
    });
    button("&Löschen", [this, sync] {
        sync();
        if (model_.DeleteSelected())
            Refresh();
    });
    button("&Bearbeiten", [this, sync] {
        sync();
        if (model_.EditSelected())
            Refresh();
    });
    side->addStretch();
    button("OK", &QDialog::accept)->setDefault(true);
    button("Abbrechen", &QDialog::reject);
    auto* help = new QDialogButtonBox(this);
    AddHelpButton(*help, model.HelpContext(), 0);
    side->addWidget(help);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
        model_.selected = list_->currentRow();
        if (model_.EditSelected())
            Refresh();
    });
    if (model.Kind() == kStammPersons) {
        model.editPerson = [this](TPerson& p, bool isNew) {
            TDlgVPW dlg(model_, isNew ? -1 : model_.selected, p, this);
            return dlg.exec() == QDialog::Accepted;
        };
    }
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(side);
    Refresh();
}

void TDlgStamm::Refresh()
{
    list_->clear();
    for (int i = 0; i < model_.Count(); ++i)
        list_->addItem(ToQString(model_.Display(i)));
    if (model_.selected >= 0 && model_.selected < model_.Count())
        list_->setCurrentRow(model_.selected);
    list_->setFocus();
}

TSignDlg::TSignDlg(TSignEntry& model, QWidget* parent)
    : QDialog(parent)
    , model_(model)
    , memo_(new QPlainTextEdit(this))
    , right_(new QRadioButton(QStringLiteral("rechtsbündig"), this))
    , pages_(new QListWidget(this))
{
    NoMaximiseButton(*this);
    setWindowTitle(QStringLiteral("Unterschriftverwaltung"));
    QStringList lines;
    for (const std::string& l : model.lines)
        lines << ToQString(l);
    memo_->setPlainText(lines.join(QLatin1Char('\n')));
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setFixedHeight(memo_->fontMetrics().lineSpacing() * 6 + 12);
    memo_->setMinimumWidth(memo_->fontMetrics().averageCharWidth() * 60);
    connect(memo_, &QPlainTextEdit::textChanged, this, &TSignDlg::LimitMemo);
    auto* align = new QGroupBox(QStringLiteral("Ausrichtung : "), this);
    auto* left = new QRadioButton(QStringLiteral("linksbündig"), align);
    right_->setParent(align);
    (model.rightAligned ? right_ : left)->setChecked(true);
    auto* al = new QHBoxLayout(align);
    al->addWidget(left);
    al->addWidget(right_);
    auto follow = [this] {
        QTextOption o = memo_->document()->defaultTextOption();
        o.setAlignment(right_->isChecked() ? Qt::AlignRight : Qt::AlignLeft);
        memo_->document()->setDefaultTextOption(o);
    };
    connect(right_, &QRadioButton::toggled, this, follow);
    follow();
    for (std::size_t i = 0; i < SignPageKinds().size(); ++i) {
        auto* item = new QListWidgetItem(ToQString(SignPageKinds()[i]), pages_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(model.pages[i] ? Qt::Checked : Qt::Unchecked);
    }
    pages_->setMinimumHeight(pages_->sizeHintForRow(0) * 16 + 8);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ToQString("Editor für max. 5 Unterschriftzeilen :"), this));
    layout->addWidget(memo_);
    auto* row = new QHBoxLayout;
    row->addWidget(align);
    auto* hints = new QVBoxLayout;
    hints->addWidget(new QLabel(QStringLiteral("$DATUM : aktuelles Datum"), this));
    hints->addWidget(new QLabel(QStringLiteral("$NAME : aktueller Benutzername"), this));
    row->addLayout(hints);
    layout->addLayout(row);
    layout->addWidget(new QLabel(ToQString("Kreuzen Sie hier an, bei welchen Ausgabeseiten\ndie "
                                           "Unterschriftzeilen  hinzugefügt werden sollen"),
        this));
    layout->addWidget(pages_);
    QDialogButtonBox* buttons = OkCancelHelp(*this, 30100);
    connect(buttons, &QDialogButtonBox::accepted, this, &TSignDlg::OkClicked);
    layout->addWidget(buttons);
}

void TSignDlg::LimitMemo()
{
    if (memo_->document()->blockCount() <= kSignLines)
        return;
    QStringList lines = memo_->toPlainText().split(QLatin1Char('\n'));
    lines = lines.mid(0, kSignLines);
    QSignalBlocker block(memo_);
    memo_->setPlainText(lines.join(QLatin1Char('\n')));
    memo_->moveCursor(QTextCursor::End);
}

void TSignDlg::OkClicked()
{
    std::vector<std::string> lines;
    for (const QString& l : memo_->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(FromQString(l));
    model_.lines = TSignEntry::LimitLines(lines);
    model_.rightAligned = right_->isChecked();
    for (int i = 0; i < pages_->count() && i < kSignPageKinds; ++i)
        model_.pages[static_cast<std::size_t>(i)] = pages_->item(i)->checkState() == Qt::Checked;
    accept();
}

bool RunListEditor(int kind, QWidget* parent)
{
    SetDialogPosition(0);
    return EditBaseDataList(kind, [parent](TStammEntry& e) {
        TDlgStamm dlg(e, parent);
        return dlg.exec() == QDialog::Accepted;
    });
}

bool RunSignatureEditor(QWidget* parent)
{
    return EditSignature([parent](TSignEntry& e) {
        TSignDlg dlg(e, parent);
        return dlg.exec() == QDialog::Accepted;
    });
}

bool RunPresetsEditor(QWidget* parent)
{
    return EditBaseDataPresets([parent](std::array<std::string, 18>& presets, TQuantileMode& quantiles) {
        return EditPresets(presets, kPresetsItems, kPresetsCaption, parent, &quantiles);
    });
}

bool RunStartDirectories()
{
    bool changed = ChooseStartDirectories();
    if (changed)
        PrintManager().SetCopyFile(StartFolders().copyFileBase);
    return changed;
}

bool RunBaseDataConnection() { return ConnectBaseData(); }

TDlgBasData::TDlgBasData(QWidget* parent)
    : QDialog(parent)
{
    NoMaximiseButton(*this);
    setWindowTitle(QStringLiteral("ZAM-Basisdaten verwalten"));
    auto* layout = new QVBoxLayout(this);
    auto group = [&](const char* caption, int columns) {
        auto* box = new QGroupBox(ToQString(caption), this);
        auto* grid = new QGridLayout(box);
        layout->addWidget(box);
        return std::make_pair(grid, columns);
    };
    int count = 0;
    auto add = [&](std::pair<QGridLayout*, int> g, const char* text, std::function<void()> run) {
        auto* b = new QPushButton(ButtonText(text), this);
        b->setMinimumHeight(b->fontMetrics().lineSpacing() * 2 + 12);
        int n = g.first->count();
        g.first->addWidget(b, n / g.second, n % g.second);
        connect(b, &QPushButton::clicked, this, [this, run] {
            SetDialogPosition(0);
            QPoint at = pos();
            hide();
            run();
            move(at);
            show();
            activateWindow();
        });
        ++count;
    };
    auto master = group(" Stammdaten anlegen, ändern, löschen :  ", 4);
    const char* lists[]
        = { "Personen", "Methoden", "Parameter", "Messwerte", "Dimensionen", "Texte Mess-\runsicherheit" };
    for (int kind = 1; kind <= 6; ++kind)
        add(master, lists[kind - 1], [this, kind] { RunListEditor(kind, this); });
    add(master, "Unterschriftsblock", [this] { RunSignatureEditor(this); });
    add(master, "Begründungen\r(Audit-Trail)", [] { EditReasonPolicy(); });
    add(master, "Unterschrifts-\rrechte", [] { EditSignPolicy(); });
    add(master, "Gesperrte Personen\rfreigeben", [] { ReleaseLockedPersonByChoice(); });
    auto presets = group(" Wahrscheinlichkeiten / Voreinstellungen :  ", 3);
    add(presets, "Wahrscheinlichkeiten /\rAllgemeine Einstellungen", [this] { RunPresetsEditor(this); });
    add(presets, "Startverzeichnisse\r(Import, Export, ....) festlegen", [] { RunStartDirectories(); });
    add(presets, "Verbindung zu Datei\rmit Basisdaten herstellen", [] { RunBaseDataConnection(); });
    auto io = group(" Steuerinformationen für Import aus / Export nach Tabellenkalkulationsprogrammen:  ", 3);
    // the buttons in the panel's order; the dialogs in the order of their lines
    const std::pair<const char*, int> procedures[] = { { "Kalibrierfunktionen", 0 },
        { "Varianzenhomogenität", 1 }, { "Wiederfindungsfunktion", 2 }, { "Blindwertmethode", 3 },
        { "Standardaddition", 4 }, { "Datenauswertung nach\rvorh. Kalibrierfunktion", 5 },
        { "Messunsicherheit", 6 }, { "Gleichwertigkeit", 8 }, { "Kontrollkarten", 7 } };
    for (const auto& [text, p] : procedures)
        add(io, text, [this, p = p] { RunIoControlDialog(p, this); });
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ToQString("&Schließen"), QDialogButtonBox::RejectRole);
    AddHelpButton(*buttons, 30000, 0);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TDlgBasData::Run()
{
    PlaceDialog(*this, 0);
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec(QEventLoop::DialogExec);
}

void ManageBaseData(QWidget* parent)
{
    TDlgBasData dlg(parent);
    dlg.Run();
}

}
