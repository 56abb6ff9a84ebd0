#pragma once

#include "procedures/blank_value_compute.h"
#include "procedures/evaluation.h"

#include <string>

namespace zam {

class TSList;

// The blank value method of a ".blw" file: limits from repeated blank
// measurements and the slope of the calibration the file was built on.
class TBlWCalc : public TFileEvaluation {
public:
    bool Compute() override;
    TEvaluationOutput Output(const TEvaluationContext& context) override;
    void Export(TXTab& table, const TEvaluationContext& context) override;
};

TBlankValueInput ReadBlankValueInput(const TSList& list);
void WriteBlankValueSections(TSList& list, const TBlankValueInput& input, const TBlankValueResult& result);

}
