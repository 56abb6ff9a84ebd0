#pragma once

#include "procedures/entry_pattern.h"
#include "procedures/uncertainty/uncertainty_sources.h"
#include "procedures/uncertainty/uncertainty_stored.h"

#include <functional>
#include <string>
#include <vector>

namespace zam {

// The views of the two value-taking dialogs, plugged in by the program (a
// test plugs in its own answers).
struct TValueTakingDialogs {
    std::function<TTakeChoice(TWExKalModel&)> calibration;
    std::function<TTakeChoice(TWExMwKModel&)> chart;
};
void SetValueTakingDialogs(TValueTakingDialogs dialogs);

// The measurement uncertainty entry (model of TMeUnsiDlg): title, method,
// parameter and measured quantity, up to 60 rows of a component text and
// four relative standard uncertainties in %. The file keeps one row per grid
// row with the values joined by " ; "; a component with more than four
// values continues in the rows below its text.
class TUncertaintyEntry : public TEntryModel {
public:
    TUncertaintyEntry();

    bool Open(const std::string& file) override;

    // Spreads the rows from grid row first on (values beyond the fourth in
    // the value columns of further rows); false, with a message and the grid
    // unchanged, when they do not fit.
    bool SpreadRows(const std::vector<TComponentRow>& rows, int first);

    // A clipboard row longer than the grid continues in further rows.
    bool PasteIntoGrid(int col, int row) override;
    void Import(const TExchangeTable& table) override;

    // The text choice from the base data's component texts (text column only).
    bool ChooseText(int col, int row);
    // Value taking from a calibration or a mean control chart into a value
    // cell; "Wert und Text übernehmen" also sets the row's text.
    bool TakeValue(int col, int row);
    bool TakeValueFromCalibration(const std::string& file, int col, int row);
    bool TakeValueFromChart(const std::string& file, int col, int row);

    std::vector<std::string> componentTexts; // [MUTEXTE]
    int lastSource = 0; // 0 calibration, 1 mean control chart

    TOkResult Ok() override;
    // Every save is logged with date, time and user, without change lines.
    std::vector<std::string> ProtocolLines() const override;

protected:
    void WriteData() override;

private:
    // True when the grid has rows up to `last`, else false with the message.
    bool FitsRows(int last) const;
    int CompactRows();
    bool IsValueCell(int col, int row) const;
};

}
