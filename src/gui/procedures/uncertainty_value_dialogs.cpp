/*
 * Builds the two dialogs that take a value from a calibration file or a mean value chart into the
 * uncertainty entry, plus their gallery demos. TModelValueTakeDlg gets what it shows from the
 * model's Content specialisation, and Build lays it out. Each radio click writes the chosen index
 * back into the model and refreshes the proposed text from it. The choice stays Cancel unless one
 * of the two take buttons ends the dialog. The demos load a file from the data or start folder, or
 * fill a model by hand when none loads.
 */
#include "gui/procedures/uncertainty_value_dialogs.h"

#include "app/start_directory.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "gui/dialogs/dialog_support.h"
#include "paint/qt_text.h"
#include "procedures/uncertainty/uncertainty_entry.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zam {

TValueTakeDlg::TValueTakeDlg(QWidget* parent)
    : QDialog(parent)
{
    NoMaximiseButton(*this);
}

void TValueTakeDlg::Take(TTakeChoice choice)
{
    // The choice is stored before accept so that Choice() reports it after exec returns. Abbrechen
    // or closing the window leaves the initial Cancel.
    choice_ = choice;
    accept();
}

void TValueTakeDlg::Build(const TContent& content)
{
    setWindowTitle(ToQString(content.caption));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    for (const auto& [label, text] : content.head) {
        auto* value = new QLabel(ToQString(text), this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        head->addRow(ToQString(label), value);
    }
    layout->addLayout(head);
    // With a single item there is nothing to choose, so it shows as a plain label under the panel
    // caption. No button joins items_ in that case, so no item gets checked and idClicked never
    // fires.
    bool group = content.items.size() > 1;
    auto* box = new QGroupBox(ToQString(group ? content.groupCaption : content.panelCaption), this);
    auto* boxLayout = new QVBoxLayout(box);
    items_ = new QButtonGroup(this);
    for (std::size_t i = 0; i < content.items.size(); ++i) {
        if (group) {
            auto* radio = new QRadioButton(ToQString(content.items[i]), box);
            // The button id is the item's index, which idClicked passes on to Choose.
            items_->addButton(radio, static_cast<int>(i));
            boxLayout->addWidget(radio);
        } else {
            boxLayout->addWidget(new QLabel(ToQString(content.items[i]), box));
        }
    }
    layout->addWidget(box);
    proposed_ = new QLineEdit(this);
    proposed_->setReadOnly(true);
    layout->addWidget(proposed_);
    // The group returns null for an id it does not hold, for example chosen 3 with two items, and
    // then nothing is checked.
    if (QAbstractButton* first = items_->button(content.chosen))
        first->setChecked(true);
    connect(items_, &QButtonGroup::idClicked, this, [this](int id) {
        Choose(id);
        proposed_->setText(ToQString(Proposal()));
    });
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* value = buttons->addButton(ToQString("Wert übernehmen"), QDialogButtonBox::AcceptRole);
    QPushButton* both
        = buttons->addButton(ToQString("Wert und Text übernehmen"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    AddHelpButton(*buttons, content.help, 0);
    connect(value, &QPushButton::clicked, this, [this] { Take(TTakeChoice::Value); });
    connect(both, &QPushButton::clicked, this, [this] { Take(TTakeChoice::ValueAndText); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The initial proposal follows the model's current chosen item, set once all widgets exist.
    proposed_->setText(ToQString(Proposal()));
    setMinimumWidth(460);
}

namespace {
    // The source file's header as both dialogs show it.
    template <class TModel> std::vector<std::pair<std::string, std::string>> Head(const TModel& model)
    {
        // Label and text pairs in the order the form shows them.
        return { { "Titel:", model.title }, { "Methode:", model.method }, { "Parameter:", model.parameter },
            { "Messwert:", model.measured } };
    }

    template <class TModel> TTakeChoice RunValueTake(TModel& model)
    {
        TModelValueTakeDlg<TModel> dlg(model, QApplication::activeWindow());
        dlg.exec();
        return dlg.Choice();
    }
}

template <> TValueTakeDlg::TContent TWExKalDlg::Content(const TWExKalModel& model)
{
    return { model.Caption(), Head(model), " rel. Verfahrensstandardabweichung ",
        "relative Verfahrensstandardabweichung", model.ItemTexts(), model.chosen, model.HelpContext() };
}

template <> TValueTakeDlg::TContent TWExMwKDlg::Content(const TWExMwKModel& model)
{
    std::vector<std::string> items;
    // One item per chart window, with the text supplied by the model.
    for (int i = 0; i < static_cast<int>(model.windows.size()); ++i)
        items.push_back(model.ItemText(i));
    return { model.Caption(), Head(model), " rel. Unsicherheit", "relative Unsicherheit", items, model.chosen,
        model.HelpContext() };
}

TTakeChoice RunValueFromCalibration(TWExKalModel& model) { return RunValueTake(model); }

TTakeChoice RunValueFromChart(TWExMwKModel& model) { return RunValueTake(model); }

void RegisterValueTakingDialogs() { SetValueTakingDialogs({ RunValueFromCalibration, RunValueFromChart }); }

namespace {
    // The demo file of the program's folders loaded into a model; false
    // when there is none.
    template <typename TModel> bool LoadDemo(TModel& model, const char* name)
    {
        // The data folder is tried before the start folder. The first folder whose file exists and
        // opens decides the result, so a failing model.Load returns false without trying the other
        // folder.
        for (const std::string& folder : { StartFolders().dataDir, StartFolders().startDir }) {
            std::string file = JoinPath(folder, name);
            TSectionFile list;
            // An empty folder entry is skipped.
            if (!folder.empty() && FileExists(file) && list.LoadFile(file, kOpenShared))
                return model.Load(list, file);
        }
        return false;
    }

    void ShowCalibrationSample()
    {
        TWExKalModel model;
        if (!LoadDemo(model, "blei_icpms.klb")) {
            model.name = "blei_icpms.klb";
            model.title = "Blei ICP-MS";
            model.method = "DIN EN ISO 17294-2";
            model.parameter = "Blei [µg/l]";
            model.measured = "Intensität [cps]";
            model.linearText = "1.85 %";
            model.quadraticText = "1.62 %";
            model.offersBoth = true;
        }
        RunValueFromCalibration(model);
    }

    void ShowChartSample()
    {
        TWExMwKModel model;
        if (!LoadDemo(model, "blei_mittelwert.mwk")) {
            model.name = "blei_mittelwert.mwk";
            model.title = "Kontrollprobe Blei";
            std::vector<double> values;
            for (int i = 0; i < 100; ++i)
                values.push_back(10 + 0.1 * (i % 7) - 0.05 * (i % 3));
            model.windows = ChartWindows(values, 20);
        }
        RunValueFromChart(model);
    }
}

const std::vector<std::pair<const char*, std::function<void()>>>& UncertaintyDialogSamples()
{
    // Built once on the first call and reused. Each name is a gallery entry, paired with the
    // function that shows it.
    static const std::vector<std::pair<const char*, std::function<void()>>> samples = {
        { "uncertainty-from-calibration", ShowCalibrationSample },
        { "uncertainty-from-chart", ShowChartSample },
    };
    return samples;
}

}
