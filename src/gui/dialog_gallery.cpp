#include "gui/dialog_gallery.h"

#include "app/base_data.h"
#include "app/help_topics.h"
#include "app/io_control_form.h"
#include "gui/charts/chart_dialogs.h"
#include "gui/dialogs/base_data_dialog.h"
#include "gui/dialogs/io_control_dialog.h"
#include "gui/dialogs/login_dialog.h"
#include "gui/dialogs/output_options_dialogs.h"
#include "gui/procedures/equivalence_dialog.h"
#include "gui/procedures/procedure_dialogs.h"
#include "gui/procedures/uncertainty_value_dialogs.h"
#include "gui/windows/graphics_editor_dialog.h"
#include "output/graphics_options.h"
#include "paint/qt_text.h"
#include "platform/user_dialogs.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace zam {

namespace {
    // What follows the name ("io-control kalibrierung" or "io-control:kalibrierung").
    std::string& SampleArgument()
    {
        static std::string argument;
        return argument;
    }

    // One line a dialog: its name and how to show it with sample content.
    const std::vector<std::pair<const char*, std::function<void()>>>& Samples()
    {
        static const std::vector<std::pair<const char*, std::function<void()>>> samples = [] {
            std::vector<std::pair<const char*, std::function<void()>>> list = {
                { "message", [] { ShowError("Datei /daten/probe.klb ist keine ZAM-Datei!"); } },
                { "question", [] { AskOverwrite("/daten/Kalibrierung Blei.klb"); } },
                { "file",
                    [] {
                        ChooseFile(
                            "Kalibrierdaten auswählen", "", "", kOpenExisting, "Kalibrierung (*.klb)|*.klb");
                    } },
                { "datafile",
                    [] {
                        ChooseDataFile(
                            "Kalibrierdaten auswählen", "", "*.klb", "Kalibrierung (*.klb)|*.klb", 700);
                    } },
                { "save",
                    [] {
                        ChooseFile("Export-Datei(*.csv oder *.dif) auswählen", "", "",
                            { TFileMode::Ask, TFileMode::CheckName },
                            "csv/dif-Datei(*.csv/\\*.dif)|*.csv;*.dif");
                    } },
                { "option",
                    [] {
                        ChooseOption("Gesamt-Ergebnisexport", "Ziel für Export auswählen",
                            std::string_view("nach Zwischenablage^in csv-/dif-Datei"), 700, 0);
                    } },
                { "list",
                    [] {
                        ChooseFromList({ .caption = "Einheit ergänzen/ändern",
                            .label = "Neue Einheit auswählen:",
                            .items = { "g/kg", "mg/kg", "mg/l", "µg/l", "ng/l" },
                            .preselected = 2,
                            .sortButtons = true });
                    } },
                { "action",
                    [] {
                        ChooseAction({ .caption = "Startverzeichnisse auswählen",
                            .label = "Startverzeichnis für",
                            .items = { "Auswahl von Dateien", "Datenimport", "Ergebnisexport",
                                "Festplattenkopien (Tabellen, Graphiken)" },
                            .helpContext = 30500 });
                    } },
                { "text",
                    [] {
                        std::string text = "Blei";
                        EditText("Parameter", "Neuer Name des Parameters:", "Name :", 0, 40, text);
                    } },
                { "presets", [] { RunPresetsEditor(nullptr); } },
                { "base-data", [] { ManageBaseData(nullptr); } },
                { "persons", [] { RunListEditor(kStammPersons, nullptr); } },
                { "person",
                    [] {
                        TStammEntry persons(kStammPersons);
                        TDlgVPW(persons, -1, TPerson { 1, "", "Erika Muster" }).exec();
                    } },
                { "methods", [] { RunListEditor(2, nullptr); } },
                { "signature", [] { RunSignatureEditor(nullptr); } },
                { "directories", [] { RunStartDirectories(); } },
                { "connection", [] { RunBaseDataConnection(); } },
                { "io-control",
                    [] { RunIoControlDialog(std::max(IoFormIndex(SampleArgument()), 0), nullptr); } },
                { "login", [] { Login(); } },
                { "text-options", [] { EditTextOptions(true, -1); } },
                { "graphic-options",
                    [] {
                        TGraphicsBlock block = Settings().GetGraphicsBlock();
                        EditGraphicsOptions(block, false);
                    } },
                { "colour",
                    [] {
                        TColour c = 0x2020CF;
                        ChooseColour("Reihe 2 - Farbe", c);
                    } },
                { "graphics-editor",
                    [] {
                        TPic pic = GraphicsSample(Settings().GetGraphicsBlock(), false);
                        pic.title2 = "Beispiel";
                        pic.footers[0] = { "Datei: beispiel.klb", "13.12.2026" };
                        EditPicture(pic, &LayoutMemory());
                    } },
                { "about", [] { ShowAbout(); } },
                { "help", [] { ShowHelp(2110); } },
            };
            // every procedure's entry dialog, new and empty
            for (const TProcedureDialog* d : ProcedureDialogs())
                list.emplace_back(d->sampleName, [run = d->run] {
                    std::string file;
                    run(file);
                });
            for (const auto& d : EquivalenceDialogSamples())
                list.push_back(d);
            for (const auto& d : ChartDialogSamples())
                list.push_back(d);
            for (const auto& d : UncertaintyDialogSamples())
                list.push_back(d);
            return list;
        }();
        return samples;
    }
}

std::string DialogSampleNames()
{
    std::string names;
    for (const auto& [name, show] : Samples())
        names += (names.empty() ? "" : " ") + std::string(name);
    return names;
}

bool ShowDialogSample(const std::string& nameAndArgument)
{
    std::size_t split = nameAndArgument.find_first_of(" :");
    std::string name = nameAndArgument.substr(0, split);
    SampleArgument() = split == std::string::npos ? std::string() : nameAndArgument.substr(split + 1);
    for (const auto& [sample, show] : Samples()) {
        if (name == sample) {
            show();
            return true;
        }
    }
    return false;
}

void GrabSampleWhenShown(const std::string& pngFile)
{
    auto* timer = new QTimer(QApplication::instance());
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, file = ToQString(pngFile), tries = 0]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* shown = modal;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (shown == nullptr && top->isVisible())
                shown = top;
        }
        if (shown == nullptr && ++tries < 100)
            return;
        timer->stop();
        timer->deleteLater();
        bool saved = shown != nullptr && shown->grab().save(file, "PNG");
        if (!saved)
            std::fprintf(stderr, "zam: kein Bild des Dialogs in %s\n", FromQString(file).c_str());
        if (shown != nullptr)
            shown->close();
        // a window without its own loop ends the program's
        if (!saved || shown != modal)
            QApplication::exit(saved ? 0 : 1);
    });
    timer->start();
}

}
