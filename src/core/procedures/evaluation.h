#pragma once

#include "output/evaluation_output.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zam {

class TExportAnchor;
class TSList;
class TXTab;

// The four operations every evaluation object offers the dispatcher.
class TEvaluation {
public:
    virtual ~TEvaluation() = default;
    // Stores the references and reads what the output needs from [HEAD].
    virtual void Bind(TSList& list, const std::string& fileName) = 0;
    // Evaluates the bound data, writes the result sections and saves the file.
    virtual bool Compute() = 0;
    // The result pages and the plot request, built from the stored results.
    virtual TEvaluationOutput Output(const TEvaluationContext& context) = 0;
    // All result pages into an export table.
    virtual void Export(TXTab& table, const TEvaluationContext& context) = 0;
};

// The evaluated file a procedure's pages and export are built from.
struct TBoundFile {
    const TSList& list;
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
    TExportBlocks(TXTab& table, std::string control);
    TExportAnchor At(int field) const;
    std::string Field(int field) const;
    TXTab& Table() const { return table_; }

private:
    TXTab& table_;
    std::string control_;
};

// What makes one procedure's evaluation: the [IO-CTRL] line of its export
// and its three functions of the bound file.
struct TProcedureFunctions {
    int ioOutputLine = 0;
    // Reads the input, computes and writes the result sections.
    TComputed (*compute)(TSList& list, const std::string& fileName) = nullptr;
    // Builds the result pages from the stored results.
    TPageList (*pages)(TTMng& pages, TBoundFile file, const TEvaluationContext& context) = nullptr;
    // Writes the export blocks from the stored results.
    void (*exportBlocks)(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context)
        = nullptr;
};

// The pages of a page function with their page list, and its plot request.
TEvaluationOutput PagesOutput(TPageList (*pages)(TTMng&, TBoundFile, const TEvaluationContext&),
    TBoundFile file, const TEvaluationContext& context);

// An evaluation object bound to one loaded data file. Every procedure runs
// the same steps around its own functions: compute then save; pages then
// the page list and the plot request; the export blocks at the anchors of
// its control line. Nothing happens before Bind.
class TFileEvaluation : public TEvaluation {
public:
    explicit TFileEvaluation(const TProcedureFunctions& functions)
        : functions_(functions)
    {
    }
    void Bind(TSList& list, const std::string& fileName) override;
    bool Compute() override;
    TEvaluationOutput Output(const TEvaluationContext& context) override;
    void Export(TXTab& table, const TEvaluationContext& context) override;

private:
    TProcedureFunctions functions_;
    TSList* list_ = nullptr;
    std::string fileName_;
};

}
