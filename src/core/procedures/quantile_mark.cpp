#include "procedures/quantile_mark.h"

#include "output/result_tables.h"

#include <string>

namespace zam {

namespace {
    constexpr const char* kNotice = "exakte Quantile";
}

void MarkExactQuantilePages(TTMng& pages)
{
    int current = pages.Current;
    for (int i = 1; i <= pages.VisiblePageCount(); ++i) {
        const TSTab* table = pages.Table(i);
        if (table == nullptr)
            continue;
        TSTab page = *table;
        std::string& notice = page.Head.Notice;
        notice = notice.empty() ? std::string(kNotice) : std::string(kNotice) + "; " + notice;
        pages.AddTable(i, page.Head, page.Lines);
    }
    pages.Current = current;
}

}
