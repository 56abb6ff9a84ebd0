/*
 * Checks the option models against the byte blocks they edit: TTxtOptModel over the text block and
 * TGrfOptModel over the graphics block. TColourChoice and TNumberChoice pick single values, and
 * TSysP loads and saves the settings file that holds the blocks. A model is built from a block and
 * changed through setters that limit or couple values, and the graphics setters report which
 * sample must be redrawn. Its Block is then read back to see what would be stored.
 * TScriptedDialogs captures messages, so a refused Accept is checked by its text, and the file
 * tests round-trip bytes through temporary directories.
 */
#include "app/colour_choice.h"
#include "app/colour_palettes.h"
#include "app/text_options.h"
#include "output/graphics_options.h"
#include "platform/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam {

using test::ReadBytes;
using test::TTempDir;
using test::WriteBytes;

TEST(TextOptions, SeparatorCheckAndWhatOkStores)
{
    // With csv copies on, '.', '"', ' ', '{' and the empty string are refused, while ';', '!' and
    // 'z' are stored as given. With csv off, any text is accepted and ',' is stored.
    struct TCase {
        bool csv;
        std::string separator;
        bool accepted;
        char stored;
    };
    const TCase cases[] = { { true, ".", false, 0 }, { true, "\"", false, 0 }, { true, "", false, 0 },
        { true, " ", false, 0 }, { true, "{", false, 0 }, { true, ";", true, ';' }, { true, "!", true, '!' },
        { true, "z", true, 'z' }, { false, ".", true, ',' }, { false, "", true, ',' } };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.separator + (k.csv ? " csv" : " txt"));
        // Created for each case, so each case sees only its own messages.
        TScriptedDialogs dlg;
        TTxtOptModel m(DefaultTextBlock(), false, 1);
        m.csvCopies = k.csv;
        m.separator = k.separator;
        EXPECT_EQ(m.Accept(), k.accepted);
        if (!k.accepted) {
            ASSERT_EQ(dlg.messages.size(), 1U);
            EXPECT_EQ(dlg.messages[0].text, "Unzulässiges Trennzeichen!");
            continue;
        }
        EXPECT_TRUE(dlg.messages.empty());
        EXPECT_EQ(m.Block()[textblock::kCsvSeparator], static_cast<std::uint8_t>(k.stored));
        EXPECT_EQ(m.Block()[textblock::kCsvCopies], k.csv ? 1 : 0);
    }
}

TEST(TextOptions, ModeFontButtonsSchemeAndStandard)
{
    TTextBlock b = DefaultTextBlock();
    b[textblock::kNoSingleCopies] = 1;
    // With the second argument true and the third -1, the model clears the no-single-copies byte
    // and hides the copies and separator controls, yet does not count as changed.
    TTxtOptModel cleared(b, true, -1);
    EXPECT_EQ(cleared.Block()[textblock::kNoSingleCopies], 0);
    EXPECT_FALSE(cleared.NoCopiesVisible());
    EXPECT_FALSE(cleared.SeparatorVisible());
    EXPECT_FALSE(cleared.Changed());

    struct TButtons {
        int a, b;
        bool screen, printer;
    };
    // The screen button shows unless the first byte is 1, and the printer button unless the second
    // is 1; for example, 2 and 1 give screen only.
    const TButtons buttons[] = { { 0, 0, true, true }, { 1, 1, false, false }, { 0, 1, true, false },
        { 2, 1, true, false }, { 1, 0, false, true }, { 1, 2, false, true } };
    for (const auto& k : buttons) {
        TTextBlock fb = DefaultTextBlock();
        fb[textblock::kFontButtons] = static_cast<std::uint8_t>(k.a);
        fb[textblock::kFontButtons + 1] = static_cast<std::uint8_t>(k.b);
        TTxtOptModel m(fb, false, 1);
        EXPECT_EQ(m.ScreenFontButton(), k.screen) << k.a << k.b;
        EXPECT_EQ(m.PrinterFontButton(), k.printer) << k.a << k.b;
    }

    TTxtOptModel m(DefaultTextBlock(), false, 1);
    EXPECT_EQ(m.Scheme(), 2);
    m.SetScheme(4);
    EXPECT_EQ(m.Scheme(), 4);
    EXPECT_EQ(m.Colour(4), 0x218F24U);
    // Changing a single colour leaves the preset, so the scheme reads 0.
    m.SetColour(4, 0x010203);
    EXPECT_EQ(m.Scheme(), 0);
    m.SetTableFont({ "Courier New", 2, 20, 1 });
    EXPECT_EQ(m.TableFont().size, 12); // the screen font stays readable in the tables
    m.separator = ";";
    ASSERT_TRUE(m.Accept());
    m.Standard();
    EXPECT_EQ(m.Scheme(), 2);
    EXPECT_EQ(m.TableFont().name, "Arial");
    EXPECT_EQ(m.separator, ";"); // the separator belongs to the presets
    EXPECT_TRUE(m.Changed());
    EXPECT_EQ(TTxtOptModel::Areas().size(), 14U);
    EXPECT_EQ(TTxtOptModel::Areas()[8].text, "E/A-Bereich / Schriftfarbe");
}

