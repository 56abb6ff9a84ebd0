#include "gui/dialogs/audit_trail_dialog.h"

#include "app/audit_trail.h"
#include "app/base_data.h"
#include "base/atomic_file.h"
#include "base/file_names.h"
#include "base/path_names.h"
#include "base/section_file.h"
#include "output/print_manager.h"
#include "output/table_page.h"
#include "paint/qt_text.h"
#include "platform/cp1252.h"
#include "platform/user_dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zam {

namespace {
    constexpr const char* kAllUsers = "(alle)";

    bool SaveText(const std::string& caption, const std::string& proposed, const std::string& filter,
        const std::string& bytes)
    {
        auto file = ChooseFile(
            caption, DirectoryPart(proposed), FileNamePart(proposed), { TFileMode::Ask }, filter);
        if (!file)
            return false;
        if (!SaveFileBytes(*file, bytes, TLinkMode::Replace))
            return false;
        ShowStatus("Gespeichert: " + *file);
        return true;
    }
}

TAuditTrailDlg::TAuditTrailDlg(const std::string& fileName, QWidget* parent)
    : QDialog(parent)
    , fileName_(fileName)
    , redLine_(new QLabel(this))
    , from_(new QLineEdit(this))
    , to_(new QLineEdit(this))
    , user_(new QComboBox(this))
    , table_(new QTableWidget(this))
{
    setObjectName("AuditTrailDialog");
    setWindowTitle(ToQString("Audit-Trail - " + FileNamePart(fileName)));
    TSectionFile list;
    if (list.LoadFile(fileName, kOpenShared))
        trail_ = CheckAuditTrailOfFile(list, fileName);
    auto* layout = new QVBoxLayout(this);
    redLine_->setText(ToQString(AuditRedLine(trail_.findings)));
    redLine_->setStyleSheet(QStringLiteral("color:#d00000; font-weight:bold;"));
    redLine_->setVisible(!trail_.findings.empty());
    layout->addWidget(redLine_);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(ToQString("Von (JJJJ-MM-TT) :"), this));
    filter->addWidget(from_);
    filter->addWidget(new QLabel(ToQString("Bis :"), this));
    filter->addWidget(to_);
    filter->addWidget(new QLabel(ToQString("Benutzer :"), this));
    user_->addItem(ToQString(kAllUsers));
    for (const std::string& u : AuditUsers(trail_.entries))
        user_->addItem(ToQString(u));
    filter->addWidget(user_);
    layout->addLayout(filter);
    std::vector<std::string> heads = AuditColumnHeads();
    table_->setColumnCount(static_cast<int>(heads.size()));
    QStringList labels;
    for (const std::string& h : heads)
        labels << ToQString(h);
    table_->setHorizontalHeaderLabels(labels);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    layout->addWidget(table_);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* caption, void (TAuditTrailDlg::*act)()) {
        auto* b = new QPushButton(ToQString(caption), this);
        connect(b, &QPushButton::clicked, this, act);
        buttons->addWidget(b);
    };
    button("&Drucken", &TAuditTrailDlg::Print);
    button("Export &CSV ...", &TAuditTrailDlg::ExportCsv);
    button("Export &JSON ...", &TAuditTrailDlg::ExportJson);
    buttons->addStretch();
    auto* close = new QPushButton(ToQString("Schließen"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(from_, &QLineEdit::textChanged, this, &TAuditTrailDlg::Fill);
    connect(to_, &QLineEdit::textChanged, this, &TAuditTrailDlg::Fill);
    connect(user_, &QComboBox::currentIndexChanged, this, &TAuditTrailDlg::Fill);
    Fill();
    resize(1100, 600);
}

TAuditFilter TAuditTrailDlg::Filter() const
{
    TAuditFilter f { FromQString(from_->text().trimmed()), FromQString(to_->text().trimmed()), {} };
    if (user_->currentIndex() > 0)
        f.user = FromQString(user_->currentText());
    return f;
}

int TAuditTrailDlg::ShownRows() const { return table_->rowCount(); }

void TAuditTrailDlg::Fill()
{
    TAuditFilter f = Filter();
    table_->setRowCount(0);
    for (const TAuditEntry& e : trail_.entries) {
        if (!AuditEntryShown(e, f))
            continue;
        int row = table_->rowCount();
        table_->insertRow(row);
        std::vector<std::string> cells = AuditCells(e);
        for (std::size_t c = 0; c < cells.size(); ++c)
            table_->setItem(row, static_cast<int>(c), new QTableWidgetItem(ToQString(cells[c])));
    }
    table_->resizeColumnsToContents();
}

void TAuditTrailDlg::Print()
{
    if (PrintManager().PrintPage(BuildTablePage(AuditPage(fileName_, trail_, Filter())), true))
        ShowStatus("Audit-Trail im Druckerpuffer (Blattvorschub druckt ihn aus)");
}

void TAuditTrailDlg::ExportCsv()
{
    std::vector<TAuditEntry> shown;
    TAuditFilter f = Filter();
    for (const TAuditEntry& e : trail_.entries) {
        if (AuditEntryShown(e, f))
            shown.push_back(e);
    }
    SaveText("Audit-Trail als CSV speichern", ReplaceExt(fileName_, std::string_view("csv")),
        "CSV-Datei (*.csv)|*.csv", AuditCsv(shown, BaseData().csvSeparator));
}

void TAuditTrailDlg::ExportJson()
{
    SaveText("Audit-Trail als JSON speichern", ReplaceExt(fileName_, std::string_view("json")),
        "JSON-Datei (*.json)|*.json", AuditJson(fileName_, trail_));
}

void RunAuditTrail(const std::string& fileName)
{
    if (fileName.empty() || !FileExists(fileName)) {
        ShowInfo("Keine Datei angezeigt: Der Audit-Trail gehört zur Datei der angezeigten Ergebnisse.");
        return;
    }
    TAuditTrailDlg dialog(fileName);
    dialog.exec();
}

}
