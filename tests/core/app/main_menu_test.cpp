/*
 * Checks the main menu tree, the rights filter over its items and the tool-button panel computed
 * for a result. FindMenuItem and FindMenuItemByTag look items up by name or by tag, and
 * MenuItemAllowed decides for a rights level. ShowButtonsLayout takes the buttons a result offers,
 * its result code, a flag and a number. It returns the ordered buttons with their x positions, the
 * menu items to show, the panel width, the correction kind and which actions are enabled. Names
 * and Shows reduce a layout to what the tests compare.
 */
#include "app/main_menu.h"
#include "app/user_rights.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zam {

namespace {
    // Button names in panel order, so a whole layout can be compared with one vector.
    std::vector<std::string> Names(const TToolLayout& t)
    {
        std::vector<std::string> n;
        for (const auto& b : t.buttons)
            n.push_back(b.name);
        return n;
    }
    // True when the layout lists the named menu item among those it shows.
    bool Shows(const TToolLayout& t, const char* item)
    {
        return std::find(t.menuItems.begin(), t.menuItems.end(), item) != t.menuItems.end();
    }
}

TEST(MainMenu, TreeWithCaptionsTagsAndHints)
{
    ASSERT_EQ(MainMenu().size(), 8U);
    EXPECT_EQ(MainMenu()[0].caption, "&Datei");
    const TMenuItem* k = FindMenuItem("MKFunkt");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->tag, 210);
    EXPECT_EQ(k->hint, " Auswertungen Kalibrierfunktionen");
    EXPECT_EQ(FindMenuItem("MACorr")->tag, 211);
    EXPECT_EQ(FindMenuItem("MHInfo")->tag, 940);
    EXPECT_EQ(FindMenuItem("MIRngKX")->tag, 1950);
    EXPECT_EQ(FindMenuItem("MRkRep")->caption, "Übersichts-&Report Kontrollkarten");
    EXPECT_EQ(FindMenuItem("nothing"), nullptr);
    // A hint splits at '|'. The part before it is the popup text, and a hint ending in '|' leaves
    // the status line empty. A hint without '|' goes to the status line whole.
    EXPECT_EQ(HintPopup("Drucken|"), "Drucken");
    EXPECT_EQ(HintStatus("Drucken|"), "");
    EXPECT_EQ(HintStatus(" Programm beenden"), " Programm beenden");
    EXPECT_EQ(HintStatus("Basisdaten anlegen, ändern, löschen|"), "");
}

TEST(MainMenu, RightsAndExportCaptions)
{
    // A lower number means more rights here: level 0 may manage base data and level 1 may not, and
    // level 2 loses items that level 1 keeps.
    EXPECT_TRUE(MenuItemAllowed("MMngBasData", 0));
    EXPECT_FALSE(MenuItemAllowed("MMngBasData", 1));
    EXPECT_TRUE(MenuItemAllowed("MDKorrPa", 1)); // for the rule pack
    EXPECT_FALSE(MenuItemAllowed("MDKorrPa", 2));
    EXPECT_TRUE(MenuItemAllowed("MTxtOpt", 1));
    EXPECT_FALSE(MenuItemAllowed("MIMWK", 2));
    EXPECT_TRUE(MenuItemAllowed("MKFunkt", 2));
    // the read-only role: nothing that writes a data file, everything that shows
    EXPECT_FALSE(MenuItemAllowed("MDMWK", kRightsReadOnly)); // values of a mean chart
    EXPECT_TRUE(MenuItemAllowed("MDMWK", kRightsAppend));
    EXPECT_FALSE(MenuItemAllowed("MMngBasData", kRightsReadOnly));
    // a submenu of entries only goes with them
    const TMenuItem* file = FindMenuItem("MFile");
    ASSERT_NE(file, nullptr);
    // Counts the File submenus that have entries of their own. Each must follow its entries:
    // refused to the read-only role and allowed with all rights. At least two must exist, so the
    // loop really checks something.
    int submenus = 0;
    for (const TMenuItem& sub : file->items)
        if (!sub.items.empty()) {
            ++submenus;
            EXPECT_FALSE(MenuItemAllowed(sub.name, kRightsReadOnly)) << sub.name;
            EXPECT_TRUE(MenuItemAllowed(sub.name, kRightsAll)) << sub.name;
        }
    EXPECT_GE(submenus, 2);
    // Items that change data, found by tag or name, are refused to the read-only role. ASSERT
    // stops the test if a lookup fails rather than dereferencing null.
    for (const TMenuItem* item :
        { FindMenuItemByTag(110), FindMenuItem("MACHL"), FindMenuItem("MAVlE"), FindMenuItem("MACorr") }) {
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(MenuItemAllowed(item->name, kRightsReadOnly)) << item->name;
    }
    // Items that only show results stay open to the read-only role.
    for (const TMenuItem* item : { FindMenuItemByTag(210), FindMenuItemByTag(1710), FindMenuItem("MACHP") }) {
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(MenuItemAllowed(item->name, kRightsReadOnly)) << item->name;
    }
    // 0, 1 and 2 pick the wording for clipboard or file, clipboard only, and file only.
    EXPECT_EQ(ExportCaptions(0).menuCaption, "Gesamte&xport nach Zwischenablage oder Datei");
    EXPECT_EQ(ExportCaptions(1).buttonHint, "Alle Ausgabeseiten nach Zwischenablage exportieren|");
    EXPECT_EQ(ExportCaptions(2).menuHint, "Alle Ausgabeseiten nach Datei exportieren");
}