TEST(TextOptions, CommitStoresTheBlockAndSavesTheFileByteForByte)
{
    TTempDir dir;
    TSysP s;
    std::string file = dir.File("zam.sys");
    s.LoadSettings(file);
    TTxtOptModel m(s.GetTextBlock(), false, 1);
    m.SetScheme(1);
    m.bufferAutomatic = false;
    m.separator = ";";
    ASSERT_TRUE(m.Accept());
    ASSERT_TRUE(TTxtOptModel::Commit(s, m.Block()));
    // The file is read back, must have the fixed settings size and start with the mark byte, and
    // loading it again must give the same bytes.
    std::string bytes = ReadBytes(file);
    ASSERT_EQ(bytes.size(), kSettingsSize);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), kSettingsMark);
    EXPECT_EQ(bytes[4 + 526], 0);
    EXPECT_EQ(bytes[4 + 528], ';');
    EXPECT_EQ(WindowColours()[0], 0x79E3ECU); // "Gelb" reaches every window
    TSysP again;
    again.LoadSettings(file);
    auto b = again.Bytes();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()), b.size()), bytes);
    // Resets the block and copies its colours out again, so the shared window colours changed by
    // the commit do not carry into later tests.
    s.SetTextBlock(DefaultTextBlock());
    s.CopyColours();
}

TEST(GraphicsOptions, SchemeSeriesStylesAndRedraws)
{
    TGrfOptModel m(DefaultGraphicsBlock(), false);
    EXPECT_EQ(m.Scheme(), 2);
    // Each setter returns which sample needs redrawing: kLeft, kRight, kBoth or kNone.
    EXPECT_EQ(m.SetScheme(3), TGrfOptModel::kLeft);
    EXPECT_EQ(m.Colour(23), 0x0000C3U); // title background of "Rot"
    const TColour series[] = { 0x0000FF, 0xFF0000, 0xFF40FF, 0x00FF00, 0xFFFF00, 0x286CB0 };
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(m.Colour(i), series[i - 1]);
    m.SetColour(2, 0x123456);
    EXPECT_EQ(m.Scheme(), 0);

    // a screen line style other than the first also sets the black-and-white one
    EXPECT_EQ(m.SetLineScreen(3, 2), TGrfOptModel::kBoth);
    EXPECT_EQ(m.Block()[410], 2);
    EXPECT_EQ(m.Block()[416], 2);
    EXPECT_EQ(m.SetLineScreen(3, 1), TGrfOptModel::kLeft);
    EXPECT_EQ(m.Block()[416], 2);
    EXPECT_EQ(m.SetLineMono(3, 5), TGrfOptModel::kRight);
    EXPECT_EQ(m.Block()[410], 1);
    // A screen fill is likewise copied to the monochrome fill unless it is 0. Marker 11 is stored
    // as 10.
    EXPECT_EQ(m.SetFillScreen(1, 4), TGrfOptModel::kBoth);
    EXPECT_EQ(m.FillMono(1), 4);
    EXPECT_EQ(m.SetFillScreen(1, 0), TGrfOptModel::kLeft);
    EXPECT_EQ(m.FillMono(1), 4);
    EXPECT_EQ(m.SetMarker(6, 11), TGrfOptModel::kBoth);
    EXPECT_EQ(m.Marker(6), 10);

    struct TLayoutCase {
        int n, value, stored;
        TGrfOptModel::TRedraw redraw;
    };
    // Each row sets layout value n and expects the stored value and the redraw. For example, 95
    // for n 7 is stored as 90, 5 for n 8 as 20, and 9 for n 5 as 3.
    const TLayoutCase layout[] = { { 1, 0, 0, TGrfOptModel::kBoth }, { 7, 95, 90, TGrfOptModel::kNone },
        { 8, 5, 20, TGrfOptModel::kBoth }, { 9, 40, 40, TGrfOptModel::kNone },
        { 10, 0, 0, TGrfOptModel::kNone }, { 5, 9, 3, TGrfOptModel::kBoth } };
    for (const auto& k : layout) {
        EXPECT_EQ(m.SetLayout(k.n, k.value), k.redraw) << k.n;
        EXPECT_EQ(m.Layout(k.n), k.stored) << k.n;
    }
    // Layout number 11 redraws nothing.
    EXPECT_EQ(m.SetLayout(11, 1), TGrfOptModel::kNone);
    EXPECT_TRUE(m.Changed());
}

