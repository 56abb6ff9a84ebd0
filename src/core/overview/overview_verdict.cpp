#include "overview/overview_verdict.h"

#include "output/result_json.h"
#include "platform/cp1252.h"
#include "procedures/procedure_registry.h"
#include "procedures/procedure_verdict.h"

#include <nlohmann/json.hpp>

namespace zam {

namespace {
    // A kind without its own line: its first verdict that is a text.
    std::string FirstVerdict(const TJson& doc)
    {
        const TJson* verdicts = At(doc, { "verdicts" });
        if (verdicts != nullptr && verdicts->is_object())
            for (const auto& item : verdicts->items())
                if (item.value().is_string())
                    return Utf8ToCp1252(item.value().get<std::string>());
        return {};
    }
}

std::string VerdictLine(const TSectionFile& list, const std::string& fileName, int kind)
{
    const TProcedureDescriptor* d = FindProcedure(kind);
    if (d == nullptr || d->json == nullptr)
        return {};
    TJsonSource source { list, fileName, {} };
    TJson doc = d->json(source);
    return d->verdictLine != nullptr ? d->verdictLine(doc) : FirstVerdict(doc);
}

}
