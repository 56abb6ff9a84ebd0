#include "gui/charts/chart_create_dialog.h"

#include "base/clipboard_text.h"
#include "base/text_utils.h"
#include "gui/charts/chart_head_fields.h"
#include "gui/charts/chart_limit_dialogs.h"
#include "gui/charts/chart_settings_boxes.h"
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

    stats_ = new TChartStatBox("Parameter", this);
    layout->addWidget(stats_);
    scale_ = new TChartScaleBox(this);
    scale_->ShowCentre(!model_.IsRange());
    layout->addWidget(scale_);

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
    ConnectModelAction(continuation_, this, [this] { return model_.ChooseContinuation(); });
    ConnectModelAction(headFrom_, this, [this] { return model_.ChooseHeadSource(); });
    ConnectModelAction(manual_, this, [this] {
        auto line = RunManualLimits(model_.kind, model_.limitLine);
        if (line)
            model_.SetManualLimits(*line);
        return line.has_value();
    });

    auto* box = OkCancelBox(*this, kCreateHelp);
    connect(box, &QDialogButtonBox::accepted, this, &TMakeChartDlg::OkClicked);
    layout->addWidget(box);
    FromModel();
}

void TMakeChartDlg::ToModel()
{
    head_->TakeInto(model_);
    stats_->TakeInto(model_);
    scale_->TakeInto(model_);
    model_.target = FromQString(target_->text());
}

void TMakeChartDlg::FromModel()
{
    head_->Show(model_);
    stats_->Show(model_);
    scale_->Show(model_);
    target_->setText(ToQString(model_.target));
    bool locked = model_.HeadLocked();
    head_->SetLocked(locked);
    stats_->SetLocked(locked);
    scale_->SetChecksEnabled(!locked);
    headFrom_->setEnabled(!locked);
    stats_->ShowParts(model_.ShowExclusion(), model_.IsRange());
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
    if (!stats_->FocusRefused(model_.badField) && model_.badField == TChartCreateModel::TField::Target)
        FocusField(*target_);
}

bool RunCreateChart(int kind)
{
    TMakeChartDlg dlg(kind, QApplication::activeWindow());
    return dlg.exec() == QDialog::Accepted;
}

}
