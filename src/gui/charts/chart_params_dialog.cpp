/*
 * Builds the chart parameter dialog over a TChartParamsModel by stacking five parts in one column:
 * head fields, statistics box, scale box, a rule pack group and an EWMA/CUSUM group. Each part is
 * filled from the model by a Show function and read back by a Take function. OK takes every part
 * into the model before model_.Ok() judges it, and a refusal moves the focus to the refused
 * statistics field. The rule and drift widgets are refilled with their signals blocked, so a
 * refill does not re-enter the handlers that read those widgets back into the model. Cancel calls
 * model_.Cancel() before the dialog closes.
 */
#include "gui/charts/chart_params_dialog.h"

#include "gui/charts/chart_head_fields.h"
#include "gui/charts/chart_settings_boxes.h"
#include "gui/dialogs/dialog_support.h"
#include "paint/qt_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zam {

namespace {
    // Help topic of the OK/Cancel box built in Build.
    constexpr int kParamsHelp = 17700;

    // The entries of the pack list, in the order shown.
    constexpr TRulePack kPacks[]
        = { TRulePack::kNone, TRulePack::kWestgard, TRulePack::kNelson, TRulePack::kWesternElectric };
}

void TChartParamsDlg::Build()
{
    auto* layout = new QVBoxLayout(this);
    head_ = new TChartHeadFields(this);
    head_->Show(model_);
    layout->addWidget(head_);
    stats_ = new TChartStatBox("Statistische Parameter", this);
    stats_->Show(model_);
    // The exclusion and parallel rows of the statistics box appear only where the model offers
    // them.
    stats_->ShowParts(model_.ShowExclusion(), model_.ShowParallel());
    stats_->SetLocked(model_.StatisticsLocked());
    // The parallel field has its own lock, applied after SetLocked so that it can stay disabled
    // while the other fields are enabled.
    stats_->Parallel()->setEnabled(!model_.ParallelLocked());
    stats_->AddNote(model_.Note());
    layout->addWidget(stats_);
    scale_ = new TChartScaleBox(this);
    scale_->Show(model_);
    // A chart that shows the parallel count gets no centre line checkbox.
    scale_->ShowCentre(!model_.ShowParallel());
    layout->addWidget(scale_);
    layout->addWidget(RulesBox());
    layout->addWidget(DriftBox());
    // With rulesOnly the head, statistics and scale parts go grey, while the rule and drift groups
    // stay editable.
    if (model_.rulesOnly)
        for (QWidget* w : std::initializer_list<QWidget*> { head_, stats_, scale_ })
            w->setEnabled(false);
    auto* box = OkCancelBox(*this, kParamsHelp);
    connect(box, &QDialogButtonBox::accepted, this, &TChartParamsDlg::OkClicked);
    layout->addWidget(box);
    // taller than the two thirds of the screen a first size may take: no row squeezed
    layout->setSizeConstraint(QLayout::SetMinimumSize);
}

QWidget* TChartParamsDlg::RulesBox()
{
    auto* group = new QGroupBox(ToQString("Regelwerk (zusätzlich zu den Außer-Kontroll-Situationen)"), this);
    auto* grid = new QGridLayout(group);
    pack_ = new QComboBox(group);
    for (TRulePack pack : kPacks)
        pack_->addItem(ToQString(pack == TRulePack::kNone ? std::string("keines") : PackName(pack)));
    grid->addWidget(new QLabel(ToQString("Regelwerk"), group), 0, 0);
    grid->addWidget(pack_, 0, 1);
    additionalBox_ = new QWidget(group);
    auto* additional = new QHBoxLayout(additionalBox_);
    additional->setContentsMargins(0, 0, 0, 0);
    additional->addWidget(new QLabel(ToQString("Zusätzlich:"), additionalBox_));
    // The checkboxes are built once from the Westgard additional rules. Each stores its rule as
    // the int property "rule", which ShowRuleChoice and TakeRuleChoice use to map the box back to
    // its TChartRule.
    for (TChartRule rule : model_.AdditionalRules(TRulePack::kWestgard)) {
        auto* c = new QCheckBox(ToQString(RuleInfo(rule).shortName), additionalBox_);
        c->setToolTip(ToQString(RuleInfo(rule).explanation));
        c->setProperty("rule", static_cast<int>(rule));
        additional->addWidget(c);
        additional_.push_back(c);
    }
    additional->addStretch();
    grid->addWidget(additionalBox_, 1, 0, 1, 2);
    across_ = new QCheckBox(ToQString("Regeln über Grenzenwechsel hinweg prüfen"), group);
    prePeriod_ = new QCheckBox(ToQString("Vorperiode mit beurteilen"), group);
    grid->addWidget(across_, 2, 0, 1, 2);
    grid->addWidget(prePeriod_, 3, 0, 1, 2);
    partnerLabel_ = new QLabel(ToQString("Partnerkarte (2. Kontrollmaterial)"), group);
    partner_ = new QComboBox(group);
    // Index 0 means no partner, so the real partners start at index 1.
    partner_->addItem(ToQString("(keine)"));
    for (const std::string& name : model_.partnerChoices)
        partner_->addItem(ToQString(name));
    grid->addWidget(partnerLabel_, 4, 0);
    grid->addWidget(partner_, 4, 1);
    partnerLabel_->setVisible(model_.OffersPartner());
    partner_->setVisible(model_.OffersPartner());
    rulesNote_ = new QLabel(group);
    rulesNote_->setWordWrap(true);
    grid->addWidget(rulesNote_, 5, 0, 1, 2);
    // The first fill happens before PackChosen is connected. ShowRuleChoice also blocks the
    // combo's signals on every later refill.
    ShowRuleChoice();
    connect(pack_, &QComboBox::currentIndexChanged, this, &TChartParamsDlg::PackChosen);
    return group;
}

