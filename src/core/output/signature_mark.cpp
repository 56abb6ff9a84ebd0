#include "output/signature_mark.h"

#include "app/e_signature.h"
#include "output/result_json.h"
#include "output/result_tables.h"

#include <algorithm>

namespace zam {

std::vector<std::string> SignatureLinesOfPage(const std::vector<TSignatureState>& signatures)
{
    std::vector<std::string> lines;
    if (signatures.empty())
        return lines;
    lines.emplace_back("Elektronische Unterschriften (neueste zuerst):");
    for (const TSignatureState& s : signatures)
        lines.push_back("  " + SignatureText(s));
    return lines;
}

void MarkSignatures(TResultPages& pages, const TSectionFile& list, const std::string& fileName)
{
    std::vector<std::string> lines = SignatureLinesOfPage(CheckSignatures(list, fileName));
    if (lines.empty())
        return;
    pages.ChangeEveryPage([&](TSTab& page) {
        // among the page's leading lines, after those it has
        auto fixed
            = static_cast<long>(std::clamp(page.Head.FixedLines, 0, static_cast<int>(page.Lines.size())));
        page.Lines.insert(page.Lines.begin() + fixed, lines.begin(), lines.end());
        page.Head.FixedLines = static_cast<int>(fixed) + static_cast<int>(lines.size());
    });
}

TJson SignaturesJson(const std::vector<TSignatureState>& signatures)
{
    TJson out = TJson::array();
    for (const TSignatureState& s : signatures) {
        TJson one;
        one["name"] = JsonText(s.signature.name);
        one["user"] = JsonText(s.signature.userId);
        one["time"] = s.signature.utc;
        one["meaning"] = JsonText(std::string(SignMeaningName(s.signature.meaning)));
        one["valid"] = s.valid;
        out.push_back(std::move(one));
    }
    return out;
}

}
