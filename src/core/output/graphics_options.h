#pragma once

#include "app/settings.h"
#include "output/picture.h"

#include <string>
#include <vector>

namespace zam {

// The graphics options dialog (TGrfOptDlg) on a copy of a graphics block.
class TGrfOptModel {
public:
    // Which sample pictures a change asks to draw again.
    enum TRedraw { kNone = 0, kLeft = 1, kRight = 2, kBoth = 3 };

    struct TColourItem {
        std::string text;
        int index; // in the graphic colour table
    };
    // The 14 colours of the "Farbe" list.
    static const std::vector<TColourItem>& ColourItems();
    static const std::vector<std::string>& SchemeNames();
    // "Farbe", "Symbol", "Linienart (Bildschirm)", ...
    static const std::vector<std::string>& SeriesItems();
    static const std::vector<std::string>& FillNames();
    static const std::vector<std::string>& LineNames();
    static const std::vector<std::string>& MarkerNames();

    struct TLayoutItem {
        std::string text;
        std::vector<std::string> choices; // empty: a number between minimum and maximum
        int minimum = 0, maximum = 0;
        std::string label; // of the number chooser
    };
    // Options 1..10 at [n - 1].
    static const std::vector<TLayoutItem>& LayoutItems();

    TGrfOptModel(const TGraphicsBlock& block, bool fromEditor);
    const TGraphicsBlock& Block() const { return block_; }
    bool Changed() const { return changed_; }
    bool FromEditor() const { return fromEditor_; }
    bool OutputButton() const { return !fromEditor_; }
    bool PrintDialogOffered() const { return block_[graphicsblock::kPrintDialog] < 2; }

    TColour Colour(int index) const;
    TRedraw SetColour(int index, TColour colour);
    // 1..3, 0 when the colours are no scheme.
    int Scheme() const;
    TRedraw SetScheme(int scheme);

    // Series 1..6.
    int Marker(int series) const;
    int LineScreen(int series) const;
    int LineMono(int series) const;
    int FillScreen(int series) const;
    int FillMono(int series) const;
    TRedraw SetMarker(int series, int marker);
    // Line styles 1..6; a screen style other than the first sets the
    // black-and-white one too.
    TRedraw SetLineScreen(int series, int style);
    TRedraw SetLineMono(int series, int style);
    // Fill patterns 0..7; a screen pattern other than solid sets the
    // black-and-white one too.
    TRedraw SetFillScreen(int series, int pattern);
    TRedraw SetFillMono(int series, int pattern);

    int Layout(int n) const;
    TRedraw SetLayout(int n, int value);

    // Text classes 0 title, 1 axis, 2 legend, 3 footer.
    int TextSize(int k) const;
    bool Bold(int k) const;
    // "Schriftstil" OK: sizes clamped to 6..15.
    TRedraw SetTextStyles(const std::array<int, 4>& sizes, const std::array<bool, 4>& bold);
    TFontDesc Font() const { return ReadFont(block_.data() + graphicsblock::kFont); }
    // The font dialog's choice: name, pitch and size (6..15) with style 0.
    TRedraw SetFont(const TFontDesc& font);

    // "Ausgabe": print and store in black and white, stored width 0..2,
    // orientation 0..1, print dialog (taken only while offered).
    struct TOutput {
        bool printMono = false, storeMono = false;
        int storeWidth = 0, orientation = 0;
        bool printDialog = false;
    };
    TOutput Output() const;
    void SetOutput(const TOutput& output);

    // "Standard": the defaults; a print dialog byte of 2 or more stays 2.
    TRedraw Standard();

private:
    TRedraw Byte(std::size_t at, int value, TRedraw redraw);
    // A screen style that the monochrome one follows, unless it is the
    // plain one (solid line, no hatch).
    TRedraw ScreenWithMono(std::size_t screen, std::size_t mono, int value, int plain);
    TGraphicsBlock block_;
    bool fromEditor_;
    bool changed_ = false;
};

// The sample x/y diagram of the two previews: title, axis captions, legend,
// a bar, a short line and a marker of every series.
TPic GraphicsSample(const TGraphicsBlock& block, bool monochrome);

}
