#include "procedures/evaluation.h"

#include "procedures/procedure_registry.h"

namespace zam {

std::unique_ptr<TEvaluation> CreateEvaluation(int kind)
{
    const TProcedureDescriptor* d = FindProcedure(kind);
    return d != nullptr && d->createEvaluation != nullptr ? d->createEvaluation() : nullptr;
}

}
