/*
 * Puts the "exakte Quantile" notice at the front of the head of every page in a result page list.
 */
#include "procedures/quantile_mark.h"

#include "output/result_tables.h"

#include <string>

namespace zam {

namespace {
    constexpr const char* kNotice = "exakte Quantile";
}

void MarkExactQuantilePages(TResultPages& pages)
{
    pages.ChangeEveryPage([](TSTab& page) { page.Head.PrependNotice(kNotice); });
}

}
