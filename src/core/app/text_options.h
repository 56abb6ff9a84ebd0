#pragma once

#include "app/settings.h"

#include <string>
#include <vector>

namespace zam {

// The text options dialog (TTxtOptDlg): fonts, the 20 window colours and the
// page-copy options of the text block, on a copy that reaches the settings
// only at OK.
class TTxtOptModel {
public:
    // An area of the program's miniature that recolours one window colour.
    struct TArea {
        int number; // 1..15 as clicked
        std::string text; // caption of the colour chooser: area / colour word
        int colour; // index in the colour table
    };
    static const std::vector<TArea>& Areas();
    static const std::vector<std::string>& SchemeNames();

    TTxtOptModel(const TTextBlock& block, bool hideSeparator, int copyMode);

    const TTextBlock& Block() const { return block_; }
    bool Changed() const { return changed_; }

    bool ScreenFontButton() const;
    bool PrinterFontButton() const;
    bool SeparatorVisible() const { return !hideSeparator_; }
    bool NoCopiesVisible() const { return copyMode_ >= 1; }
    // The CSV, separator, ask and free-name controls while single copies are off.
    bool CopyControlsEnabled() const { return !noSingleCopies; }
    bool CopyControlsVisible() const { return !noSingleCopies || copyMode_ >= 1; }

    TColour Colour(int index) const;
    void SetColour(int index, TColour colour);
    // 1..4, 0 when the colours are no palette.
    int Scheme() const;
    void SetScheme(int palette);
    TFontDesc TableFont() const { return ReadFont(block_.data() + textblock::kTableFont); }
    TFontDesc PrinterFont() const { return ReadFont(block_.data() + textblock::kPrinterFont); }
    // The screen font is limited to 12 points.
    static constexpr int kMaxTableFontSize = 12;
    void SetTableFont(TFontDesc font);
    void SetPrinterFont(const TFontDesc& font);
    void Standard();
    void MarkChanged() { changed_ = true; }

    // The check boxes and the separator edit.
    bool bufferAutomatic = true;
    bool csvCopies = true;
    std::string separator = ",";
    bool askCopyFile = false;
    bool freeCopyName = false;
    bool noSingleCopies = false;

    // OK: "Unzulässiges Trennzeichen!" for a bad separator with the CSV box
    // checked (the dialog stays); otherwise the controls go into the block.
    bool Accept();
    // After an accepted change: the block into the settings, fonts rebuilt,
    // the file saved, the colours copied for every window.
    static bool Commit(TSysP& settings, const TTextBlock& block);

private:
    void ReadControls();
    TTextBlock block_;
    bool hideSeparator_;
    int copyMode_;
    bool changed_ = false;
};

// A separator allowed for CSV page copies: "!" to "z" but the double quote and ".".
bool ValidCsvSeparator(char c);

}
