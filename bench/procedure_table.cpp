#include "procedures/procedure_registry.h"

namespace {
// The benchmarks run under the library's own main: the procedure table is
// handed to the app layer before it starts.
const bool kProcedureTableUsed = (zam::UseProcedureTable(), true);
}
