/*
 * Model behind the text options dialog, working on its own copy of a text block. The dialog edits
 * the public controls and calls the setters. Accept validates the controls and writes them back
 * into the copy, raising the change flag whenever a byte differs. Commit then installs a block in
 * the settings, rebuilds the fonts, saves and copies the colours.
 */
#include "app/text_options.h"

#include "platform/user_dialogs.h"

#include <algorithm>

namespace zam {

const std::vector<TTxtOptModel::TArea>& TTxtOptModel::Areas()
{
    // Each area pairs a shown number with its index in the window colours. There is no entry for
    // number 10 (index 9), so that colour is not offered here.
    static const std::vector<TArea> areas = {
        { 1, "Schalterpanel / Farbe", 0 },
        { 2, "Desktop / Farbe", 1 },
        { 3, "Hinweis-Panel / Farbe", 2 },
        { 4, "Hinweis-Panel / Schriftfarbe", 3 },
        { 5, "Titel-Panel / Farbe", 4 },
        { 6, "Titel-Panel / Schriftfarbe", 5 },
        { 7, "Ausgabe fixed / Farbe", 6 },
        { 8, "E/A-Bereich / Farbe", 7 },
        { 9, "E/A-Bereich / Schriftfarbe", 8 },
        { 11, "Statusanzeige / Farbe", 10 },
        { 12, "Statusanzeige / Schriftfarbe", 11 },
        { 13, "markiertes Editfeld / Farbe", 12 },
        { 14, "Tabulatoren / Farbe", 13 },
        { 15, "Tabulatoren / Schriftfarbe", 14 },
    };
    return areas;
}

const std::vector<std::string>& TTxtOptModel::SchemeNames()
{
    static const std::vector<std::string> names = { "Gelb", "Blau", "Rot", "Grün" };
    return names;
}

// Accepts printable ASCII from '!' to 'z' except the double quote and the full stop: ';' passes,
// while a space or '|' fails.
bool ValidCsvSeparator(char c) { return c >= '!' && c <= 'z' && c != '"' && c != '.'; }

TTxtOptModel::TTxtOptModel(const TTextBlock& block, bool hideSeparator, int copyMode)
    : block_(block)
    , hideSeparator_(hideSeparator)
    , copyMode_(copyMode)
{
    // A negative copy mode clears the single-copies flag and is then treated as mode 0.
    if (copyMode_ < 0) {
        block_[textblock::kNoSingleCopies] = 0;
        copyMode_ = 0;
    }
    ReadControls();
}

void TTxtOptModel::ReadControls()
{
    bufferAutomatic = block_[textblock::kBufferAutomatic] != 0;
    csvCopies = block_[textblock::kCsvCopies] != 0;
    separator = std::string(1, static_cast<char>(block_[textblock::kCsvSeparator]));
    askCopyFile = block_[textblock::kAskCopyFile] != 0;
    freeCopyName = block_[textblock::kFreeCopyName] != 0;
    noSingleCopies = block_[textblock::kNoSingleCopies] != 0;
}

bool TTxtOptModel::ScreenFontButton() const
{
    int a = block_[textblock::kFontButtons], b = block_[textblock::kFontButtons + 1];
    // With bytes a, b: 0,0 gives both buttons, 0,1 only this one, 1,0 only the printer one and 1,1
    // neither. The printer check reduces to b != 1.
    return (a == 0 && b == 0) || (b == 1 && a != 1);
}

bool TTxtOptModel::PrinterFontButton() const
{
    int a = block_[textblock::kFontButtons], b = block_[textblock::kFontButtons + 1];
    return (a == 0 && b == 0) || (!(a == 1 && b == 1) && b != 1);
}

TColour TTxtOptModel::Colour(int index) const
{
    // An index outside the window colours gives 0.
    if (index < 0 || index >= kWindowColours)
        return 0;
    // Colours sit 4 bytes apart from offset 548, so index 3 is read at 560.
    return ReadColour(block_.data() + textblock::kColours + static_cast<std::size_t>(index) * 4);
}

void TTxtOptModel::SetColour(int index, TColour colour)
{
    // Only the low 24 bits are kept. Setting the colour already stored does not mark a change.
    if (index < 0 || index >= kWindowColours || Colour(index) == (colour & 0xFFFFFF))
        return;
    WriteColour(block_.data() + textblock::kColours + static_cast<std::size_t>(index) * 4, colour & 0xFFFFFF);
    changed_ = true;
}

int TTxtOptModel::Scheme() const
{
    // Returns the first palette whose every colour matches, or 0 for a custom mix.
    for (int p = 1; p <= kPaletteCount; ++p) {
        const auto& colours = WindowPalette(p);
        bool all = true;
        for (int i = 0; i < kWindowColours && all; ++i)
            all = Colour(i) == colours[static_cast<std::size_t>(i)];
        if (all)
            return p;
    }
    return 0;
}

void TTxtOptModel::SetScheme(int palette)
{
    // Palette numbers outside 1..kPaletteCount are ignored.
    if (palette < 1 || palette > kPaletteCount)
        return;
    SetPalette(block_, palette);
    changed_ = true;
}

void TTxtOptModel::SetTableFont(TFontDesc font)
{
    // The size is clamped to 4..kMaxTableFontSize before it is stored.
    font.size = std::clamp(font.size, 4, kMaxTableFontSize);
    WriteFont(block_.data() + textblock::kTableFont, font);
    changed_ = true;
}

void TTxtOptModel::SetPrinterFont(const TFontDesc& font)
{
    WriteFont(block_.data() + textblock::kPrinterFont, font);
    changed_ = true;
}

void TTxtOptModel::Standard()
{
    TTextBlock d = DefaultTextBlock();
    // the separator comes from the presets, not from the defaults
    d[textblock::kCsvSeparator] = block_[textblock::kCsvSeparator];
    block_ = d;
    // The controls are reread, so the dialog shows the defaults.
    ReadControls();
    changed_ = true;
}

bool TTxtOptModel::Accept()
{
    char sep = separator.empty() ? '\0' : separator[0];
    // The separator is only enforced when CSV copies are on. Otherwise an invalid one is stored as
    // ',' without an error.
    if (csvCopies && !ValidCsvSeparator(sep)) {
        ShowError("Unzulässiges Trennzeichen!");
        return false;
    }
    // Each flag is stored as exactly 0 or 1; a stored byte such as 2 is rewritten as 1 and counts
    // as a change.
    auto byte = [&](std::size_t at, bool v) {
        if (block_[at] != (v ? 1 : 0))
            changed_ = true;
        block_[at] = v ? 1 : 0;
    };
    byte(textblock::kBufferAutomatic, bufferAutomatic);
    byte(textblock::kCsvCopies, csvCopies);
    byte(textblock::kAskCopyFile, askCopyFile);
    byte(textblock::kFreeCopyName, freeCopyName);
    byte(textblock::kNoSingleCopies, noSingleCopies);
    auto stored = static_cast<std::uint8_t>(ValidCsvSeparator(sep) ? sep : ',');
    if (block_[textblock::kCsvSeparator] != stored)
        changed_ = true;
    block_[textblock::kCsvSeparator] = stored;
    return true;
}

bool TTxtOptModel::Commit(TSysP& settings, const TTextBlock& block)
{
    // Fonts are rebuilt from the new block before saving, and colours are copied whatever the save
    // returns. The result is only whether saving succeeded.
    settings.SetTextBlock(block);
    settings.ApplyFonts();
    bool saved = settings.SaveSettings();
    settings.CopyColours();
    return saved;
}

}
