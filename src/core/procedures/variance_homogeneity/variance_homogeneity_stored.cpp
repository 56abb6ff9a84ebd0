#include "procedures/variance_homogeneity/variance_homogeneity_stored.h"

#include "base/bounds.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"

#include <algorithm>

namespace zam {

std::string TVarHomStored::FText() const { return TestValueText(R(vho::results::kF)); }

double TVarHomStored::F() const { return TestValue(R(vho::results::kF)); }

bool TVarHomStored::Significant() const { return F() > ParseReal(R(vho::results::kFcrit)); }

std::string TVarHomStored::CriticalCaption() const
{
    return "Vergleichswert F(" + R(vho::results::kF1) + "," + R(vho::results::kF2) + "," + pText + "%)";
}

std::string TVarHomStored::Mark(int series, int i) const
{
    const std::string& flags = series == 1 ? flags1 : flags2;
    char c = i >= 0 && i < static_cast<int>(flags.size()) ? flags[static_cast<std::size_t>(i)] : '0';
    return c == '1' ? "?" : c == '2' || c == '3' ? "x" : "";
}

TVarHomStored ReadStoredVarHom(const TSectionFile& list, const std::string& fileName)
{
    TVarHomStored r;
    r.head = ReadStoredHead(list, fileName);
    r.xminText = r.head.Line(vho::head::kXMin);
    r.xmaxText = r.head.Line(vho::head::kXMax);
    r.pText = r.head.Line(vho::head::kP);
    r.results = SectionLines(list, "[RESULTS]", vho::results::kCount);
    std::vector<std::string> outliers = SectionLines(list, "[OUTLIERS]", 2);
    r.flags1 = outliers[0];
    r.flags2 = outliers[1];
    namespace dn = vho::datanum;
    std::vector<double> num = SectionReals(list, "[DATANUM]");
    if (static_cast<int>(num.size()) < dn::kValues)
        return r;
    auto count = [](double v) { return std::max(0, RoundClamped(v)); };
    r.d = std::clamp(RoundClamped(num[dn::kD]), 0, 20);
    r.n1 = count(num[dn::kN1]);
    r.n2 = count(num[dn::kN2]);
    r.mean1 = num[dn::kMean1];
    r.mean2 = num[dn::kMean2];
    r.s1 = num[dn::kS1];
    r.s2 = num[dn::kS2];
    // a damaged section keeps only the values it really holds
    auto available = static_cast<int>(num.size()) - dn::kValues;
    r.n1 = std::min(r.n1, available);
    r.n2 = std::min(r.n2, available - r.n1);
    auto first = num.begin() + dn::kValues;
    r.values1.assign(first, first + r.n1);
    r.values2.assign(first + r.n1, first + r.n1 + r.n2);
    return r;
}

}
