#include "procedures/stored_json.h"

#include "output/result_json.h"
#include "procedures/procedure_kind.h"
#include "procedures/procedure_registry.h"

namespace zam {

namespace {
    // Raised only when a field changes its meaning or goes; new fields keep it.
    constexpr int kFormatVersion = 1;
}

bool StoredResultsJson(const TSList& list, const std::string& fileName, std::string& document)
{
    const TProcedureDescriptor* d = FindProcedure(ProcedureKindOfFile(fileName));
    if (d == nullptr || d->json == nullptr)
        return false;
    TJson doc;
    doc["format_version"] = kFormatVersion;
    doc["kind"] = d->stem;
    doc["kind_number"] = d->kind;
    doc["kind_name"] = JsonText(d->kindName);
    doc["file"] = JsonText(fileName);
    doc.update(d->json(list, fileName));
    document = JsonDocument(doc);
    return true;
}

}
