/*
 * Reads the header texts, the point count and Vxo of an evaluated calibration file so that the
 * equivalence dialog can show them and take them over. Load opens the file exclusively, checks
 * that it is a data file and refuses it with an error message when [RESULTS] is missing or its
 * count or Vxo cannot be used. The fields are assigned only after every check passes, so a refused
 * file leaves the earlier values in place; Caption names the file the values came from.
 */
#include "procedures/equivalence/equivalence_calibration_take.h"

#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "platform/user_dialogs.h"
#include "procedures/calibration/calibration_layout.h"

#include <algorithm>
#include <cmath>

namespace zam {

bool TGlwCalibrationTake::Load(const std::string& file)
{
    TSectionFile cal;
    if (!cal.LoadFile(file, kOpenExclusive) || !IsZamDataFile(cal, file))
        return false;
    int head = cal.FindSection("[HEAD]").index;
    TSectionRef results = cal.FindSection("[RESULTS]");
    std::string count = Trim(cal.GetLine(results.index, kal::results::kN));
    // Vxo is read from the line four after kLinA and its "%" is removed before parsing, so " 1.25
    // % " is kept as "1.25".
    std::string v = Trim(cal.GetLine(results.index, kal::results::kLinA + 4));
    v.erase(std::remove(v.begin(), v.end(), '%'), v.end());
    v = Trim(v);
    int points = 0;
    TParsedNumber vx = ParseNumber(v);
    // a calibration that was never evaluated (or could not be) has no figures
    if (results.index == 0 || !ParsePlainInteger(count, points, true) || points < 1 || !vx.Valid()
        || !std::isfinite(vx.value)) {
        ShowError(kGlwCalibrationWithoutResults);
        return false;
    }
    fileName = file;
    title = Trim(cal.GetLine(head, 1));
    method = Trim(cal.GetLine(head, 2));
    parameter = Trim(cal.GetLine(head, 3));
    measured = Trim(cal.GetLine(head, 4));
    n = count;
    vxo = v;
    return true;
}

std::string TGlwCalibrationTake::Caption() const
{
    return "Übernahme aus Kalibrierung " + LowerCase(FileNamePart(fileName));
}

}
