/*
 * Builds the JSON document of a stored result file. The procedure descriptor found from the file
 * name's kind supplies the fixed identity fields, its json function adds the kind's own fields,
 * and its optional jsonLists callback streams long lists while WriteJsonDocument writes.
 * StoredResultsJson only collects that stream into a string.
 */
#include "procedures/stored_json.h"

#include "app/e_signature.h"
#include "output/result_json.h"
#include "output/signature_mark.h"
#include "procedures/procedure_kind.h"
#include "procedures/procedure_registry.h"

#include <sstream>

namespace zam {

namespace {
    // Raised only when a field changes its meaning or goes; new fields keep it.
    constexpr int kFormatVersion = 1;
}

bool StoredResultsJson(const TSectionFile& list, const std::string& fileName, std::string& document)
{
    std::ostringstream out;
    if (!WriteStoredResultsJson(list, fileName, out))
        return false;
    // Moving the stream out takes its buffer as the string; on failure document is left as it was.
    document = std::move(out).str();
    return true;
}

bool WriteStoredResultsJson(const TSectionFile& list, const std::string& fileName, std::ostream& out)
{
    const TProcedureDescriptor* d = FindProcedure(ProcedureKindOfFile(fileName));
    // A kind without a descriptor or without a json function has no document, and nothing is
    // written to out.
    if (d == nullptr || d->json == nullptr)
        return false;
    TJson doc;
    doc["format_version"] = kFormatVersion;
    doc["kind"] = d->stem;
    doc["kind_number"] = d->kind;
    doc["kind_name"] = JsonText(d->kindName);
    doc["file"] = JsonText(fileName);
    TJsonSource source { list, fileName, {} };
    // The kind's fields are merged in after the fixed ones.
    doc.update(d->json(source));
    if (std::vector<TSignatureState> signatures = CheckSignatures(list, fileName); !signatures.empty())
        doc["signatures"] = SignaturesJson(signatures);
    // The callback is asked for list listIndex while the document is being written; capturing
    // source by reference is fine because it lives until WriteJsonDocument returns.
    WriteJsonDocument(out, doc, [&](int listIndex, const TJsonPut& put) {
        if (d->jsonLists != nullptr)
            d->jsonLists(source, listIndex, put);
    });
    return true;
}

std::vector<std::string> JsonKinds()
{
    std::vector<std::string> kinds;
    // Kinds come in the order ProcedureDescriptors yields them, and those without a json function
    // are skipped.
    for (const TProcedureDescriptor& d : ProcedureDescriptors())
        if (d.json != nullptr)
            kinds.emplace_back(d.stem);
    return kinds;
}

}
