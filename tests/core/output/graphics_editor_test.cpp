/*
 * Checks TEdiGrafModel, the dialog model that edits a TPic chart taken by reference, with an
 * optional TLayoutMemory. The model derives its pages from the picture and exposes string entry
 * fields per page: titles, axis, legend and special. ChangePage checks the fields of the page
 * being left and moves them into Edited(), or refuses with a message; Accept does the same and
 * then writes the result into the picture, reporting whether anything changed. Invalid axis
 * entries fall back to the old values silently, while bad special values or a bad frame box stop
 * the change. The layout memory holds a layout without series values and serves only compatible
 * pictures.
 */
#include "output/graphics_editor.h"
#include "platform/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace zam {

namespace {
    // A picture with x from 0 to 20, y from 1 to 3, four intervals per axis, one title, a legend
    // below with two entries and one series; each test edits its own copy.
    TPic Chart()
    {
        TPic pic;
        pic.style = DefaultGraphicsBlock();
        pic.xMin = 0;
        pic.xMax = 20;
        pic.yMin = 1;
        pic.yMax = 3;
        pic.xAxis.intervals = 4;
        pic.yAxis.intervals = 4;
        pic.yAxis.decimals = 1;
        pic.title1 = "Mittelwertkarte";
        pic.legend = kLegendBelow;
        pic.legendEntries = { "Messwert", "Mittelwert" };
        // A negative left edge marks the automatic frame box; the special page shows its
        // magnitude.
        pic.frame = { -12, 20, 95, 88 };
        pic.series.push_back({ 1, 1, 0, { 1, 2 }, { 2, 2.5 } });
        return pic;
    }

    // Index of a page in Pages(), the form ChangePage takes, or -1 when the model does not offer
    // that page.
    int PageOf(const TEdiGrafModel& m, TEdiPage page)
    {
        for (std::size_t i = 0; i < m.Pages().size(); ++i)
            if (m.Pages()[i] == page)
                return static_cast<int>(i);
        return -1;
    }
}

TEST(GraphicsEditor, PagesFollowAxesAndLegend)
{
    TPic pic = Chart();
    TEdiGrafModel all(pic, nullptr);
    EXPECT_EQ(all.Pages(),
        (std::vector<TEdiPage> {
            TEdiPage::Titles, TEdiPage::XAxis, TEdiPage::YAxis, TEdiPage::Legend, TEdiPage::Special }));
    // Without a layout memory, no memory choice is offered.
    EXPECT_FALSE(all.MemoryOffered());
    // With these label offsets and no legend, the axis and legend pages drop out; titles and
    // special stay.
    pic.xAxis.labelOffset = 3;
    pic.yAxis.labelOffset = 99;
    pic.legend = 0;
    pic.legendEntries.clear();
    TEdiGrafModel few(pic, nullptr);
    EXPECT_EQ(few.Pages(), (std::vector<TEdiPage> { TEdiPage::Titles, TEdiPage::Special }));
    EXPECT_EQ(TEdiGrafModel::LegendPlacements()[1], "außen, rechts daneben");
}

