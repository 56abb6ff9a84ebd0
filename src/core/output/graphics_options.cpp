/*
 * Options dialog model over a graphics style block, a byte array addressed by the graphicsblock
 * offsets. Getters read bytes, with their indices clamped. Setters clamp the input and write
 * through Byte or the colour and font writers, and set changed_ only when a byte really differs.
 * Each setter returns a TRedraw that tells which sample needs repainting: screen settings return
 * kLeft and monochrome settings return kRight. The static lists supply dialog captions whose
 * counts match the clamping ranges. GraphicsSample builds a small picture with six bars and marker
 * lines that shows a block's style.
 */
#include "output/graphics_options.h"

#include "app/colour_palettes.h"
#include "output/plot_style.h"

#include <algorithm>

namespace zam {

const std::vector<TGrfOptModel::TColourItem>& TGrfOptModel::ColourItems()
{
    // Each caption is paired with an index into the block's colour table. The indices are not
    // contiguous, so only these fourteen colours are offered.
    static const std::vector<TColourItem> items = {
        { "Hintergrund Bild", 0 },
        { "Balkengitter", 7 },
        { "Balkenrand", 8 },
        { "Achsen", 9 },
        { "Achsenbeschriftung", 10 },
        { "Überschrift", 11 },
        { "Rahmen Überschrift", 12 },
        { "Fußzeilen", 13 },
        { "Legende Schrift", 14 },
        { "Rahmen Legende", 15 },
        { "Schatten", 20 },
        { "Hintergrund x-y-Bereich", 21 },
        { "Hintergrund Überschrift", 23 },
        { "Hintergrund Legende", 24 },
    };
    return items;
}

const std::vector<std::string>& TGrfOptModel::SchemeNames()
{
    // Three names, matching the schemes 1..3 accepted by Scheme and SetScheme.
    static const std::vector<std::string> names = { "Gelb", "Blau", "Rot" };
    return names;
}

const std::vector<std::string>& TGrfOptModel::SeriesItems()
{
    static const std::vector<std::string> items = { "Farbe", "Symbol", "Linienart (Bildschirm)",
        "Schraffur (Bildschirm)", "Linienart (Schwarz-weiß)", "Schraffur (Schwarz-weiß)" };
    return items;
}

const std::vector<std::string>& TGrfOptModel::FillNames()
{
    // Eight names, matching the 0..7 range that fill patterns are clamped to.
    static const std::vector<std::string> names = { "Ausgefüllt", "XXXXXX", "++++++", "| | | | |",
        "/////////", "========", std::string(22, '\\'), "Leer" };
    return names;
}

const std::vector<std::string>& TGrfOptModel::LineNames()
{
    // Six names, matching the 1..6 range that line styles are clamped to.
    static const std::vector<std::string> names = { "---------------", "---   ---   ---", "- - - - - - - -",
        "---- - ---- - ----", "------ --- ------", "------ ------ ------" };
    return names;
}

const std::vector<std::string>& TGrfOptModel::MarkerNames()
{
    // Eleven names, matching the 0..10 range that markers are clamped to.
    static const std::vector<std::string> names
        = { "Kein Symbol", "x", "+", "Quadrat, gefüllt", "Quadrat, offen", "Karo, gefüllt", "Karo, offen",
              "Dreieck, gefüllt", "Dreieck, offen", "Kreis, gefüllt", "Kreis, offen" };
    return names;
}

const std::vector<TGrfOptModel::TLayoutItem>& TGrfOptModel::LayoutItems()
{
    // The lambda runs once. Item n - 1 describes layout option n, and its minimum and maximum
    // bound SetLayout. Items with no choices are percentage entries with their own prompt.
    static const std::vector<TLayoutItem> items = [] {
        std::vector<std::string> frames = { "Kein Rahmen", "Einfacher Rahmen", "Schatten-Rahmen" };
        std::vector<std::string> grids = { "Kein Gitter", "-  -  -  -  -", "----     ----", "-------------" };
        return std::vector<TLayoutItem> {
            { "Rahmen x-y-Bereich", { "Ohne Rahmen (offen)", "Mit Rahmen" }, 0, 1, "" },
            { "Rahmenart Überschrift", frames, 0, 2, "" },
            { "Rahmenbreite Überschrift", { "Gesamte Bildbreite", "Diagrammbreite", "Textbreite" }, 0, 2,
                "" },
            { "Rahmenart Legende", frames, 0, 2, "" },
            { "Gitterlinien horizontal", grids, 0, 3, "" },
            { "Gitterlinien vertikal", grids, 0, 3, "" },
            { "Säulenbreite", {}, 10, 90, "Säulenbreite (%)\r\n   (für Säulen-Bereichs-Darstellung) :" },
            { "Ausfüllung Histogrammklassen", {}, 20, 100,
                "Ausfüllung Klassenintervalle (%)\r\n   (für Histogramme) :" },
            { "Überlappung Balkendiagramm", {}, 0, 80,
                "Überlappung (%)\r\n   (für Histogramme mit mehreren Gruppen) :" },
            { "Box-Breite (Box&Whisker-Plots)", { "Schmal", "Normal" }, 0, 1, "" },
        };
    }();
    return items;
}

TGrfOptModel::TGrfOptModel(const TGraphicsBlock& block, bool fromEditor)
    : block_(block)
    , fromEditor_(fromEditor)
{
}

namespace {
    std::size_t SeriesAt(std::size_t base, int series)
    {
        // Series 1..6 map to offsets 0..5 from base; out-of-range series are clamped, so series 9
        // reads base + 5.
        return base + static_cast<std::size_t>(std::clamp(series, 1, 6) - 1);
    }
    std::size_t ColourAt(int index)
    {
        // Each colour takes four bytes, so index 2 sits at kColours + 8; the index is clamped to
        // the table.
        return graphicsblock::kColours
            + static_cast<std::size_t>(std::clamp(index, 0, kGraphicColours - 1)) * 4;
    }
}

TGrfOptModel::TRedraw TGrfOptModel::Byte(std::size_t at, int value, TRedraw redraw)
{
    // The value is truncated to one byte. An unchanged byte returns kNone, so the caller repaints
    // nothing.
    auto v = static_cast<std::uint8_t>(value);
    if (block_[at] == v)
        return kNone;
    block_[at] = v;
    changed_ = true;
    return redraw;
}

TColour TGrfOptModel::Colour(int index) const { return ReadColour(block_.data() + ColourAt(index)); }

TGrfOptModel::TRedraw TGrfOptModel::SetColour(int index, TColour colour)
{
    // Only the low 24 bits are compared and stored, and an out-of-range index is ignored.
    if (index < 0 || index >= kGraphicColours || Colour(index) == (colour & 0xFFFFFF))
        return kNone;
    WriteColour(block_.data() + ColourAt(index), colour & 0xFFFFFF);
    changed_ = true;
    return kLeft;
}

int TGrfOptModel::Scheme() const
{
    // Returns the first scheme whose whole colour table matches, or 0 when the colours match none.
    for (int s = 1; s <= 3; ++s) {
        auto colours = GraphicScheme(s);
        bool all = true;
        for (int i = 0; i < kGraphicColours && all; ++i)
            all = Colour(i) == colours[static_cast<std::size_t>(i)];
        if (all)
            return s;
    }
    return 0;
}

TGrfOptModel::TRedraw TGrfOptModel::SetScheme(int scheme)
{
    // Setting the scheme that already matches changes nothing and reports no repaint.
    if (scheme < 1 || scheme > 3 || Scheme() == scheme)
        return kNone;
    SetGraphicScheme(block_, scheme);
    changed_ = true;
    return kLeft;
}

int TGrfOptModel::Marker(int s) const { return block_[SeriesAt(graphicsblock::kMarkers, s)]; }
int TGrfOptModel::LineScreen(int s) const { return block_[SeriesAt(graphicsblock::kLineScreen, s)]; }
int TGrfOptModel::LineMono(int s) const { return block_[SeriesAt(graphicsblock::kLineMono, s)]; }
int TGrfOptModel::FillScreen(int s) const { return block_[SeriesAt(graphicsblock::kFillScreen, s)]; }
int TGrfOptModel::FillMono(int s) const { return block_[SeriesAt(graphicsblock::kFillMono, s)]; }

TGrfOptModel::TRedraw TGrfOptModel::SetMarker(int s, int marker)
{
    // A marker change repaints both samples.
    return Byte(SeriesAt(graphicsblock::kMarkers, s), std::clamp(marker, 0, 10), kBoth);
}

TGrfOptModel::TRedraw TGrfOptModel::ScreenWithMono(std::size_t screen, std::size_t mono, int value, int plain)
{
    TRedraw r = Byte(screen, value, kLeft);
    if (value != plain && Byte(mono, value, kRight) != kNone)
        return kBoth;
    return r;
}

TGrfOptModel::TRedraw TGrfOptModel::SetLineScreen(int s, int style)
{
    return ScreenWithMono(SeriesAt(graphicsblock::kLineScreen, s), SeriesAt(graphicsblock::kLineMono, s),
        std::clamp(style, 1, 6), 1);
}

TGrfOptModel::TRedraw TGrfOptModel::SetLineMono(int s, int style)
{
    return Byte(SeriesAt(graphicsblock::kLineMono, s), std::clamp(style, 1, 6), kRight);
}

TGrfOptModel::TRedraw TGrfOptModel::SetFillScreen(int s, int pattern)
{
    return ScreenWithMono(SeriesAt(graphicsblock::kFillScreen, s), SeriesAt(graphicsblock::kFillMono, s),
        std::clamp(pattern, 0, 7), 0);
}

TGrfOptModel::TRedraw TGrfOptModel::SetFillMono(int s, int pattern)
{
    return Byte(SeriesAt(graphicsblock::kFillMono, s), std::clamp(pattern, 0, 7), kRight);
}

int TGrfOptModel::Layout(int n) const
{
    return block_[graphicsblock::kLayout + static_cast<std::size_t>(std::clamp(n, 1, 10) - 1)];
}

TGrfOptModel::TRedraw TGrfOptModel::SetLayout(int n, int value)
{
    // An out-of-range option number is ignored; the value is clamped to its item's range, so
    // option 7 with 5 stores 10.
    if (n < 1 || n > 10)
        return kNone;
    const TLayoutItem& item = LayoutItems()[static_cast<std::size_t>(n - 1)];
    // the samples do not show the column width, the overlap and the box width
    TRedraw redraw = n == 7 || n == 9 || n == 10 ? kNone : kBoth;
    TRedraw r = Byte(graphicsblock::kLayout + static_cast<std::size_t>(n - 1),
        std::clamp(value, item.minimum, item.maximum), redraw);
    return r;
}

int TGrfOptModel::TextSize(int k) const
{
    return block_[graphicsblock::kTextSizes + static_cast<std::size_t>(std::clamp(k, 0, 3))];
}

bool TGrfOptModel::Bold(int k) const
{
    return block_[graphicsblock::kBoldFlags + static_cast<std::size_t>(std::clamp(k, 0, 3))] != 0;
}

TGrfOptModel::TRedraw TGrfOptModel::SetTextStyles(
    const std::array<int, 4>& sizes, const std::array<bool, 4>& bold)
{
    TRedraw r = kNone;
    // All four sizes and flags are written without stopping early. Sizes are clamped to 6..15, and
    // any change reports kBoth.
    for (std::size_t k = 0; k < 4; ++k) {
        if (Byte(graphicsblock::kTextSizes + k, std::clamp(sizes[k], 6, 15), kBoth) != kNone)
            r = kBoth;
        if (Byte(graphicsblock::kBoldFlags + k, bold[k] ? 1 : 0, kBoth) != kNone)
            r = kBoth;
    }
    return r;
}

TGrfOptModel::TRedraw TGrfOptModel::SetFont(const TFontDesc& font)
{
    TFontDesc f = font;
    f.size = std::clamp(f.size, 6, 15);
    // The style is always forced to 0 and the pitch clamped to 0..2. An empty name, or one longer
    // than 255 characters, is rejected.
    f.style = 0;
    f.pitch = std::clamp(f.pitch, 0, 2);
    if (f.name.empty() || f.name.size() > 255)
        return kNone;
    TFontDesc old = Font();
    if (old.name == f.name && old.pitch == f.pitch && old.size == f.size && old.style == f.style)
        return kNone;
    WriteFont(block_.data() + graphicsblock::kFont, f);
    changed_ = true;
    return kBoth;
}

TGrfOptModel::TOutput TGrfOptModel::Output() const
{
    // The print dialog counts as on only when its byte is exactly 1, so the 2 written by Standard
    // reads as off.
    return { block_[graphicsblock::kPrintMono] != 0, block_[graphicsblock::kStoreMono] != 0,
        block_[graphicsblock::kStoreWidth], block_[graphicsblock::kOrientation],
        block_[graphicsblock::kPrintDialog] == 1 };
}

void TGrfOptModel::SetOutput(const TOutput& o)
{
    // Output settings do not affect the samples, so no repaint is asked for, but changed_ is still
    // set by Byte.
    Byte(graphicsblock::kPrintMono, o.printMono ? 1 : 0, kNone);
    Byte(graphicsblock::kStoreMono, o.storeMono ? 1 : 0, kNone);
    Byte(graphicsblock::kStoreWidth, std::clamp(o.storeWidth, 0, 2), kNone);
    Byte(graphicsblock::kOrientation, std::clamp(o.orientation, 0, 1), kNone);
    // The print dialog byte is written only when the dialog is offered.
    if (PrintDialogOffered())
        Byte(graphicsblock::kPrintDialog, o.printDialog ? 1 : 0, kNone);
}

TGrfOptModel::TRedraw TGrfOptModel::Standard()
{
    TGraphicsBlock d = DefaultGraphicsBlock();
    // When the print dialog is not offered, its byte is set to 2 in the defaults.
    if (!PrintDialogOffered())
        d[graphicsblock::kPrintDialog] = 2;
    if (d != block_)
        changed_ = true;
    block_ = d;
    // Always asks for a full repaint, even when the block was already the default.
    return kBoth;
}

TPic GraphicsSample(const TGraphicsBlock& block, bool monochrome)
{
    TPic pic;
    pic.style = block;
    pic.seriesMode = 2;
    pic.xMin = 0;
    pic.xMax = 7;
    pic.yMin = 0;
    pic.yMax = 8;
    pic.xAxis.intervals = 7;
    pic.yAxis.intervals = 4;
    pic.yAxis.autoLabel = 1;
    pic.xAxis.caption = "x-Werte";
    pic.yAxis.caption = "y-Werte";
    pic.title1 = "Überschrift";
    pic.legend = kLegendRight;
    pic.legendEntries = { "Reihe 1", "Reihe 2" };
    if (monochrome) {
        pic.footers[0] = { "Schwarz-weiß", "" };
        pic.footers[1] = { "z.B. Druckerausgabe", "" };
    } else {
        pic.footers[0] = { "Bildschirmausgabe", "" };
    }
    // Layout option 8 is read as a percentage, so 60 gives a bar width of 0.6.
    double width = LayoutOption(block, 8) / 100.0;
    for (int i = 1; i <= 6; ++i) {
        double x = i;
        // Heights follow a parabola peaking between bars 3 and 4. Bar 1 gets 6.5 - 3.125 = 3.375,
        // and bars 3 and 4 get 6.375.
        double h = 6.5 - (i - 3.5) * (i - 3.5) / 2;
        pic.bars.push_back({ x, width, 0, h, i });
        // a short line above the bar with the series' marker at its end
        TSeriesDesc line;
        line.style = 1;
        line.markEnd = true;
        // Each line spans from 0.45 left of its bar to 0.3 right of it, 0.7 above the bar top. For
        // bar 1 that is y = 4.075.
        line.x = { x - 0.45, x + 0.3 };
        line.y = { h + 0.7, h + 0.7 };
        pic.series.push_back(line);
    }
    return pic;
}

}