TEST(GraphicsOptions, TextStylesFontOutputAndStandard)
{
    TGraphicsBlock b = DefaultGraphicsBlock();
    b[graphicsblock::kPrintDialog] = 2;
    // With the second argument true and the print-dialog byte at 2, neither the output button nor
    // the print-dialog choice is offered.
    TGrfOptModel m(b, true);
    EXPECT_FALSE(m.OutputButton());
    EXPECT_FALSE(m.PrintDialogOffered());
    // Text sizes are pulled into range: 16 becomes 15 and 5 becomes 6.
    m.SetTextStyles({ 16, 5, 12, 15 }, { false, true, false, true });
    EXPECT_EQ(m.TextSize(0), 15);
    EXPECT_EQ(m.TextSize(1), 6);
    EXPECT_TRUE(m.Bold(1));
    // Font size 30 is cut to 15 and style 3 to 0. A font with an empty name causes no redraw.
    m.SetFont({ "Times New Roman", 1, 30, 3 });
    EXPECT_EQ(m.Font().name, "Times New Roman");
    EXPECT_EQ(m.Font().size, 15);
    EXPECT_EQ(m.Font().style, 0);
    EXPECT_EQ(m.SetFont({ "", 1, 10, 0 }), TGrfOptModel::kNone);
    m.SetOutput({ true, true, 5, 1, true });
    EXPECT_EQ(m.Block()[graphicsblock::kPrintMono], 1);
    EXPECT_EQ(m.Block()[graphicsblock::kStoreWidth], 2);
    EXPECT_EQ(m.Block()[graphicsblock::kOrientation], 1);
    EXPECT_EQ(m.Block()[graphicsblock::kPrintDialog], 2); // not offered, not stored
    // Standard brings back the defaults except the print-dialog byte, so the block equals the
    // defaults with that one byte left at 2.
    m.Standard();
    EXPECT_EQ(m.Block()[graphicsblock::kPrintDialog], 2);
    TGraphicsBlock expected = DefaultGraphicsBlock();
    expected[graphicsblock::kPrintDialog] = 2;
    EXPECT_EQ(m.Block(), expected);

    // When the choice is offered, the print dialog is stored as 1.
    TGrfOptModel offered(DefaultGraphicsBlock(), false);
    offered.SetOutput({ false, false, 0, 0, true });
    EXPECT_EQ(offered.Block()[graphicsblock::kPrintDialog], 1);
    TGrfOptModel untouched(DefaultGraphicsBlock(), false);
    EXPECT_FALSE(untouched.Changed());
    untouched.SetScheme(2);
    untouched.SetLineScreen(1, 1);
    EXPECT_FALSE(untouched.Changed()); // choosing what is there changes nothing
}

