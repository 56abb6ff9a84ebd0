#pragma once

#include "output/result_json_fwd.h"
#include "procedures/evaluation.h"
#include "procedures/procedure_head.h"
#include "procedures/uncertainty/uncertainty_layout.h"

#include <array>
#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// One [DATA] row as the file keeps it: its text and its values in order.
struct TComponentRow {
    std::string text;
    std::vector<std::string> values;
};

// The rows 1 to the last of [DATA], a row without cells empty.
std::vector<TComponentRow> StoredComponentRows(const TSectionFile& list);

// Everything the pages and the export read from an evaluated measurement
// uncertainty file, laid out as the rows of the result table: a component
// with more than four values continues in further rows, and its uncertainty
// stands on its first row (the file keeps it on its last).
struct TMeUStored {
    TStoredHead head;
    struct TRow {
        std::string text;
        std::array<std::string, mun::kValueColumns> values;
        std::string uncertainty;
        // the rule between the components and the combined uncertainty
        bool rule = false;
    };
    std::vector<TRow> rows;

    // The component column: 27 characters, widened to the longest text, at most 54.
    int TextWidth() const;
};

TMeUStored ReadStoredUncertainty(const TSectionFile& list, const std::string& fileName);

// The stored results as named data (uncertainty_json.cpp).
TJson UncertaintyJson(const TSectionFile& list, const std::string& fileName);
// What its pages conclude, in one line, from that JSON (the overview).
std::string UncertaintyVerdictLine(const TJson& doc);
// The pages (uncertainty_report.cpp) and the export (uncertainty_io.cpp).
TPageList UncertaintyPages(TResultPages& pages, TBoundFile file, const TEvaluationContext& context);
void ExportUncertainty(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext& context);

}