void TChartParamsDlg::ShowRuleChoice()
{
    const TRuleChoice& c = model_.rules;
    // If the model's pack is not in kPacks, the index stays 0 and the combo shows "keines".
    int index = 0;
    for (std::size_t k = 0; k < std::size(kPacks); ++k)
        if (kPacks[k] == c.pack)
            index = static_cast<int>(k);
    QSignalBlocker block(pack_);
    pack_->setCurrentIndex(index);
    bool chosen = c.pack != TRulePack::kNone;
    bool westgard = c.pack == TRulePack::kWestgard;
    // The additional rules show only for Westgard. Under any other pack every box is unchecked,
    // because the check also requires westgard.
    additionalBox_->setVisible(westgard && !additional_.empty());
    for (QCheckBox* box : additional_)
        box->setChecked(
            westgard && (c.rules & RuleBit(static_cast<TChartRule>(box->property("rule").toInt()))));
    across_->setChecked(c.acrossLimitSets);
    prePeriod_->setChecked(c.withPrePeriod);
    // Without a pack these two boxes are disabled, but they still show the model's values.
    across_->setEnabled(chosen);
    prePeriod_->setEnabled(chosen);
    int partner = partner_->findText(ToQString(c.partner));
    // An empty partner, or a name not in the list, falls back to "(keine)" at index 0.
    partner_->setCurrentIndex(c.partner.empty() || partner < 0 ? 0 : partner);
    partner_->setEnabled(westgard);
    partnerLabel_->setEnabled(westgard);
    // The note label hides itself when the model has nothing to say.
    std::string note = model_.RulesNote();
    rulesNote_->setText(ToQString(note));
    rulesNote_->setVisible(!note.empty());
}

void TChartParamsDlg::TakeRuleChoice()
{
    TRuleChoice& c = model_.rules;
    // Every additional box is passed to the model whatever pack is chosen. The model's
    // SetAdditionalRule decides what to keep.
    for (QCheckBox* box : additional_)
        model_.SetAdditionalRule(static_cast<TChartRule>(box->property("rule").toInt()), box->isChecked());
    c.acrossLimitSets = across_->isChecked();
    c.withPrePeriod = prePeriod_->isChecked();
    // Index 0 ("(keine)") stores an empty partner name.
    c.partner = partner_->currentIndex() > 0 ? FromQString(partner_->currentText()) : std::string();
}

void TChartParamsDlg::PackChosen(int index)
{
    // The widgets are read into the model first, so settings made under the old pack reach the
    // model before ChoosePack runs. Only then does the view refill from the model.
    TakeRuleChoice();
    // The combo reports -1 when it is empty, so out-of-range indices change no pack. For example,
    // index 1 selects kWestgard.
    if (index >= 0 && index < static_cast<int>(std::size(kPacks)))
        model_.ChoosePack(kPacks[static_cast<std::size_t>(index)]);
    ShowRuleChoice();
}

