#pragma once

#include "procedures/evaluation.h"
#include "procedures/recovery_function_compute.h"

#include <string>

namespace zam {

class TSList;

// The recovery function of a ".wff" file: measured values of spiked samples
// read back through the calibration the file was built on and regressed on
// the spiked contents.
class TWfFCalc : public TEvaluation {
public:
    void Bind(TSList& list, const std::string& fileName) override;
    bool Compute() override;
    void Output(TTMng& pages) override;
    void Export(TXTab& table) override;

private:
    TSList* list_ = nullptr;
    std::string fileName_;
};

TRecoveryInput ReadRecoveryInput(const TSList& list);
void WriteRecoverySections(TSList& list, const TRecoveryResult& result);

}
