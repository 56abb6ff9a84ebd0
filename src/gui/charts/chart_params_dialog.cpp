#include "gui/charts/chart_params_dialog.h"

#include "gui/charts/chart_head_fields.h"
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

    QLineEdit* ShortEdit(QWidget* parent, int length, const std::string& text)
    {
        auto* e = new QLineEdit(ToQString(text), parent);
        e->setMaxLength(length);
        e->setFixedWidth(60);
        return e;
    }

    // The entries of the pack list, in the order shown.
    constexpr TRulePack kPacks[]
        = { TRulePack::kNone, TRulePack::kWestgard, TRulePack::kNelson, TRulePack::kWesternElectric };

    void Focus(QLineEdit* edit)
    {
        edit->setFocus();
        edit->selectAll();
    }
}

TChartParamsDlg::TChartParamsDlg(QWidget* parent)
    : QDialog(parent)
{
    NoMaximiseButton(*this);
}

bool TChartParamsDlg::Init(const std::string& file)
{
    if (!model_.Open(file))
        return false;
    setWindowTitle(ToQString(model_.Caption()));
    auto* layout = new QVBoxLayout(this);
    head_ = new TChartHeadFields(this);
    head_->Set({ model_.title, model_.method, model_.parameter, model_.measured }, model_.methods,
        model_.parameters, model_.measuredChoices);
    layout->addWidget(head_);
    auto* params = new QGroupBox(ToQString("Statistische Parameter"), this);
    auto* grid = new QGridLayout(params);
    period_ = ShortEdit(params, 2, model_.periodLength);
    exclusion_ = ShortEdit(params, 5, model_.exclusion);
    parallel_ = ShortEdit(params, 2, model_.parallel);
    recalc_ = new QCheckBox(ToQString("Automatische Neuberechnung von Kontrollgrenzen"), params);
    recalc_->setChecked(model_.autoRecalc);
    grid->addWidget(new QLabel(ToQString("Periodenlänge"), params), 0, 0);
    grid->addWidget(period_, 0, 1);
    auto* exclusionLabel = new QLabel(ToQString("Ausschlussgrenze(n) bei (%)"), params);
    grid->addWidget(exclusionLabel, 1, 0);
    grid->addWidget(exclusion_, 1, 1);
    grid->addWidget(recalc_, 2, 0, 1, 2);
    auto* parallelLabel = new QLabel(ToQString("Anzahl Mehrfachmessungen"), params);
    grid->addWidget(parallelLabel, 3, 0);
    grid->addWidget(parallel_, 3, 1);
    for (QWidget* w : std::initializer_list<QWidget*> { exclusion_, exclusionLabel, recalc_ })
        w->setVisible(model_.ShowExclusion());
    parallel_->setVisible(model_.ShowParallel());
    parallelLabel->setVisible(model_.ShowParallel());
    for (QWidget* w : std::initializer_list<QWidget*> { period_, exclusion_, recalc_ })
        w->setEnabled(!model_.StatisticsLocked());
    parallel_->setEnabled(!model_.ParallelLocked());
    auto* note = new QLabel(ToQString(model_.Note()), params);
    note->setWordWrap(true);
    grid->addWidget(note, 4, 0, 1, 2);
    layout->addWidget(params);
    auto* graphic = new QGroupBox(ToQString("GRAPHIK : Auf y-Achse Skalenwert anzeigen für"), this);
    auto* g = new QHBoxLayout(graphic);
    centre_ = new QCheckBox(ToQString(" Mittelwert / Sollwert"), graphic);
    warning_ = new QCheckBox(ToQString(" Warngrenzen"), graphic);
    control_ = new QCheckBox(ToQString(" Kontrollgrenzen"), graphic);
    centre_->setChecked(model_.showCentre);
    warning_->setChecked(model_.showWarning);
    control_->setChecked(model_.showControl);
    centre_->setVisible(!model_.ShowParallel());
    for (auto* c : { centre_, warning_, control_ })
        g->addWidget(c);
    layout->addWidget(graphic);
    layout->addWidget(RulesBox());
    if (model_.rulesOnly)
        for (QWidget* w : std::initializer_list<QWidget*> { head_, params, graphic })
            w->setEnabled(false);
    auto* box = new QDialogButtonBox(this);
    box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    box->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    AddHelpButton(*box, kParamsHelp, 0);
    connect(box, &QDialogButtonBox::accepted, this, &TChartParamsDlg::OkClicked);
    connect(box, &QDialogButtonBox::rejected, this, &TChartParamsDlg::reject);
    layout->addWidget(box);
    return true;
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
    auto texts = head_->Texts();
    model_.title = texts[0];
    model_.method = texts[1];
    model_.parameter = texts[2];
    model_.measured = texts[3];
    model_.periodLength = FromQString(period_->text());
    model_.exclusion = FromQString(exclusion_->text());
    model_.parallel = FromQString(parallel_->text());
    model_.autoRecalc = recalc_->isChecked();
    model_.showCentre = centre_->isChecked();
    model_.showWarning = warning_->isChecked();
    model_.showControl = control_->isChecked();
    TakeRuleChoice();
    auto result = model_.Ok();
    if (result == TChartParamsModel::TOkResult::Saved) {
        accept();
        return;
    }
    if (result == TChartParamsModel::TOkResult::Cancelled) {
        QDialog::reject();
        return;
    }
    if (model_.badField == TChartParamsModel::TField::PeriodLength)
        Focus(period_);
    else if (model_.badField == TChartParamsModel::TField::Exclusion)
        Focus(exclusion_);
    else if (model_.badField == TChartParamsModel::TField::Parallel)
        Focus(parallel_);
}

void TChartParamsDlg::reject()
{
    model_.Cancel();
    QDialog::reject();
}

bool RunChartParameters(const std::string& file)
{
    TChartParamsDlg dlg(QApplication::activeWindow());
    if (!dlg.Init(file))
        return false;
    return dlg.exec() == QDialog::Accepted;
}

}
