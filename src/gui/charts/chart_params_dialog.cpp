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
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zam {

namespace {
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
    stats_->ShowParts(model_.ShowExclusion(), model_.ShowParallel());
    stats_->SetLocked(model_.StatisticsLocked());
    stats_->Parallel()->setEnabled(!model_.ParallelLocked());
    stats_->AddNote(model_.Note());
    layout->addWidget(stats_);
    scale_ = new TChartScaleBox(this);
    scale_->Show(model_);
    scale_->ShowCentre(!model_.ShowParallel());
    layout->addWidget(scale_);
    layout->addWidget(RulesBox());
    if (model_.rulesOnly)
        for (QWidget* w : std::initializer_list<QWidget*> { head_, stats_, scale_ })
            w->setEnabled(false);
    auto* box = OkCancelBox(*this, kParamsHelp);
    connect(box, &QDialogButtonBox::accepted, this, &TChartParamsDlg::OkClicked);
    layout->addWidget(box);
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
    ShowRuleChoice();
    connect(pack_, &QComboBox::currentIndexChanged, this, &TChartParamsDlg::PackChosen);
    return group;
}

void TChartParamsDlg::ShowRuleChoice()
{
    const TRuleChoice& c = model_.rules;
    int index = 0;
    for (std::size_t k = 0; k < std::size(kPacks); ++k)
        if (kPacks[k] == c.pack)
            index = static_cast<int>(k);
    QSignalBlocker block(pack_);
    pack_->setCurrentIndex(index);
    bool chosen = c.pack != TRulePack::kNone;
    bool westgard = c.pack == TRulePack::kWestgard;
    additionalBox_->setVisible(westgard && !additional_.empty());
    for (QCheckBox* box : additional_)
        box->setChecked(
            westgard && (c.rules & RuleBit(static_cast<TChartRule>(box->property("rule").toInt()))));
    across_->setChecked(c.acrossLimitSets);
    prePeriod_->setChecked(c.withPrePeriod);
    across_->setEnabled(chosen);
    prePeriod_->setEnabled(chosen);
    int partner = partner_->findText(ToQString(c.partner));
    partner_->setCurrentIndex(c.partner.empty() || partner < 0 ? 0 : partner);
    partner_->setEnabled(westgard);
    partnerLabel_->setEnabled(westgard);
    std::string note = model_.RulesNote();
    rulesNote_->setText(ToQString(note));
    rulesNote_->setVisible(!note.empty());
}

void TChartParamsDlg::TakeRuleChoice()
{
    TRuleChoice& c = model_.rules;
    for (QCheckBox* box : additional_)
        model_.SetAdditionalRule(static_cast<TChartRule>(box->property("rule").toInt()), box->isChecked());
    c.acrossLimitSets = across_->isChecked();
    c.withPrePeriod = prePeriod_->isChecked();
    c.partner = partner_->currentIndex() > 0 ? FromQString(partner_->currentText()) : std::string();
}

void TChartParamsDlg::PackChosen(int index)
{
    TakeRuleChoice();
    if (index >= 0 && index < static_cast<int>(std::size(kPacks)))
        model_.ChoosePack(kPacks[static_cast<std::size_t>(index)]);
    ShowRuleChoice();
}

void TChartParamsDlg::OkClicked()
{
    head_->TakeInto(model_);
    stats_->TakeInto(model_);
    scale_->TakeInto(model_);
    TakeRuleChoice();
    if (CloseOnOk(*this, model_.Ok()))
        return;
    stats_->FocusRefused(model_.badField);
}

void TChartParamsDlg::reject()
{
    model_.Cancel();
    QDialog::reject();
}

bool RunChartParameters(const std::string& file) { return RunFileModelDialog<TChartParamsDlg>(file); }

}
