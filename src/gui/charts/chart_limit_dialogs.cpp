/*
 * Implements two limit dialogs and their runners. TManLimDlg edits six limit fields, three upper
 * and three lower, in a TManualLimitsModel. It has clipboard buttons per field and per side, plus
 * a button that opens TPercentLimDlg and hands its limits to the model. TPercentLimDlg edits a
 * mean and three percentages in a TPercentLimitsModel. Both copy their fields into the model on
 * OK, a refused result puts the focus on the bad field, and the runners return a value only after
 * an accepted dialog.
 */
#include "gui/charts/chart_limit_dialogs.h"

#include "gui/dialogs/dialog_support.h"
#include "paint/qt_text.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zam {

namespace {
    constexpr int kManualHelp = 16100;
    constexpr int kPercentHelp = 16110;

    QPushButton* PasteButton(QWidget* parent, const char* hint)
    {
        auto* b = new QPushButton(QStringLiteral("ZWA"), parent);
        b->setAutoDefault(false);
        b->setFixedWidth(44);
        SetHint(*b, hint);
        return b;
    }

    // Without a result the field the model refused (if any) takes the focus.
    template <std::size_t N>
    bool Refused(bool hasResult, int badField, const std::array<QLineEdit*, N>& fields)
    {
        // Returns true when the dialog must stay open. A negative badField means there is no field
        // to focus; otherwise it must be below N, so badField 4 focuses the fifth field.
        if (hasResult)
            return false;
        if (badField >= 0)
            FocusField(*fields[static_cast<std::size_t>(badField)]);
        return true;
    }
}

TManLimDlg::TManLimDlg(int kind, const std::string& currentLine, QWidget* parent)
    : QDialog(parent)
    , model_(kind, currentLine)
{
    setWindowTitle(QStringLiteral("Grenzen manuell"));
    NoMaximiseButton(*this);
    auto* layout = new QVBoxLayout(this);
    std::vector<std::string> captions = TManualLimitsModel::Captions();
    for (int side = 0; side < 2; ++side) {
        auto* group
            = new QGroupBox(side == 0 ? ToQString("Obere Grenzen") : ToQString("Untere Grenzen"), this);
        auto* grid = new QGridLayout(group);
        for (int k = 0; k < 3; ++k) {
            // Fields are numbered 0 to 5 with the upper side first, so the second row of the lower
            // side is field 3 + 1 = 4.
            int f = side * 3 + k;
            grid->addWidget(new QLabel(ToQString(captions[static_cast<std::size_t>(f)]), group), k, 0);
            auto* edit = new QLineEdit(group);
            edit->setMaxLength(10);
            edit->setFixedWidth(110);
            fields_[static_cast<std::size_t>(f)] = edit;
            grid->addWidget(edit, k, 1);
            auto* paste = PasteButton(group, "Wert aus Zwischenablage übernehmen|");
            grid->addWidget(paste, k, 2);
            // side and f are captured by value, so each button acts on its own field or side after
            // the loop has moved on.
            ConnectModelAction(paste, this, [this, f] { return model_.PasteField(f); });
        }
        auto* all = new QPushButton(side == 0 ? ToQString("Alle &oberen Grenzen aus ZWA")
                                              : ToQString("Alle &unteren Grenzen aus ZWA"),
            group);
        all->setAutoDefault(false);
        grid->addWidget(all, 3, 0, 1, 3);
        ConnectModelAction(
            all, this, [this, side] { return side == 0 ? model_.PasteUpper() : model_.PasteLower(); });
        layout->addWidget(group);
        // The lower group is always built and only hidden. fields_ therefore holds all six edits
        // whatever ShowLower returns, and ToModel and FromModel read and write all six.
        group->setVisible(side == 0 || model_.ShowLower());
    }
    auto* percent = new QPushButton(ToQString("Grenzwertvorgaben als &Mittelwert +/- %-Abw."), this);
    percent->setAutoDefault(false);
    layout->addWidget(percent);
    ConnectModelAction(percent, this, [this] {
        // The percent dialog runs nested. Its limits reach the model only when it was accepted,
        // and the returned flag says whether anything was taken.
        auto limits = RunPercentLimits(model_.kind);
        if (limits)
            model_.TakePercentLimits(*limits);
        return limits.has_value();
    });
    auto* box = OkCancelBox(*this, kManualHelp);
    connect(box, &QDialogButtonBox::accepted, this, &TManLimDlg::OkClicked);
    layout->addWidget(box);
    FromModel();
}

