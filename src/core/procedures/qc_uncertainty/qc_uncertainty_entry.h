#pragma once

#include "procedures/entry_pattern.h"
#include "procedures/qc_uncertainty/qc_uncertainty_compute.h"
#include "procedures/qc_uncertainty/qc_uncertainty_layout.h"
#include "procedures/qc_uncertainty/qc_uncertainty_sources.h"

#include <string>
#include <vector>

namespace zam {

// One source of u(Rw) as the entry keeps it: a chart window (the chart
// file as chosen and the window, symbolic so that a re-evaluation takes
// the chart's new values) or a value typed with its source text.
struct TQmuSourceEntry {
    TQmuSourceKind kind = TQmuSourceKind::Typed;
    TQmuScale scale = TQmuScale::Relative;
    std::string text; // typed: the source text; chart: the chart file
    std::string value; // typed: the standard uncertainty as typed
    TQmuWindowRef window;
    std::string label; // chart: the window's text, "letzte 60 Werte"
};

// The entry of the measurement uncertainty from quality control data: the
// common head, k and the concentration, the sources of u(Rw) (added from
// the charts of the data folder or typed), and the bias from the grid of
// reference material and proficiency test results or from a recovery rate
// chart window with the uncertainty of the spiking.
class TQcUncertaintyEntry : public TEntryModel {
public:
    // The grid's columns.
    enum Col {
        kColKind = 1,
        kColText,
        kColMeasured,
        kColReference,
        kColU,
        kColSd,
        kColParticipants,
        kColUScale
    };

    TQcUncertaintyEntry();

    std::vector<TQmuSourceEntry> sources;
    bool recoveryBias = false;
    TQmuScale tableScale = TQmuScale::Relative;
    std::string recoveryFile;
    TQmuWindowRef recoveryWindow;
    std::string recoveryLabel;
    std::string spiking; // standard uncertainty of the spiking in %, as typed

    bool Open(const std::string& file) override;
    std::vector<TEntryField> HeadFields() const override;
    int ComparedSlots() const override { return 6; }
    bool HasChanges() const override;
    bool ShowImportPanel() const override { return false; }
    bool ShowGrid() const override { return !recoveryBias; }
    std::string GridHeading() const override { return "Referenzmaterialien (RM) und Ringversuche (RV)"; }
    std::vector<std::string> ProtocolLines() const override;

    // A source from a chart of the data folder: the chart chosen with the
    // file chooser, then one of its offered windows, for a mean chart
    // absolute or relative; false when the user cancels or the chart has
    // no window with values (with a message).
    bool AddChartSource(TQmuSourceKind kind);
    // The same for the given chart file (the choice of the window and the
    // scale still through the dialogs).
    bool AddChartSourceFrom(TQmuSourceKind kind, const std::string& file);
    // A typed value; false with a message when text or value is not usable.
    bool AddTypedSource(const std::string& text, const std::string& value, TQmuScale scale);
    void RemoveSource(int index);
    // The line of the source list: "Mittelwertkarte blei.mwk, letzte 60 Werte, relativ".
    std::string SourceLine(int index) const;

    // The recovery rate chart window of the bias.
    bool ChooseRecoveryChart();
    bool ChooseRecoveryChartFrom(const std::string& file);
    std::string RecoveryLine() const;

    // The input as the evaluation would read it (the charts read now) and
    // every refusal of the checks.
    std::vector<std::string> CheckMessages();

    TOkResult Ok() override;

protected:
    void WriteData() override;

private:
    // The window chosen from the offered ones of a chart (false: cancelled
    // or none).
    bool ChooseWindow(const std::string& file, int expectedKind, TQmuWindowRef& ref, std::string& label);
    // Head lines 7 and 8 from the bias choices.
    void SyncHead();
    std::string Serialized() const;
    std::string original_sources_;
};

}
