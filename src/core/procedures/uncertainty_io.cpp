#include "app/base_data.h"
#include "app/io_control.h"
#include "output/export_anchor.h"
#include "procedures/uncertainty_calc.h"
#include "procedures/uncertainty_layout.h"
#include "procedures/uncertainty_stored.h"

namespace zam {

namespace {
    void ExportHead(TExportAnchor& a, const TMeUStored& s)
    {
        a.Put(0, 0, s.head.title);
        a.Put(1, 0, mun::text::kKind);
        a.Put(0, 1, "Datei:");
        a.Put(1, 1, s.head.fileName);
        a.Put(0, 2, "Methode ");
        a.Put(1, 2, s.head.method);
        a.Put(0, 3, "Parameter (x) ");
        a.Put(1, 3, s.head.xName);
        a.Put(2, 3, s.head.xUnit);
        a.Put(0, 4, "Messwert (y) ");
        a.Put(1, 4, s.head.yName);
        a.Put(2, 4, s.head.yUnit);
    }

    void ExportResults(TExportAnchor& a, const TMeUStored& s)
    {
        a.Put(0, 0, mun::text::kComponents);
        for (int c = 1; c <= mun::kValueColumns; ++c)
            a.Put(c, 0, mun::text::kValueHeader);
        a.Put(mun::kValueColumns + 1, 0, mun::text::kUncertaintyHeader);
        int row = 0;
        for (const auto& r : s.rows) {
            ++row;
            a.Put(0, row, r.text);
            for (int c = 0; c < mun::kValueColumns; ++c)
                a.Put(c + 1, row, r.values[static_cast<std::size_t>(c)]);
            a.Put(mun::kValueColumns + 1, row, r.uncertainty);
        }
    }
}

void TMeUCalc::Export(TXTab& table, const TEvaluationContext&)
{
    if (list_ == nullptr)
        return;
    TMeUStored s = ReadStoredUncertainty(*list_, fileName_);
    std::string control = BaseData().GetIoControl(mun::kFile.ioOutputLine);
    TExportAnchor head(table, IoField(control, 1));
    ExportHead(head, s);
    TExportAnchor results(table, IoField(control, 2));
    ExportResults(results, s);
}

}
