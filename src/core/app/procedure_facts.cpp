#include "app/procedure_facts.h"

namespace zam {

namespace {
    TProcedureRows& Rows()
    {
        static TProcedureRows rows = nullptr;
        return rows;
    }
}

std::span<const TProcedureFacts* const> ProcedureFacts()
{
    TProcedureRows rows = Rows();
    return rows != nullptr ? rows() : std::span<const TProcedureFacts* const>();
}

void UseProcedureFacts(TProcedureRows rows) { Rows() = rows; }

}