void TManLimDlg::ToModel()
{
    for (std::size_t k = 0; k < 6; ++k)
        model_.fields[k] = FromQString(fields_[k]->text());
}

void TManLimDlg::FromModel()
{
    for (std::size_t k = 0; k < 6; ++k)
        fields_[k]->setText(ToQString(model_.fields[k]));
}

void TManLimDlg::OkClicked()
{
    ToModel();
    auto result = model_.Ok();
    if (Refused(result.has_value(), model_.badField, fields_))
        return;
    line = *result;
    accept();
}

TPercentLimDlg::TPercentLimDlg(int kind, QWidget* parent)
    : QDialog(parent)
    , model_(kind)
{
    setWindowTitle(ToQString("Grenzen: Mittelwert +/- %-Abw."));
    NoMaximiseButton(*this);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    std::vector<std::string> captions = TPercentLimitsModel::Captions();
    for (int k = 0; k < 4; ++k) {
        grid->addWidget(new QLabel(ToQString(captions[static_cast<std::size_t>(k)]), this), k, 0);
        auto* edit = new QLineEdit(this);
        // The mean field takes 15 characters and each percentage 6.
        edit->setMaxLength(k == 0 ? 15 : 6);
        edit->setFixedWidth(k == 0 ? 140 : 70);
        fields_[static_cast<std::size_t>(k)] = edit;
        grid->addWidget(edit, k, 1);
        if (k > 0)
            grid->addWidget(new QLabel(QStringLiteral("%"), this), k, 2);
    }
    // the "%" signs sit next to their fields
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    auto* all = new QPushButton(ToQString("Mittelwert und &alle Grenzen aus Zwischenablage"), this);
    all->setAutoDefault(false);
    layout->addWidget(all);
    // PasteAll fills the model. Only on success are all four fields rewritten from the model's
    // mean and percents.
    connect(all, &QPushButton::clicked, this, [this] {
        if (!model_.PasteAll())
            return;
        fields_[0]->setText(ToQString(model_.mean));
        for (std::size_t k = 0; k < 3; ++k)
            fields_[k + 1]->setText(ToQString(model_.percents[k]));
    });
    auto* box = OkCancelBox(*this, kPercentHelp);
    connect(box, &QDialogButtonBox::accepted, this, &TPercentLimDlg::OkClicked);
    layout->addWidget(box);
}

void TPercentLimDlg::OkClicked()
{
    // This dialog has no ToModel, so the fields are read straight into the model here before Ok
    // runs.
    model_.mean = FromQString(fields_[0]->text());
    for (std::size_t k = 0; k < 3; ++k)
        model_.percents[k] = FromQString(fields_[k + 1]->text());
    auto result = model_.Ok();
    if (Refused(result.has_value(), model_.badField, fields_))
        return;
    limits = *result;
    accept();
}

std::optional<std::string> RunManualLimits(int kind, const std::string& currentLine)
{
    TManLimDlg dlg(kind, currentLine, QApplication::activeWindow());
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    // line is set only by an accepted OkClicked, so it is returned only on acceptance.
    return dlg.line;
}

std::optional<TSixLimits> RunPercentLimits(int kind)
{
    TPercentLimDlg dlg(kind, QApplication::activeWindow());
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    // limits is likewise set only before accept, so a cancelled dialog returns nullopt.
    return dlg.limits;
}

}