QWidget* TChartParamsDlg::DriftBox()
{
    auto* group = new QGroupBox(ToQString("EWMA und CUSUM (zusätzlich zur Shewhart-Karte)"), this);
    auto* grid = new QGridLayout(group);
    // Each drift field accepts up to 12 characters at a fixed pixel width.
    auto edit = [&](int width) {
        auto* e = new QLineEdit(group);
        e->setMaxLength(12);
        e->setFixedWidth(width);
        return e;
    };
    auto label = [&](const char* text) { return new QLabel(ToQString(text), group); };
    ewmaOn_ = new QCheckBox(ToQString("EWMA"), group);
    lambda_ = edit(70);
    ewmaL_ = edit(70);
    asymptotic_ = new QCheckBox(ToQString("asymptotische Grenzen"), group);
    ewmaFir_ = new QCheckBox(ToQString("schneller Start"), group);
    solveL_ = new QPushButton(QStringLiteral("L für ARL₀ = …"), group);
    grid->addWidget(ewmaOn_, 0, 0);
    grid->addWidget(label("Lambda"), 0, 1);
    grid->addWidget(lambda_, 0, 2);
    grid->addWidget(label("L"), 0, 3);
    grid->addWidget(ewmaL_, 0, 4);
    grid->addWidget(asymptotic_, 0, 5);
    grid->addWidget(ewmaFir_, 0, 6);
    grid->addWidget(solveL_, 0, 7);
    cusumOn_ = new QCheckBox(ToQString("CUSUM"), group);
    cusumK_ = edit(70);
    cusumH_ = edit(70);
    headStart_ = new QCheckBox(ToQString("Startwert h/2"), group);
    solveH_ = new QPushButton(QStringLiteral("h für ARL₀ = …"), group);
    grid->addWidget(cusumOn_, 1, 0);
    grid->addWidget(label("k"), 1, 1);
    grid->addWidget(cusumK_, 1, 2);
    grid->addWidget(label("h"), 1, 3);
    grid->addWidget(cusumH_, 1, 4);
    grid->addWidget(headStart_, 1, 5);
    // Column 6 of the CUSUM row stays empty, so solveH_ lines up under solveL_.
    grid->addWidget(solveH_, 1, 7);
    restart_ = new QCheckBox(ToQString("nach einem Alarm neu beginnen"), group);
    grid->addWidget(restart_, 2, 0, 1, 3);
    target_ = edit(90);
    sigma_ = edit(90);
    // When the model offers no target and sigma, both edits are still created but hidden. This
    // lets TakeDrift and ShowDrift use them without null checks.
    if (model_.drift.OffersTargetAndSigma()) {
        grid->addWidget(label("Sollwert"), 2, 3);
        grid->addWidget(target_, 2, 4);
        grid->addWidget(label("s"), 2, 5);
        grid->addWidget(sigma_, 2, 6);
    } else {
        target_->setVisible(false);
        sigma_->setVisible(false);
    }
    auto* arl = new QWidget(group);
    arlGrid_ = new QGridLayout(arl);
    arlGrid_->setContentsMargins(0, 0, 0, 0);
    arlGrid_->setHorizontalSpacing(14);
    // The run length grid has the heads in row 0, the EWMA row in row 1 and the CUSUM row in row
    // 2, with a caption in column 0 and one figure per head after it. With four heads that gives 2
    // × 5 label cells for ShowRunLengths to fill.
    auto heads = TDriftChoiceModel::ShiftHeads();
    arlGrid_->addWidget(new QLabel(ToQString("ARL bei Verschiebung"), arl), 0, 0);
    for (std::size_t i = 0; i < heads.size(); ++i) {
        auto* head = new QLabel(ToQString(heads[i]), arl);
        head->setAlignment(Qt::AlignRight);
        arlGrid_->addWidget(head, 0, static_cast<int>(i) + 1);
    }
    for (int row = 1; row <= 2; ++row)
        for (int col = 0; col <= static_cast<int>(heads.size()); ++col) {
            auto* cell = new QLabel(arl);
            cell->setMinimumHeight(cell->fontMetrics().height());
            cell->setAlignment(col == 0 ? Qt::AlignLeft : Qt::AlignRight);
            arlGrid_->addWidget(cell, row, col);
        }
    // three rows of text, never squeezed when the dialog is taller than its first size allows
    arl->setFixedHeight(3 * (arl->fontMetrics().height() + arlGrid_->verticalSpacing() + 2));
    grid->addWidget(arl, 3, 0, 1, 8);
    std::string note = model_.drift.SidesNote();
    // The sides note gets a row of its own only when the model returns text.
    if (!note.empty()) {
        auto* sides = label(note.c_str());
        sides->setWordWrap(true);
        grid->addWidget(sides, 4, 0, 1, 8);
    }
    ShowDrift();
    for (QLineEdit* e : { lambda_, ewmaL_, cusumK_, cusumH_ })
        connect(e, &QLineEdit::textEdited, this, [this] {
            TakeDrift();
            ShowRunLengths();
        });
    for (QCheckBox* c : { ewmaOn_, asymptotic_, ewmaFir_, cusumOn_, headStart_ })
        connect(c, &QCheckBox::toggled, this, [this] {
            TakeDrift();
            ShowDrift();
        });
    connect(solveL_, &QPushButton::clicked, this, [this] {
        TakeDrift();
        // A solved L or h reaches the fields only when the model reports success. Otherwise the
        // fields keep their text.
        if (model_.drift.SolveEwmaL())
            ShowDrift();
    });
    connect(solveH_, &QPushButton::clicked, this, [this] {
        TakeDrift();
        if (model_.drift.SolveCusumH())
            ShowDrift();
    });
    return group;
}

