/*
 * Reads a ".pak" sample analysis file into a TSampleAnalysisInput, passes it to
 * ComputeSampleAnalysis and stores the produced lines as the file's [RESULTS] section.
 * kSampleAnalysisEvaluation binds that compute step to the pages and the export. ParseSampleChoice
 * decodes the head's "F,B" line and is shared with the entry model.
 */
#include "procedures/sample_analysis/sample_analysis_calc.h"

#include "procedures/calibration/calibration_weighting.h"

#include "base/bounds.h"
#include "base/section_file.h"
#include "procedures/procedure_head.h"
#include "procedures/sample_analysis/sample_analysis_layout.h"
#include "procedures/sample_analysis/sample_analysis_stored.h"

#include <algorithm>
#include <map>

namespace zam {

TSampleChoice ParseSampleChoice(const std::string& line)
{
    TSampleChoice c;
    // Only a first character 0..2 sets the function; otherwise it stays 0. "2,1" gives function 2
    // with a blank row; an empty line gives 0 without one; the flag is read only when the line has
    // a third character.
    if (!line.empty() && line[0] >= '0' && line[0] <= '2')
        c.function = line[0] - '0';
    c.blankRow = line.size() >= 3 && line[2] == '1';
    return c;
}

namespace {
    TSampleAnalysisInput ReadInput(const TSectionFile& list)
    {
        TSampleAnalysisInput in;
        in.p = HeadNumber(list, pak::head::kP);
        TSampleChoice choice
            = ParseSampleChoice(list.GetLine(list.FindSection("[HEAD]").index, pak::head::kChoice));
        in.function = choice.function;
        in.blankRow = choice.blankRow;
        int rn = list.FindSection("[RESNUM]").index;
        // The i-th real of [RESNUM] fills the i-th element of the copied calibration record.
        for (std::size_t i = 0; i < in.calibration.size(); ++i)
            in.calibration[i] = list.GetCodedReal(rn, static_cast<int>(i));
        // a weighted calibration leaves its weighting in the file derived from it
        TStoredWeighting weighting = ReadStoredWeighting(list);
        // The weight model is built only for an applied weighting, from the linear function's
        // first two coded reals.
        if (weighting.applied != TWeighting::None)
            in.weights = StoredWeightModel(
                weighting, in.calibration[pak::resnum::kLinA], in.calibration[pak::resnum::kLinA + 1]);

        // row -> column -> value; the last y cell of a row gives its replicate count
        std::map<int, std::map<int, double>> cells;
        int rows = 0;
        TSectionRef data = list.FindSection("[DATA]");
        // Cells outside the data rows, outside the y and dilution columns, or without a valid
        // number are skipped; dyS becomes the largest status among the kept y cells.
        for (int j = 0; j < data.count; ++j) {
            TCellNumber c = list.GetCellNumber(data.index, j);
            int row = c.cell.row;
            int col = c.cell.col;
            if (row < 1 || row > pak::kMaxRows || col < pak::kFirstY || col > pak::kDilution
                || !c.number.Valid())
                continue;
            cells[row][col] = c.number.value;
            rows = std::max(rows, row);
            if (col < pak::kDilution)
                in.dyS = std::max(in.dyS, c.number.status);
        }
        // Rows run up to the highest row with a kept cell; rows in between without cells stay with
        // no replicates and dilution 0.
        in.rows.resize(static_cast<std::size_t>(rows));
        for (const auto& [row, values] : cells) {
            TSampleRow& r = in.rows[static_cast<std::size_t>(row - 1)];
            int last = 0;
            for (const auto& [col, v] : values)
                if (col < pak::kDilution)
                    last = col;
            // Replicates run from the first y column to the last kept one, a gap becoming 0.0:
            // cells in kFirstY and kFirstY + 2 give three replicates, the middle one 0.
            for (int col = pak::kFirstY; col <= last; ++col) {
                auto it = values.find(col);
                r.y.push_back(it == values.end() ? 0.0 : it->second);
            }
            auto dil = values.find(pak::kDilution);
            // A missing dilution stays 0, which the computation raises to 1.
            r.dilution = dil == values.end() ? 0.0 : dil->second;
        }
        return in;
    }

    // The result section is added or overwritten on each run, so the file is always reported
    // changed; the file name is not used.
    TComputed ComputeFile(TSectionFile& list, const std::string&)
    {
        TSampleAnalysisResult r = ComputeSampleAnalysis(ReadInput(list));
        list.AssignSection(list.AddSection("[RESULTS]").index, r.results);
        return TComputed::Changed;
    }
}

const TEvaluationFunctions kSampleAnalysisEvaluation { pak::kFile.ioOutputLine, ComputeFile,
    SampleAnalysisPages, ExportSampleAnalysis };

}
