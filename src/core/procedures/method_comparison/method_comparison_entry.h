#pragma once

#include "procedures/entry_pattern.h"

#include <array>
#include <string>

namespace zam {

struct TMvgInput;

// The method comparison entry: title, method, the names of methods A (the
// reference) and B, the sample id and the values of both methods with up
// to three replicates each, and the options of the evaluation.
class TMethodComparisonEntry : public TEntryModel {
public:
    TMethodComparisonEntry();

    // The options as the dialog shows them, written into [HEAD] lines 7..9
    // when OK saves (TakeOptions); the level and lambda are slots 5 and 6.
    bool lambdaFromReplicates = false;
    bool relative = false;
    bool deming = false; // the bias from the Deming line, else from Passing-Bablok
    std::array<std::string, 3> decisionLevels;
    std::string allowed;
    bool allowedPercent = false;

    // Fills the choices; with a file name loads it and its options.
    bool Open(const std::string& file) override;
    std::vector<TEntryField> HeadFields() const override;
    int ComparedSlots() const override { return 9; }
    int CopiedHeadLines() const override { return 9; }

    // The options into [HEAD] slots 7..9.
    void TakeOptions();
    // The input of the computation as the grid and the options are now.
    TMvgInput Input() const;

    void Import(const TExchangeTable& table) override;
    std::string PasteButtonCaption() const override { return "Probe, A, B aus\nZwischenablage"; }

    TOkResult Ok() override;
    // While no replicate column holds a value, Enter goes from B to the next
    // row's A: it passes over the sample id and the replicates.
    bool EnterSkipsColumn(int col) const override;

private:
    void OptionsFromSlots();
    // The first option or cell that is no number, with its message.
    bool OptionsValid();
    bool CellsValid();
};

}
