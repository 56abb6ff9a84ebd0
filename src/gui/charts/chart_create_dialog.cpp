#include "gui/charts/chart_create_dialog.h"

#include "base/clipboard_text.h"
#include "base/text_utils.h"
#include "gui/charts/chart_head_fields.h"
#include "gui/charts/chart_limit_dialogs.h"
#include "gui/dialogs/dialog_support.h"
#include "paint/qt_text.h"
#include "platform/user_dialogs.h"
#include "procedures/entry_pattern.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zam {

namespace {
    constexpr int kCreateHelp = 16200;

    QLineEdit* ShortEdit(QWidget* parent, int length)
    {
        auto* e = new QLineEdit(parent);
        e->setMaxLength(length);
        e->setFixedWidth(60);
        return e;
    }

    void Focus(QLineEdit* edit)
    {
        edit->setFocus();
        edit->selectAll();
    }
}

TMakeChartDlg::TMakeChartDlg(int kind, QWidget* parent)
    : QDialog(parent)
    , model_(kind)
{
    setWindowTitle(ToQString(model_.Caption()));
    NoMaximiseButton(*this);
    auto* layout = new QVBoxLayout(this);
    head_ = new TChartHeadFields(this);
    layout->addWidget(head_);

    auto* params = new QGroupBox(ToQString("Parameter"), this);
    auto* grid = new QGridLayout(params);
    period_ = ShortEdit(params, 2);
    grid->addWidget(new QLabel(ToQString("Periodenlänge"), params), 0, 0);
    grid->addWidget(period_, 0, 1);
    exclusionLabel_ = new QLabel(ToQString("Ausschlussgrenze(n) bei (%)"), params);
    exclusion_ = ShortEdit(params, 5);
    grid->addWidget(exclusionLabel_, 1, 0);
    grid->addWidget(exclusion_, 1, 1);
    recalc_ = new QCheckBox(ToQString("Automatische Neuberechnung von Kontrollgrenzen"), params);
    grid->addWidget(recalc_, 2, 0, 1, 2);
    parallelLabel_ = new QLabel(ToQString("Anzahl Mehrfachmessungen"), params);
    parallel_ = ShortEdit(params, 2);
    grid->addWidget(parallelLabel_, 3, 0);
    grid->addWidget(parallel_, 3, 1);
    parallelLabel_->setVisible(model_.IsRange());
    parallel_->setVisible(model_.IsRange());
    layout->addWidget(params);

    auto* graphic = new QGroupBox(ToQString("GRAPHIK : Auf y-Achse Skalenwert anzeigen für"), this);
    auto* g = new QHBoxLayout(graphic);
    centre_ = new QCheckBox(ToQString(" Mittelwert / Sollwert"), graphic);
    warning_ = new QCheckBox(ToQString(" Warngrenzen"), graphic);
    control_ = new QCheckBox(ToQString(" Kontrollgrenzen"), graphic);
    centre_->setVisible(!model_.IsRange());
    for (auto* c : { centre_, warning_, control_ })
        g->addWidget(c);
    layout->addWidget(graphic);

    targetPage_ = new QGroupBox(ToQString("Zielkarte"), this);
    auto* t = new QGridLayout(targetPage_);
    upperWarning_ = new QLabel(targetPage_);
    lowerWarning_ = new QLabel(targetPage_);
    t->addWidget(new QLabel(ToQString("obere Warngrenze"), targetPage_), 0, 0);
    t->addWidget(upperWarning_, 0, 1);
    t->addWidget(new QLabel(ToQString("untere Warngrenze"), targetPage_), 1, 0);
    t->addWidget(lowerWarning_, 1, 1);
    t->addWidget(new QLabel(ToQString("Sollwert (Mittelwert Warngrenzen)"), targetPage_), 2, 0);
    target_ = new QLineEdit(targetPage_);
    target_->setMaxLength(15);
    t->addWidget(target_, 2, 1);
    auto* paste = new QPushButton(QStringLiteral("ZWA"), targetPage_);
    paste->setAutoDefault(false);
    SetHint(*paste, "Sollwert aus Zwischenablage übernehmen|");
    t->addWidget(paste, 2, 2);
    connect(paste, &QPushButton::clicked, this, [this] {
        std::string first = Trim(ClipboardFirstCell());
        if (first.empty())
            ShowError(kClipboardError);
        else
            target_->setText(ToQString(first));
    });
    auto* propose = new QPushButton(ToQString("Sollwert = Mittelwert"), targetPage_);
    propose->setAutoDefault(false);
    SetHint(*propose, "Sollwert = Mittelwert aus Warngrenzen|");
    t->addWidget(propose, 3, 1);
    connect(propose, &QPushButton::clicked, this, [this] {
        model_.ProposeTarget();
        target_->setText(ToQString(model_.target));
    });
    layout->addWidget(targetPage_);

    auto* actions = new QHBoxLayout;
    continuation_ = new QPushButton(ToQString("&Als Fortsetzungskarte"), this);
    headFrom_ = new QPushButton(ToQString("&Kopfdaten übernehmen von  . . . . . . . ."), this);
    manual_ = new QPushButton(ToQString("&Grenzen manuell / Zielkarte"), this);
    for (auto* b : { continuation_, headFrom_, manual_ }) {
        b->setAutoDefault(false);
        actions->addWidget(b);
    }
    layout->addLayout(actions);
    connect(continuation_, &QPushButton::clicked, this, [this] {
        ToModel();
        if (model_.ChooseContinuation())
            FromModel();
    });
    connect(headFrom_, &QPushButton::clicked, this, [this] {
        ToModel();
        if (model_.ChooseHeadSource())
            FromModel();
    });
    connect(manual_, &QPushButton::clicked, this, [this] {
        ToModel();
        if (auto line = RunManualLimits(model_.kind, model_.limitLine)) {
            model_.SetManualLimits(*line);
            FromModel();
        }
    });

    auto* box = new QDialogButtonBox(this);
    box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    box->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    AddHelpButton(*box, kCreateHelp, 0);
    connect(box, &QDialogButtonBox::accepted, this, &TMakeChartDlg::OkClicked);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
    FromModel();
}

