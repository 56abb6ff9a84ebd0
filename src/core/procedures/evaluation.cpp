#include "procedures/evaluation.h"

#include "procedures/calibration_calc.h"
#include "procedures/procedure_kind.h"

namespace zam {

std::unique_ptr<TEvaluation> CreateEvaluation(int kind)
{
    if (kind == kKindCalibration)
        return std::make_unique<TKalCalc>();
    return nullptr;
}

}
