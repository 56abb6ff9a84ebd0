/*
 * Builds, on first use, a map from file extension to that layout's namespace and named line
 * numbers, from the compiled-in table kNamedLines. Lookups lower-case the extension; an unknown
 * extension gets one shared empty layout.
 */
#include "validation/validation_layout_names.h"

#include "base/text_utils.h"

namespace zam {

namespace {
    struct TNamedLine {
        const char* extension;
        const char* ns;
        const char* name;
        int line;
    };

    constexpr TNamedLine kNamedLines[] = {
#include "validation/layout_names.inc"
    };
}

const TLayoutNames& LayoutNamesOf(std::string_view extension)
{
    static const std::map<std::string, TLayoutNames, std::less<>> byExtension = [] {
        std::map<std::string, TLayoutNames, std::less<>> m;
        for (const TNamedLine& n : kNamedLines) {
            TLayoutNames& layout = m[n.extension];
            // Every entry of an extension sets the namespace again, so the last entry of that
            // extension decides it.
            layout.ns = n.ns;
            layout.lines[n.name] = n.line;
        }
        return m;
    }();
    static const TLayoutNames none;
    auto it = byExtension.find(LowerCase(std::string(extension)));
    return it == byExtension.end() ? none : it->second;
}

}