TEST(GraphicsOptions, SamplePicturesShowEverySeries)
{
    TGraphicsBlock b = DefaultGraphicsBlock();
    // The second argument picks the black-and-white sample, which has its own footers. Both
    // samples carry six bars.
    TPic screen = GraphicsSample(b, false);
    TPic paper = GraphicsSample(b, true);
    EXPECT_EQ(screen.title1, "Überschrift");
    EXPECT_EQ(screen.xAxis.caption, "x-Werte");
    EXPECT_EQ(screen.legendEntries, (std::vector<std::string> { "Reihe 1", "Reihe 2" }));
    EXPECT_EQ(screen.footers[0].first, "Bildschirmausgabe");
    EXPECT_EQ(paper.footers[0].first, "Schwarz-weiß");
    EXPECT_EQ(paper.footers[1].first, "z.B. Druckerausgabe");
    ASSERT_EQ(screen.bars.size(), 6U);
    // The first bar's top is 6.5 minus half of 2.5 squared: 6.5 - 3.125 = 3.375.
    EXPECT_DOUBLE_EQ(screen.bars[0].top, 6.5 - 2.5 * 2.5 / 2);
    EXPECT_DOUBLE_EQ(screen.bars[0].width, 0.7);
    EXPECT_EQ(screen.series.size(), 6U);
}

TEST(ColourChoice, FieldsMixerAndResult)
{
    // A colour found in the field table selects its field, 18 here. Picking field 7 changes the
    // current colour, but with false, Changed reports nothing and Result gives back the starting
    // colour.
    TColourChoice known(0x2020CF);
    EXPECT_EQ(known.Selected(), 18);
    EXPECT_EQ(known.Caption(), "Farbauswahl");
    known.SelectField(7);
    EXPECT_EQ(known.Current(), 0x808080U);
    EXPECT_TRUE(known.Changed(true));
    EXPECT_FALSE(known.Changed(false));
    EXPECT_EQ(known.Result(false), 0x2020CFU);

    // A colour outside the fields selects none (-1). Red reads the low byte and Blue the high
    // byte.
    TColourChoice mixed(0x123456, "Reihe 2 - Farbe");
    EXPECT_EQ(mixed.Selected(), -1);
    EXPECT_EQ(mixed.Red(), 0x56);
    EXPECT_EQ(mixed.Blue(), 0x12);
    mixed.SelectField(0);
    // Mixer values are limited to 0..255, so 300, 16 and -5 give 0x0010FF, and mixing leaves no
    // field selected.
    mixed.SetMixer(300, 16, -5);
    EXPECT_EQ(mixed.Selected(), -1);
    EXPECT_EQ(mixed.Current(), 0x0010FFU);
    TColourChoice high(0xFF123456); // above 0xFFFFFF: the colour bits only
    EXPECT_EQ(high.Current(), 0x123456U);

    // 95 starts the position at 90, and LargeStep is 8 here but at least 1 when the range is 0.
    // After Move(3), Result(true) gives 10, while Result(false) returns the starting 95.
    TNumberChoice n(95, 90, 10);
    EXPECT_EQ(n.position, 90);
    EXPECT_EQ(n.LargeStep(), 8);
    n.Move(3);
    EXPECT_EQ(n.Result(true), 10);
    EXPECT_EQ(n.Result(false), 95);
    EXPECT_EQ(TNumberChoice(0, 5, 0).LargeStep(), 1);
}

TEST(Settings, DamagedBytesFallBackAndTheFileIsReplacedWhole)
{
    TTempDir dir;
    std::string file = dir.File("zam.sys");
    // Three damaged graphics bytes (markers, text size and a colour above 0xFFFFFF) make the whole
    // graphics block fall back to the defaults on load. Saving again writes a file of full size.
    TSysP s;
    s.LoadSettings(file);
    ASSERT_TRUE(s.SaveSettings());
    std::string bytes = ReadBytes(file);
    bytes[kGraphicsBlockOffset + graphicsblock::kMarkers] = 77;
    bytes[kGraphicsBlockOffset + graphicsblock::kTextSizes] = static_cast<char>(200);
    bytes[kGraphicsBlockOffset + graphicsblock::kColours + 3] = 0x7F; // above 0xFFFFFF
    WriteBytes(file, bytes);
    TSysP damaged;
    damaged.LoadSettings(file);
    EXPECT_EQ(damaged.GetGraphicsBlock(), DefaultGraphicsBlock());
    ASSERT_TRUE(damaged.SaveSettings());
    EXPECT_EQ(ReadBytes(file).size(), kSettingsSize);
}

}