TEST(GraphicsEditor, OkWithoutChangeLeavesThePictureAndTitlesReachIt)
{
    TScriptedDialogs dlg;
    TPic pic = Chart();
    TEdiGrafModel m(pic, nullptr);
    bool changed = true;
    // Accept with nothing edited leaves changed false.
    ASSERT_TRUE(m.Accept(changed));
    EXPECT_FALSE(changed);

    TEdiGrafModel t(pic, nullptr);
    EXPECT_EQ(t.titles.line1, "Mittelwertkarte");
    t.titles.line2 = std::string(1000, 'x');
    t.titles.footLeft = "links 1   \r\n\r\nlinks 3\r\n4\r\n5\r\n6\r\n7";
    t.titles.footRight = std::string(100, 'r');
    ASSERT_TRUE(t.Accept(changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(pic.title2.size(), 80U);
    EXPECT_EQ(pic.footers[0].first, "links 1");
    EXPECT_EQ(pic.footers[1].first, "");
    EXPECT_EQ(pic.footers[2].first, "links 3");
    EXPECT_EQ(pic.footers[5].first, "6"); // the seventh line is dropped
    EXPECT_EQ(pic.footers[0].second.size(), 60U);
    EXPECT_EQ(pic.series.size(), 1U); // the values stay
}

TEST(GraphicsEditor, AxisEntriesTheirRangesAndFallbacks)
{
    TScriptedDialogs dlg;
    struct TCase {
        std::string offset;
        int oldCode, code;
    };
    // Entry, old code, resulting code: 2 with old code 1 gives 7, an entry that is no whole number
    // gives the old code's remainder mod 3 (abc with 5 gives 2), 10 gives 30 and 45 gives 90,
    // which AxisOffsetText shows as 30.
    const TCase offsets[] = { { "1", 0, 0 }, { "45", 0, 90 }, { "2", 1, 7 }, { "2,5", 2, 2 }, { "abc", 5, 2 },
        { "10", 0, 30 } };
    for (const auto& k : offsets)
        EXPECT_EQ(AxisOffsetCode(k.offset, k.oldCode), k.code) << k.offset;
    EXPECT_EQ(AxisOffsetText(2), "0");
    EXPECT_EQ(AxisOffsetText(90), "30");
    EXPECT_EQ(AxisOffsetText(4), "2");

    TPic pic = Chart();
    TEdiGrafModel m(pic, nullptr);
    ASSERT_TRUE(m.ChangePage(PageOf(m, TEdiPage::YAxis)));
    EXPECT_EQ(m.axis.from, "1");
    EXPECT_EQ(m.axis.to, "3");
    // Entries leaving the y page: from and to in the wrong order are swapped, zero intervals and
    // 12 decimals are refused and keep the old values, the step goes into autoLabel, and the
    // caption is trimmed and cut to 40 characters.
    m.axis.from = "10";
    m.axis.to = "2";
    m.axis.intervals = "0";
    m.axis.decimals = "12";
    m.axis.step = "3";
    m.axis.caption = std::string(50, 'c') + "   ";
    m.axis.captionPosition = 1;
    // Page 0 is Titles; leaving the axis page applies its entries to Edited().
    ASSERT_TRUE(m.ChangePage(0));
    EXPECT_EQ(m.Edited().yMin, 2);
    EXPECT_EQ(m.Edited().yMax, 10);
    EXPECT_EQ(m.Edited().yAxis.intervals, 4); // zero intervals: the old count stays
    EXPECT_EQ(m.Edited().yAxis.decimals, 1);
    EXPECT_EQ(m.Edited().yAxis.autoLabel, 3);
    EXPECT_EQ(m.Edited().yAxis.caption.size(), 40U);
    EXPECT_EQ(m.Edited().yAxis.captionPosition, 1);

    ASSERT_TRUE(m.ChangePage(PageOf(m, TEdiPage::XAxis)));
    m.axis.from = "5";
    m.axis.to = "5"; // no range left: the old one stays
    ASSERT_TRUE(m.ChangePage(0));
    EXPECT_EQ(m.Edited().xMin, 0);
    EXPECT_EQ(m.Edited().xMax, 20);
    EXPECT_TRUE(dlg.messages.empty()); // invalid axis entries keep the old values silently

    // a label range is offered only where there is one; emptied, there is none
    TPic ranged = Chart();
    ranged.xAxis.labelMin = 1;
    ranged.xAxis.labelMax = 19;
    TEdiGrafModel r(ranged, nullptr);
    ASSERT_TRUE(r.ChangePage(PageOf(r, TEdiPage::XAxis)));
    ASSERT_TRUE(r.axis.labelRangeShown);
    EXPECT_EQ(r.axis.labelTo, "19");
    // An empty from gives label minimum 0, while an unreadable to keeps 19.
    r.axis.labelFrom = "";
    r.axis.labelTo = "abc";
    ASSERT_TRUE(r.ChangePage(0));
    EXPECT_EQ(r.Edited().xAxis.labelMin, 0);
    EXPECT_EQ(r.Edited().xAxis.labelMax, 19);
    ASSERT_TRUE(r.ChangePage(PageOf(r, TEdiPage::XAxis)));
    // A blank to clears the range, stored as a maximum below the minimum.
    r.axis.labelTo = " ";
    ASSERT_TRUE(r.ChangePage(0));
    EXPECT_LT(r.Edited().xAxis.labelMax, r.Edited().xAxis.labelMin);
    // The plain chart has no label range, so none is shown.
    TEdiGrafModel none(pic, nullptr);
    ASSERT_TRUE(none.ChangePage(PageOf(none, TEdiPage::XAxis)));
    EXPECT_FALSE(none.axis.labelRangeShown);

    // offset code 2 mod 3: neither bound may be edited
    TPic fixed = Chart();
    fixed.xAxis.labelOffset = 2;
    TEdiGrafModel f(fixed, nullptr);
    // With this code boundsEditable is 2 and the from and to entries are ignored.
    ASSERT_TRUE(f.ChangePage(PageOf(f, TEdiPage::XAxis)));
    EXPECT_EQ(f.axis.boundsEditable, 2);
    f.axis.from = "-5";
    f.axis.to = "50";
    ASSERT_TRUE(f.ChangePage(0));
    EXPECT_EQ(f.Edited().xMin, 0);
    EXPECT_EQ(f.Edited().xMax, 20);
}

TEST(GraphicsEditor, SpecialValuesAndIndividualTicks)
{
    TScriptedDialogs dlg;
    TPic pic = Chart();
    pic.yAxis.specialValues = true;
    pic.yAxis.ticks = { { 2.5, true, true, false, 0, "OWG" } };
    TEdiGrafModel m(pic, nullptr);
    ASSERT_TRUE(m.ChangePage(PageOf(m, TEdiPage::YAxis)));
    EXPECT_TRUE(m.axis.specialsOffered);
    // 2,8 with a decimal comma is accepted; OWG in the third row is no number, so leaving the page
    // fails, the message names row 3 and the y axis page stays current.
    m.axis.specials[0] = "2,8";
    m.axis.specials[2] = "OWG";
    EXPECT_FALSE(m.ChangePage(0));
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text, "Nichtnumerischer Eintrag in Zeile 3");
    EXPECT_EQ(m.Page(), TEdiPage::YAxis);
    // With the third row numeric the page yields two ticks: the first moved to 2.8 and a new one
    // with its entry as text and no grid line.
    m.axis.specials[2] = "1.5";
    ASSERT_TRUE(m.ChangePage(0));
    ASSERT_EQ(m.Edited().yAxis.ticks.size(), 2U);
    EXPECT_DOUBLE_EQ(m.Edited().yAxis.ticks[0].value, 2.8);
    EXPECT_EQ(m.Edited().yAxis.ticks[1].text, "1.5");
    EXPECT_FALSE(m.Edited().yAxis.ticks[1].grid);

    TPic custom = Chart();
    custom.xAxis.autoLabel = 0;
    custom.xAxis.ticks = { { 0, true, true, false, 1, "Jan" }, { 10, true, true, false, 1, "Feb" },
        { 20, true, true, false, 1, "Mär" } };
    // An x axis with its own tick list offers each tick as a row of entries.
    TEdiGrafModel c(custom, nullptr);
    ASSERT_TRUE(c.ChangePage(PageOf(c, TEdiPage::XAxis)));
    ASSERT_EQ(c.axis.ticks.size(), 3U);
    // The second tick gets its mark off, its grid on and its text trimmed; an unreadable lines
    // entry on the third keeps the old 1.
    c.axis.ticks[1] = { "7", false, true, "  Februar  " };
    c.axis.ticks[2].lines = "xy";
    bool changed = false;
    ASSERT_TRUE(c.Accept(changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(custom.xAxis.ticks[1].lines, 3);
    EXPECT_FALSE(custom.xAxis.ticks[1].tick);
    EXPECT_TRUE(custom.xAxis.ticks[1].grid);
    EXPECT_EQ(custom.xAxis.ticks[1].text, "Februar");
    EXPECT_EQ(custom.xAxis.ticks[2].lines, 1);
    // The interval count now follows the three ticks: 2.
    EXPECT_EQ(custom.xAxis.intervals, 2);
}

// "Skalenverschiebung nach rechts" is offered for an x axis with its own tick
// list only, and is the axis's grid byte.
TEST(GraphicsEditor, ShiftToTheRightIsTheGridByteOfAnXAxisWithItsOwnTicks)
{
    TPic pic = Chart();
    pic.xAxis.autoLabel = 0;
    // The x grid byte is off, the y grid byte on, and the x ticks carry their own grid flags.
    pic.xAxis.grid = false;
    pic.xAxis.ticks = { { 0, true, true, true, 1, "Jan" }, { 10, true, true, true, 1, "Feb" } };
    pic.yAxis.autoLabel = 0;
    pic.yAxis.grid = true;
    pic.yAxis.ticks = { { 1, true, true, false, 1, "eins" } };
    TEdiGrafModel m(pic, nullptr);
    ASSERT_TRUE(m.ChangePage(PageOf(m, TEdiPage::YAxis)));
    EXPECT_FALSE(m.axis.shiftOffered);
    m.axis.shiftRight = false; // not offered: no effect on the y axis
    ASSERT_TRUE(m.ChangePage(PageOf(m, TEdiPage::XAxis)));
    EXPECT_TRUE(m.axis.shiftOffered);
    EXPECT_FALSE(m.axis.shiftRight);
    m.axis.shiftRight = true;
    bool changed = false;
    // Accept writes shiftRight into xAxis.grid and leaves the y axis as it was.
    ASSERT_TRUE(m.Accept(changed));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(pic.xAxis.grid);
    EXPECT_TRUE(pic.yAxis.grid);
    EXPECT_TRUE(pic.xAxis.ticks[1].grid); // the ticks keep their grid flags

    // Reopened, the set grid byte shows as shiftRight, and clearing it clears the byte.
    TEdiGrafModel again(pic, nullptr);
    ASSERT_TRUE(again.ChangePage(PageOf(again, TEdiPage::XAxis)));
    EXPECT_TRUE(again.axis.shiftRight);
    again.axis.shiftRight = false;
    ASSERT_TRUE(again.Accept(changed));
    EXPECT_TRUE(changed);
    EXPECT_FALSE(pic.xAxis.grid);

    // automatic labels: the byte is the grid check box, no shift offered
    TPic automatic = Chart();
    TEdiGrafModel a(automatic, nullptr);
    ASSERT_TRUE(a.ChangePage(PageOf(a, TEdiPage::XAxis)));
    EXPECT_FALSE(a.axis.shiftOffered);
    EXPECT_FALSE(a.axis.shiftRight);
}

TEST(GraphicsEditor, FrameBoxCheckAndLegend)
{
    TScriptedDialogs dlg;
    TPic pic = Chart();
    TEdiGrafModel m(pic, nullptr);
    ASSERT_TRUE(m.ChangePage(PageOf(m, TEdiPage::Special)));
    // The automatic box shows its edges, left as the magnitude of -12.
    EXPECT_TRUE(m.special.automatic);
    EXPECT_EQ(m.special.left, "12"); // the automatic box by its magnitude
    m.special.automatic = false;
    // This manual box fails the frame check, so Accept returns false and shows one message.
    m.special = { false, "10", "10", "12", "80" };
    bool changed = false;
    EXPECT_FALSE(m.Accept(changed));
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text, "Fehlerhafte Bildgrößenangabe");
    m.special = { false, "15", "15", "85", "85" }; // the default box passes its own check
    ASSERT_TRUE(m.Accept(changed));
    EXPECT_EQ(pic.frame, (TFrameBox { 15, 15, 85, 85 }));

    TEdiGrafModel back(pic, nullptr);
    ASSERT_TRUE(back.ChangePage(PageOf(back, TEdiPage::Special)));
    back.special = { true, "x", "", "", "" }; // automatic again with bad entries: the default box
    ASSERT_TRUE(back.Accept(changed));
    // Automatic is stored as the default box with a negative left edge.
    EXPECT_EQ(pic.frame, (TFrameBox { -15, 15, 85, 85 }));

    TEdiGrafModel l(pic, nullptr);
    ASSERT_TRUE(l.ChangePage(PageOf(l, TEdiPage::Legend)));
    // Legend below shows as placement 1; placement 2 stores kLegendRight, and the caption and each
    // entry are trimmed, entries cut to 20 characters.
    EXPECT_EQ(l.legend.placement, 1);
    l.legend.placement = 2;
    l.legend.caption = "Leittext   ";
    l.legend.entries = { std::string(30, 'e'), "Mittel  " };
    ASSERT_TRUE(l.Accept(changed));
    EXPECT_EQ(pic.legend, kLegendRight);
    EXPECT_EQ(pic.legendCaption, "Leittext");
    EXPECT_EQ(pic.legendEntries, (std::vector<std::string> { std::string(20, 'e'), "Mittel" }));
}

TEST(GraphicsEditor, LayoutMemoryAppliesOnlyToCompatiblePictures)
{
    TScriptedDialogs dlg;
    TLayoutMemory memory;
    TPic first = Chart();
    TEdiGrafModel m(first, &memory);
    // With a memory the choice is offered, but it is usable only once something is saved.
    EXPECT_TRUE(m.MemoryOffered());
    EXPECT_FALSE(m.MemoryUsable());
    m.titles.line1 = "Mein Titel";
    ASSERT_TRUE(m.ChangePage(PageOf(m, TEdiPage::YAxis)));
    m.axis.intervals = "8";
    // SaveLayout stores edits still pending: the title, the axis page's intervals and the marker
    // style entry.
    m.EditedStyle()[graphicsblock::kMarkers] = 3;
    ASSERT_TRUE(m.SaveLayout());
    EXPECT_TRUE(memory.filled);
    EXPECT_TRUE(memory.layout.series.empty()); // no values in the memory

    TPic next = Chart();
    next.title1 = "Andere Karte";
    next.series[0].y = { 5, 6 };
    TEdiGrafModel n(next, &memory);
    // The same kind of chart can use the memory; ShowFromMemory fills the entry fields from it and
    // ShowCurrentEntries shows the picture's again.
    ASSERT_TRUE(n.MemoryUsable());
    n.ShowFromMemory();
    EXPECT_EQ(n.titles.line1, "Mein Titel");
    n.ShowCurrentEntries();
    EXPECT_EQ(n.titles.line1, "Andere Karte");
    // TakeFromMemory(2) takes titles, axes and style while this picture's values stay.
    n.TakeFromMemory(2);
    bool changed = false;
    ASSERT_TRUE(n.Accept(changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(next.title1, "Mein Titel");
    EXPECT_EQ(next.yAxis.intervals, 8);
    EXPECT_EQ(next.style[graphicsblock::kMarkers], 3);
    EXPECT_EQ(next.series[0].y, (std::vector<double> { 5, 6 }));

    TPic styleOnly = Chart();
    TEdiGrafModel s(styleOnly, &memory);
    // TakeFromMemory(1) takes the style only; the title stays.
    s.TakeFromMemory(1);
    ASSERT_TRUE(s.Accept(changed));
    EXPECT_EQ(styleOnly.title1, "Mittelwertkarte");
    EXPECT_EQ(styleOnly.style[graphicsblock::kMarkers], 3);

    struct TCase {
        const char* what;
        void (*change)(TPic&);
    };
    // A picture that differs in diagram type, in own x or y ticks or in series mode cannot use the
    // memory, and taking from it changes nothing.
    const TCase incompatible[] = {
        { "diagram type", [](TPic& p) { p.diagramType = 5; } },
        { "x ticks", [](TPic& p) { p.xAxis.autoLabel = 0; } },
        { "y ticks", [](TPic& p) { p.yAxis.autoLabel = 0; } },
        { "series mode", [](TPic& p) { p.seriesMode = 2; } },
    };
    for (const auto& k : incompatible) {
        TPic other = Chart();
        k.change(other);
        TEdiGrafModel o(other, &memory);
        EXPECT_FALSE(o.MemoryUsable()) << k.what;
        o.TakeFromMemory(2);
        EXPECT_EQ(o.Edited().title1, "Mittelwertkarte") << k.what;
    }
}

}
