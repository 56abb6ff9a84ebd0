#include "procedures/variance_homogeneity/variance_homogeneity_calc.h"

#include "base/common_head.h"
#include "base/section_file.h"
#include "procedures/procedure_head.h"
#include "procedures/variance_homogeneity/variance_homogeneity_stored.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    TVarHomInput ReadInput(const TSectionFile& list)
    {
        TVarHomInput in;
        in.p = HeadNumber(list, vho::head::kP);
        std::vector<double> y1(vho::kMaxRows, 0.0), y2(vho::kMaxRows, 0.0);
        int n1 = 0, n2 = 0;
        TSectionRef data = list.FindSection("[DATA]");
        for (int j = 0; j < data.count; ++j) {
            TCellNumber c = list.GetCellNumber(data.index, j);
            int row = c.cell.row;
            int col = c.cell.col;
            if (row < 1 || row > vho::kMaxRows || (col != 1 && col != 2))
                continue;
            double v = c.number.Valid() && std::isfinite(c.number.value) ? c.number.value : 0.0;
            auto at = static_cast<std::size_t>(row - 1);
            (col == 1 ? y1 : y2)[at] = v;
            (col == 1 ? n1 : n2) = std::max(col == 1 ? n1 : n2, row);
            in.d = std::max(in.d, c.number.status);
        }
        y1.resize(static_cast<std::size_t>(n1));
        y2.resize(static_cast<std::size_t>(n2));
        in.y1 = std::move(y1);
        in.y2 = std::move(y2);
        return in;
    }

    // Reads the input, computes and writes [DATANUM], [OUTLIERS] and [RESULTS].
    TComputed ComputeFile(TSectionFile& list, const std::string&)
    {
        TVarHomInput input = ReadInput(list);
        TVarHomResult r = ComputeVarianceHomogeneity(input);
        int dn = FreshSection(list, "[DATANUM]");
        for (double v : { static_cast<double>(input.d), static_cast<double>(r.n1), static_cast<double>(r.n2),
                 r.mean1, r.mean2, r.s1, r.s2 })
            list.AddCodedReal(dn, v);
        for (double v : input.y1)
            list.AddCodedReal(dn, v);
        for (double v : input.y2)
            list.AddCodedReal(dn, v);
        WriteLineSection(list, "[OUTLIERS]", std::vector<std::string> { r.flags1, r.flags2 });
        WriteLineSection(list, "[RESULTS]", r.results);
        return TComputed::Changed;
    }
}

const TEvaluationFunctions kVarianceHomogeneityEvaluation { vho::kFile.ioOutputLine, ComputeFile,
    VarianceHomogeneityPages, ExportVarianceHomogeneity };

}
