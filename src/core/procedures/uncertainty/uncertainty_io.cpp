/*
 * Exports a stored uncertainty evaluation as two blocks, the common head in block 1 and a results
 * table in block 2. Both are read back through ReadStoredUncertainty rather than recomputed.
 */
#include "output/export_anchor.h"
#include "procedures/procedure_head.h"
#include "procedures/uncertainty/uncertainty_calc.h"
#include "procedures/uncertainty/uncertainty_layout.h"
#include "procedures/uncertainty/uncertainty_stored.h"

namespace zam {

namespace {

    void ExportResults(TExportAnchor a, const TMeUStored& s)
    {
        // The header row puts the component text at column 0, one value header per value column,
        // and the uncertainty header after the last value column.
        a.Put(0, 0, mun::text::kComponents);
        for (int c = 1; c <= mun::kValueColumns; ++c)
            a.Put(c, 0, mun::text::kValueHeader);
        a.Put(mun::kValueColumns + 1, 0, mun::text::kUncertaintyHeader);
        int row = 0;
        for (const auto& r : s.rows) {
            ++row;
            a.Put(0, row, r.text);
            // Each stored row is read for exactly kValueColumns value texts, one table column each
            // from column 1 on.
            for (int c = 0; c < mun::kValueColumns; ++c)
                a.Put(c + 1, row, r.values[static_cast<std::size_t>(c)]);
            a.Put(mun::kValueColumns + 1, row, r.uncertainty);
        }
    }
}

void ExportUncertainty(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext&)
{
    TMeUStored s = ReadStoredUncertainty(file.list, file.fileName);
    ExportHead(blocks.At(1), s.head, mun::text::kKind);
    ExportResults(blocks.At(2), s);
}

}
