#include "charts/chart_kind.h"

#include "base/file_names.h"
#include "base/text_utils.h"

namespace zam {

namespace {
    constexpr std::string_view kExtensions = ".mwk;.wdk;.bwk;.spk;.swk";

    int Clamped(int kind) { return kind < 1 ? 1 : (kind > 5 ? 5 : kind); }

    // The extension is the text from the last "." of the file-name part on.
    std::string LowerExtension(std::string_view fileName)
    {
        std::string name = FileNamePart(fileName);
        std::size_t dot = name.rfind('.');
        return dot == std::string::npos ? std::string() : LowerCase(name.substr(dot));
    }

    int Position(std::string_view fileName)
    {
        std::string ext = LowerExtension(fileName);
        if (ext.size() != 4)
            return 0;
        std::size_t p = kExtensions.find(ext);
        return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
    }
}

bool IsChartFile(std::string_view fileName) { return Position(fileName) > 0; }

int ChartKindOfFile(std::string_view fileName) { return Clamped((Position(fileName) + 4) / 5); }

std::string ChartKindName(int kind)
{
    return GetField("Mittelwert-Karte^Wiederfindungsraten-Karte^Blindwert-Karte^Spannweiten-Karte^Erweiterte "
                    "Spannweiten-Karte",
        Clamped(kind));
}

std::string ChartKindPlural(int kind) { return ChartKindName(kind) + "n"; }

std::string ChartValueHeader(int kind) { return GetField("xi^WFR [%]^yi^R [%]^R [%]", Clamped(kind)); }

std::string ChartExtension(int kind)
{
    return std::string(kExtensions.substr(static_cast<std::size_t>(Clamped(kind) - 1) * 5, 4));
}

std::string ChartMask(int kind) { return "*" + ChartExtension(kind); }

}