void TChartParamsDlg::TakeDrift()
{
    TDriftChoiceModel& d = model_.drift;
    d.ewmaOn = ewmaOn_->isChecked();
    // The fields go to the model as raw text. Parsing and checking are left to the model.
    d.lambda = FromQString(lambda_->text());
    d.L = FromQString(ewmaL_->text());
    d.asymptotic = asymptotic_->isChecked();
    d.ewmaFastStart = ewmaFir_->isChecked();
    d.cusumOn = cusumOn_->isChecked();
    d.k = FromQString(cusumK_->text());
    d.h = FromQString(cusumH_->text());
    d.headStart = headStart_->isChecked();
    d.restartAfterAlarm = restart_->isChecked();
    d.target = FromQString(target_->text());
    d.sigma = FromQString(sigma_->text());
}

void TChartParamsDlg::ShowDrift()
{
    const TDriftChoiceModel& d = model_.drift;
    std::vector<QWidget*> all { ewmaOn_, lambda_, ewmaL_, asymptotic_, ewmaFir_, solveL_, cusumOn_, cusumK_,
        cusumH_, headStart_, solveH_, restart_, target_, sigma_ };
    // Blocking signals keeps setChecked from firing the toggled handlers midway, where TakeDrift
    // would read half-refilled widgets back into the model.
    for (QWidget* w : all)
        w->blockSignals(true);
    ewmaOn_->setChecked(d.ewmaOn);
    lambda_->setText(ToQString(d.lambda));
    ewmaL_->setText(ToQString(d.L));
    asymptotic_->setChecked(d.asymptotic);
    ewmaFir_->setChecked(d.ewmaFastStart);
    cusumOn_->setChecked(d.cusumOn);
    cusumK_->setText(ToQString(d.k));
    cusumH_->setText(ToQString(d.h));
    headStart_->setChecked(d.headStart);
    restart_->setChecked(d.restartAfterAlarm);
    target_->setText(ToQString(d.target));
    sigma_->setText(ToQString(d.sigma));
    for (QWidget* w : all)
        w->blockSignals(false);
    // The run lengths are refreshed last, after the fields show the model's values.
    ShowRunLengths();
}

void TChartParamsDlg::ShowRunLengths()
{
    const TDriftChoiceModel& d = model_.drift;
    int row = 1;
    // Rows 1 and 2 take the EWMA and CUSUM rows in that order. The code relies on each row having
    // no more figures than ShiftHeads has heads, because it looks up those cells without checking
    // for null.
    for (const TDriftChoiceModel::TArlRow& r : { d.EwmaRow(), d.CusumRow() }) {
        auto* caption = qobject_cast<QLabel*>(arlGrid_->itemAtPosition(row, 0)->widget());
        caption->setText(ToQString(r.caption));
        for (std::size_t i = 0; i < r.figures.size(); ++i) {
            auto* cell
                = qobject_cast<QLabel*>(arlGrid_->itemAtPosition(row, static_cast<int>(i) + 1)->widget());
            // a field that is not allowed: its reason in place of the figures
            cell->setText(ToQString(r.problem.empty() ? r.figures[i] : i == 0 ? r.problem : std::string()));
        }
        ++row;
    }
}

QString TChartParamsDlg::ArlCell(int row, int column) const
{
    QLayoutItem* item = arlGrid_->itemAtPosition(row, column);
    // A position outside the grid, or a cell that is not a label, yields an empty QString.
    auto* label = item != nullptr ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return label != nullptr ? label->text() : QString();
}

void TChartParamsDlg::OkClicked()
{
    // All five parts go into the model before Ok() checks them, so the check sees the whole
    // dialog.
    head_->TakeInto(model_);
    stats_->TakeInto(model_);
    scale_->TakeInto(model_);
    TakeRuleChoice();
    TakeDrift();
    if (CloseOnOk(*this, model_.Ok()))
        return;
    // On a refusal the statistics box focuses the refused field. If that field is not one of its
    // own, nothing takes focus.
    stats_->FocusRefused(model_.badField);
}

void TChartParamsDlg::reject()
{
    // The model is cancelled before the base class closes the dialog.
    model_.Cancel();
    QDialog::reject();
}

// Opens the dialog for the given file through the shared file-model runner and returns that
// runner's result.
bool RunChartParameters(const std::string& file) { return RunFileModelDialog<TChartParamsDlg>(file); }

}
