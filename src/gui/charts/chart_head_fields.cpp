/*
 * Builds the four chart head rows and moves their texts in and out. Each row has a label, a field
 * and a clipboard button; the last two rows also get a unit button. The title is a plain line
 * edit, and the other three are editable combo boxes. Their line edits share the edits_ array with
 * the title, so Set, Texts and the button lambdas treat all four rows alike.
 */
#include "gui/charts/chart_head_fields.h"

#include "app/base_data.h"
#include "base/clipboard_text.h"
#include "base/text_utils.h"
#include "gui/dialogs/dialog_support.h"
#include "paint/qt_text.h"
#include "platform/user_dialogs.h"
#include "procedures/entry_pattern.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zam {

QString Caption(const char* text) { return ToQString(text); }

namespace {
    const char* const kLabels[] = { "Titel", "Methode", "Parameter (x)", "Messwert (y)" };
    // Field lengths in kLabels order. Each is handed to ShowTextLimit together with the longer
    // typed length.
    const int kLengths[] = { 50, 40, 30, 30 };
    // what a field takes: a header line of the file
    constexpr int kTypedLength = 80;
}

TChartHeadFields::TChartHeadFields(QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Row 0 is the title. Rows 1 to 3 map to combos_[k - 1], so combos_ has one entry fewer than
    // edits_.
    for (int k = 0; k < 4; ++k) {
        grid->addWidget(new QLabel(Caption(kLabels[k]), this), k, 0);
        if (k == 0) {
            edits_[0] = new QLineEdit(this);
            grid->addWidget(edits_[0], k, 1);
        } else {
            auto* combo = new QComboBox(this);
            combo->setEditable(true);
            // NoInsert keeps typed text out of the choice list.
            combo->setInsertPolicy(QComboBox::NoInsert);
            combos_[static_cast<std::size_t>(k - 1)] = combo;
            edits_[static_cast<std::size_t>(k)] = combo->lineEdit();
            grid->addWidget(combo, k, 1);
        }
        // a longer choice or paste is shown red and refused by OK, never cut
        ShowTextLimit(*edits_[static_cast<std::size_t>(k)], kLabels[k], kLengths[k], kTypedLength);
        edits_[static_cast<std::size_t>(k)]->setMinimumWidth(320);
        auto* paste = new QPushButton(QStringLiteral("ZWA"), this);
        paste->setAutoDefault(false);
        paste->setFixedWidth(44);
        SetHint(*paste, "Feld aus Zwischenablage übernehmen|");
        grid->addWidget(paste, k, 2);
        buttons_.push_back(paste);
        // The lambdas capture this row's edit pointer rather than k, so each button writes only to
        // its own row.
        QLineEdit* edit = edits_[static_cast<std::size_t>(k)];
        connect(paste, &QPushButton::clicked, this, [edit] {
            // Only the first clipboard cell is taken, trimmed. An empty result shows the clipboard
            // error and leaves the field as it was.
            std::string first = Trim(ClipboardFirstCell());
            if (first.empty()) {
                ShowError(kClipboardError);
                return;
            }
            // Cut only at kTypedLength (80). A 60-character paste into the 50-character title is
            // kept whole and shown as over the limit.
            edit->setText(ToQString(first.substr(0, static_cast<std::size_t>(kTypedLength))));
        });
        if (k >= 2) {
            auto* unit = new QPushButton(QStringLiteral("[xx/xx]"), this);
            unit->setAutoDefault(false);
            SetHint(*unit, "Einheit ergänzen/ändern|");
            grid->addWidget(unit, k, 3);
            buttons_.push_back(unit);
            connect(unit, &QPushButton::clicked, this, [edit] {
                std::string u = BaseData().ChooseUnit();
                // An empty unit means nothing was chosen, and the field stays unchanged.
                if (!u.empty())
                    edit->setText(ToQString(NameWithUnit(FromQString(edit->text()), u)));
            });
        }
    }
    grid->setColumnStretch(1, 1);
}

void TChartHeadFields::Set(const std::array<std::string, 4>& texts, const std::vector<std::string>& methods,
    const std::vector<std::string>& parameters, const std::vector<std::string>& measured)
{
    const std::vector<std::string>* lists[] = { &methods, &parameters, &measured };
    for (std::size_t k = 0; k < 3; ++k) {
        // The choices are filled before the texts are set, because clearing or adding items can
        // change a combo box's current text.
        combos_[k]->clear();
        for (const auto& c : *lists[k])
            combos_[k]->addItem(ToQString(c));
    }
    for (std::size_t k = 0; k < 4; ++k)
        edits_[k]->setText(ToQString(texts[k]));
}

std::array<std::string, 4> TChartHeadFields::Texts() const
{
    std::array<std::string, 4> t;
    for (std::size_t k = 0; k < 4; ++k)
        t[k] = FromQString(edits_[k]->text());
    return t;
}

void TChartHeadFields::SetLocked(bool locked)
{
    // The combo boxes are disabled as a whole, which also disables their line edits held in
    // edits_.
    edits_[0]->setEnabled(!locked);
    for (auto* c : combos_)
        c->setEnabled(!locked);
    for (auto* b : buttons_)
        b->setEnabled(!locked);
}

QLineEdit* TChartHeadFields::Edit(int k) const { return edits_[static_cast<std::size_t>(k)]; }

}
