#include "procedures/procedure_kind.h"

#include "base/file_names.h"
#include "procedures/procedure_registry.h"

namespace zam {

namespace {
    // An extension names the first kind whose extension it begins: a backup
    // "._kl" is looked up again by its two characters, so a short text finds
    // its kind as a search in the list of all extensions would.
    int LookUp(std::string_view ext)
    {
        if (ext.size() < 2 || ext.find(';') != std::string_view::npos)
            return 0;
        for (const auto& d : ProcedureDescriptors()) {
            if (std::string_view(d.extension).starts_with(ext))
                return d.kind;
        }
        return 0;
    }
}

int ProcedureKind(std::string_view extension)
{
    int kind = LookUp(extension);
    if (kind == 0 && extension.size() >= 4)
        kind = LookUp("." + std::string(extension.substr(2, 2)));
    return kind;
}

int ProcedureKindOfFile(std::string_view fileName) { return ProcedureKind(ExtensionOf(fileName)); }

std::string KindName(int kind)
{
    const TProcedureDescriptor* d = FindProcedure(kind);
    return d != nullptr ? d->kindName : std::string();
}

std::string KindExtension(int kind)
{
    const TProcedureDescriptor* d = FindProcedure(kind);
    return d != nullptr ? d->extension : std::string();
}

}
