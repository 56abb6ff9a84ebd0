#include "app/output_flags.h"

namespace zam {

std::string GraphicsFlags(const std::string& resultFlags)
{
    std::string flags = "111";
    if (resultFlags.size() >= 11 && resultFlags[10] == '1')
        flags[0] = '0';
    if (resultFlags.size() >= 10 && resultFlags.compare(7, 3, "111") == 0)
        flags = "0110000111";
    return flags;
}

std::string TableActivationFlags(std::string resultFlags, const std::string& graphicsFlags, bool graphicShown)
{
    if (graphicShown) {
        if (resultFlags.size() < 3)
            resultFlags.resize(3, '0');
        resultFlags[0] = graphicsFlags.empty() ? '0' : graphicsFlags[0];
        resultFlags[2] = graphicsFlags.size() < 3 ? '0' : graphicsFlags[2];
    } else if (resultFlags.size() >= 3) {
        resultFlags[2] = '0';
    }
    return resultFlags;
}

}
