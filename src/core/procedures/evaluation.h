#pragma once

#include "output/evaluation_output.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zam {

class TExportAnchor;
class TSectionFile;
class TExchangeTable;

// The evaluated file a procedure's pages and export are built from.
struct TBoundFile {
    const TSectionFile& list;
    const std::string& fileName;
};

// How a procedure's computation of a bound file ended.
enum class TComputed : std::uint8_t {
    Changed, // the result sections are written: the file is saved
    Unchanged, // nothing to save
    Refused, // not evaluated; the procedure told the user why
};

// What a procedure's page function tells besides the pages it filled.
struct TPageList {
    // The captions of pages 1, 2, ... each with the graphic, and the buttons
    // (SetProcedurePages); empty where the function set the page entries
    // and the buttons itself.
    std::vector<std::string> captions;
    TPlotClass plot = TPlotClass::None; // None: no graphic
    std::string variant;
};

// The blocks of a total export: each starts at the cell address that a
// field of the procedure's output control line names.
class TExportBlocks {
public:
    TExportBlocks(TExchangeTable& table, std::string control);
    TExportAnchor At(int field) const;
    std::string Field(int field) const;
    TExchangeTable& Table() const { return table_; }

private:
    TExchangeTable& table_;
    std::string control_;
};

// What makes one procedure's evaluation: the [IO-CTRL] line of its export
// and its three functions of an evaluated file. Every procedure runs the
// same steps around them (ComputeAndSave, EvaluationOutput, ExportEvaluation).
struct TEvaluationFunctions {
    int ioOutputLine = 0;
    // Reads the input, computes and writes the result sections.
    TComputed (*compute)(TSectionFile& list, const std::string& fileName) = nullptr;
    // Builds the result pages from the stored results.
    TPageList (*pages)(TResultPages& pages, TBoundFile file, const TEvaluationContext& context) = nullptr;
    // Writes the export blocks from the stored results.
    void (*exportBlocks)(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context)
        = nullptr;
};

// Computes the results of the loaded file, under the laboratory's choice of
// quantiles (stored with them) and as one audit entry, and saves the file
// when the result sections changed. False when the procedure refused (it told
// the user why) or the file could not be saved.
bool ComputeAndSave(const TEvaluationFunctions& evaluation, TSectionFile& list, const std::string& fileName);

// The result pages from the stored results with their page list and marks
// (exact quantiles, audit findings, signatures), and the plot request.
TEvaluationOutput EvaluationOutput(
    const TEvaluationFunctions& evaluation, TBoundFile file, const TEvaluationContext& context);

// The export blocks of the stored results at the anchors of the procedure's
// output control line, read at each export, so that a change in the control
// dialog counts at once.
void ExportEvaluation(const TEvaluationFunctions& evaluation, TExchangeTable& table, TBoundFile file,
    const TEvaluationContext& context);

}