TEST(ToolButtons, LayoutRulesOfTheResultButtons)
{
    using enum TResultButton;
    // A result that offers only the graph button. With 34 per button plus 16, the five buttons
    // give a panel of 34 * 5 + 16 = 186.
    const TResultButtons graph { Graph };
    TToolLayout one = ShowButtonsLayout(graph, 210, true, 30);
    EXPECT_EQ(Names(one), (std::vector<std::string> { "PltBtn", "PrBtn", "FFBtn", "SavBtn", "XPGesBtn" }));
    // The graph button sits one button width, 34, left of the print button.
    EXPECT_EQ(one.buttons[0].x + 34, one.buttons[1].x); // directly left of PrBtn
    EXPECT_TRUE(Shows(one, "MGraf"));
    EXPECT_EQ(one.panelWidth, 34 * 5 + 16);
    EXPECT_EQ(one.correction, std::nullopt);

    TToolLayout corr = ShowButtonsLayout({ Graph, Correction }, 210, true, 30);
    EXPECT_EQ(Names(corr),
        (std::vector<std::string> { "CorrBtn", "PltBtn", "PrBtn", "FFBtn", "SavBtn", "XPGesBtn" }));
    // Offering a correction puts CorrBtn first, makes the layout report a procedure correction,
    // and shows MACorr and N14 in the menu.
    EXPECT_EQ(corr.correction, TCorrection::Procedure);
    EXPECT_TRUE(Shows(corr, "MACorr"));
    EXPECT_TRUE(Shows(corr, "N14"));

    // The three period buttons come before the print button, in the order shown.
    TToolLayout periods = ShowButtonsLayout({ ChoosePeriod, PreviousPeriod, NextPeriod }, 1710, true, 30);
    EXPECT_EQ(Names(periods),
        (std::vector<std::string> {
            "PerZBtn", "PerVBtn", "ChPBtn", "PrBtn", "FFBtn", "SavBtn", "XPGesBtn" }));

    // a chart period: the chart's correction, and one free place on the
    // panel for the graph button its graphic does not offer
    TResultButtons chart { Graph, Correction, ChartStatus, ChoosePeriod, PreviousPeriod, NextPeriod };
    // With the graph not on the graphic, the panel keeps one free place. Ten buttons plus that
    // place make 11 widths, 34 * 11 + 16 = 390, and the first button starts at 34 + 2 = 36.
    chart.correction = TCorrection::Chart;
    chart.graphOnGraphic = false;
    TToolLayout period = ShowButtonsLayout(chart, 1710, true, 30);
    EXPECT_EQ(Names(period),
        (std::vector<std::string> { "PerZBtn", "PerVBtn", "ChPBtn", "ChStatBtn", "CorrBtn", "PltBtn", "PrBtn",
            "FFBtn", "SavBtn", "XPGesBtn" }));
    EXPECT_EQ(period.correction, TCorrection::Chart);
    EXPECT_EQ(period.panelWidth, 34 * (7 + 4) + 16);
    EXPECT_EQ(period.buttons[0].x, 34 + 2);

    // every result can be printed and copied, a calibration too
    for (int code : { 150, 210, 215, 310, 999 }) {
        EXPECT_TRUE(ShowButtonsLayout(graph, code, true, 30).printEnabled) << code;
        EXPECT_TRUE(ShowButtonsLayout(graph, code, true, 30).saveEnabled) << code;
    }
    EXPECT_TRUE(ShowButtonsLayout(graph, 220, true, 30).printEnabled);
    // the graphic on display is saved as a picture
    EXPECT_TRUE(ShowButtonsLayout(graph, 220, false, 30).saveEnabled);
    EXPECT_FALSE(ShowButtonsLayout(graph, 220, false, 30).exportEnabled);
    // Result 1760 with no buttons hides export and ends the panel with the day-sorting button,
    // whose menu item MSortDays is shown.
    TToolLayout report = ShowButtonsLayout({}, 1760, true, 30);
    EXPECT_FALSE(report.exportShown);
    EXPECT_EQ(Names(report).back(), "SortDaysBtn");
    EXPECT_TRUE(Shows(report, "MSortDays"));
}

}
