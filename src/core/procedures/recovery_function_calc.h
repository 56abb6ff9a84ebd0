#pragma once

#include "procedures/evaluation.h"
#include "procedures/recovery_function_compute.h"

#include <string>

namespace zam {

class TSList;

// The recovery function of a ".wff" file: measured values of spiked samples
// read back through the calibration the file was built on and regressed on
// the spiked contents.
class TWfFCalc : public TFileEvaluation {
public:
    bool Compute() override;
    TEvaluationOutput Output(const TEvaluationContext& context) override;
    void Export(TXTab& table, const TEvaluationContext& context) override;
};

TRecoveryInput ReadRecoveryInput(const TSList& list);
void WriteRecoverySections(TSList& list, const TRecoveryResult& result);

}