void TMakeChartDlg::ToModel()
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
    model_.target = FromQString(target_->text());
}

void TMakeChartDlg::FromModel()
{
    head_->Set({ model_.title, model_.method, model_.parameter, model_.measured }, model_.methods,
        model_.parameters, model_.measuredChoices);
    period_->setText(ToQString(model_.periodLength));
    exclusion_->setText(ToQString(model_.exclusion));
    parallel_->setText(ToQString(model_.parallel));
    recalc_->setChecked(model_.autoRecalc);
    centre_->setChecked(model_.showCentre);
    warning_->setChecked(model_.showWarning);
    control_->setChecked(model_.showControl);
    target_->setText(ToQString(model_.target));
    bool locked = model_.HeadLocked();
    head_->SetLocked(locked);
    for (QWidget* w : std::initializer_list<QWidget*> {
             period_, exclusion_, recalc_, parallel_, centre_, warning_, control_, headFrom_ })
        w->setEnabled(!locked);
    exclusion_->setVisible(model_.ShowExclusion());
    exclusionLabel_->setVisible(model_.ShowExclusion());
    recalc_->setVisible(model_.ShowExclusion());
    continuation_->setEnabled(model_.ContinuationEnabled());
    manual_->setEnabled(!model_.continuation);
    targetPage_->setVisible(model_.ShowTargetPage());
    upperWarning_->setText(ToQString(model_.UpperWarning()));
    lowerWarning_->setText(ToQString(model_.LowerWarning()));
    adjustSize();
}

void TMakeChartDlg::OkClicked()
{
    ToModel();
    if (model_.Ok() == TChartCreateModel::TOkResult::Saved) {
        accept();
        return;
    }
    switch (model_.badField) {
    case TChartCreateModel::TField::PeriodLength:
        Focus(period_);
        break;
    case TChartCreateModel::TField::Exclusion:
        Focus(exclusion_);
        break;
    case TChartCreateModel::TField::Parallel:
        Focus(parallel_);
        break;
    case TChartCreateModel::TField::Target:
        Focus(target_);
        break;
    default:
        break;
    }
}

bool RunCreateChart(int kind)
{
    TMakeChartDlg dlg(kind, QApplication::activeWindow());
    return dlg.exec() == QDialog::Accepted;
}

}
