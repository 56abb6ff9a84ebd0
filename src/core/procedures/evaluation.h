#pragma once

#include "output/evaluation_output.h"

#include <memory>
#include <string>

namespace zam {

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

// An evaluation object bound to one loaded data file; Bind only keeps the
// references, the procedures read what they need when they compute or build
// their pages.
class TFileEvaluation : public TEvaluation {
public:
    void Bind(TSList& list, const std::string& fileName) override
    {
        list_ = &list;
        fileName_ = fileName;
    }

protected:
    TSList* list_ = nullptr;
    std::string fileName_;
};

}
