/*
 * Builds the main window's menu tree once, from fixed chart items plus items generated from each
 * procedure's facts, and answers questions about that tree. These are lookup by name or by command
 * tag, splitting hint texts, the export captions per target, which items a rights level may use,
 * and the tool button layout. MainMenu keeps the tree in a function-local static, so FindMenuItem,
 * FindMenuItemByTag and MenuItemAllowed all search the same built tree. ShowButtonsLayout combines
 * fixed button-to-menu-item tables with a result's button sets to place buttons from the print
 * button leftward. It also lists which menu items to enable and which to grey.
 */
#include "app/main_menu.h"

#include "app/command_code.h"

#include "app/procedure_facts.h"
#include "app/user_rights.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>

namespace zam {

namespace {
    using H = TMenuHandler;

    // Leaf items have no children; separators are built here too, with caption "-", tag 0 and the
    // Submenu handler.
    TMenuItem Item(const char* name, const char* caption, int tag, const char* hint, H handler)
    {
        return { name, caption, tag, hint, handler, {} };
    }

    // Submenus always take tag 0 and the Submenu handler; their children are moved in.
    TMenuItem Sub(const char* name, const char* caption, const char* hint, std::vector<TMenuItem> items)
    {
        return { name, caption, 0, hint, H::Submenu, std::move(items) };
    }

    void Append(std::vector<TMenuItem>& to, std::vector<TMenuItem> items)
    {
        // Moves rather than copies the items out of the by-value parameter into the end of `to`.
        to.insert(to.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    }

    // The items of one command of every procedure that has it, in the order
    // of the kinds; without a group every code, else only those of the group.
    std::vector<TMenuItem> ProcedureItems(int TProcedureFacts::*code, TMenuText TProcedureFacts::*text,
        TCommandGroup group = TCommandGroup::None)
    {
        // `code` and `text` are pointers to members, so one loop serves the new, continue and
        // evaluate commands of every procedure.
        std::vector<TMenuItem> items;
        for (const TProcedureFacts* f : ProcedureFacts()) {
            int c = f->*code;
            // A code of 0 means the procedure lacks that command; with a group given, codes of
            // other groups are skipped too, which splits the evaluate commands between two menus.
            if (c == 0 || (group != TCommandGroup::None && CommandGroup(c) != group))
                continue;
            const TMenuText& t = f->*text;
            // The command code becomes the item's tag, which DecideMenuCommand passes on as the
            // procedure code.
            items.push_back(Item(t.name, t.caption, c, t.hint, H::Procedure));
        }
        return items;
    }

    // File: New (the procedures' new entries, then the charts), the charts'
    // input and parameters, the procedures' continued entries, then base
    // data, user and end.
    TMenuItem FileMenu()
    {
        std::vector<TMenuItem> fresh = ProcedureItems(&TProcedureFacts::newCode, &TProcedureFacts::newItem);
        // The N15 separator divides the procedures' new entries from the chart creation items in
        // File > New.
        Append(fresh,
            { Item("N15", "-", 0, "", H::Submenu),
                Item("MIMWK", "&Mittelwertkarte", 1910, " Mittelwertkarte anlegen", H::Chart),
                Item("MIWfK", "Wieder&findungsratenkarte", 1920, " Wiederfindungsraten-Karte anlegen",
                    H::Chart),
                Item("MIBlwK", "Blin&dwertkarte", 1930, " Blindwertkarte anlegen", H::Chart),
                Item("MIRngK", "S&pannweitenkarte", 1940, " Spannweitenkarte anlegen", H::Chart),
                Item("MIRngKX", "&Erweiterte Spannweitenkarte", 1950, " Erweiterte Spannweitenkarte anlegen",
                    H::Chart) });
        std::vector<TMenuItem> file = { Sub("MNeu", "&Neu", " Neue Datei anlegen, Dateneingabe",
                                            std::move(fresh)),
            Sub("MDInp", "Eingabe &Kontrollkarten", " Fortschreibung Kontrollkarten",
                { Item("MDMWK", "&Mittelwertkarte", 1810, " Mittelwertkarte führen", H::Chart),
                    Item("MDWffK", "&Wiederfindungsraten-Karte", 1820, " Wiederfindungsraten-Karte führen",
                        H::Chart),
                    Item("MdBlwK", "&Blindwertkarte", 1830, " Blindwertkarte führen", H::Chart),
                    Item("MdRngK", "&Spannweitenkarte", 1840, " Spannweitenkarte führen", H::Chart),
                    Item("MdRngKX", "&Erweiterte Spannweitenkarte", 1850,
                        " Erweiterte Spannweitenkarte führen", H::Chart) }),
            Sub("MDKorrPa", "Korrektur Kontrollkarten&parameter",
                "Parameter (Periodenlänge, Kartentyp, ..) einer Kontrollkarte nachträglich ändern",
                { Item("MDKPMWK", "&Mittelwertkarte", 2010, " Mittelwertkarte: Parameter ändern", H::Chart),
                    Item("MDKPWffK", "&Wiederfindungsraten-Karte", 2020,
                        " Wiederfindungsraten-Karte: Parameter ändern", H::Chart),
                    Item("MDKPBlwK", "&Blindwertkarte", 2030, " Blindwertkarte: Parameter ändern", H::Chart),
                    Item("MDKPRngK", "&Spannweitenkarte", 2040, " Spannweitenkarte: Parameter ändern",
                        H::Chart),
                    Item("MDKPRngKX", "&Erweiterte Spannweitenkarte", 2050,
                        "Erweiterte Spannweitenkarte: Parameter ändern", H::Chart) }) };
        // The continued entries go straight into File after its three submenus, not into a submenu
        // of their own.
        Append(file, ProcedureItems(&TProcedureFacts::continueCode, &TProcedureFacts::continueItem));
        // The base data hint ends in '|', so HintPopup gives the whole text and HintStatus an
        // empty one.
        Append(file,
            { Item("N7", "-", 0, "", H::Submenu),
                Item("MMngBasData", "Basisdaten &verwalten", 0, "Basisdaten anlegen, ändern, löschen|",
                    H::BaseData),
                Item("MPW", "&Benutzer-Wechsel", 0, " Benutzer-Wechsel, neues Passwort eingeben",
                    H::ChangeUser),
                Item("MExit", "&Ende", 0, " Programm beenden", H::Exit) });
        return Sub("MFile", "&Datei", "", std::move(file));
    }

    std::vector<TMenuItem> BuildMenu()
    {
        using F = TProcedureFacts;
        // The Verfahren and Analysen menus both draw on the evaluate commands, split by command
        // group.
        return {
            FileMenu(),
            Sub("MVEntw", "&Verfahren", "",
                ProcedureItems(&F::evaluateCode, &F::evaluateItem, TCommandGroup::Evaluation)),
            Sub("MPA", "&Analysen", "",
                ProcedureItems(&F::evaluateCode, &F::evaluateItem, TCommandGroup::AnalysisEvaluation)),
            Sub("MKKarte", "&Kontrollkarten", "",
                { Item("MMWK", "&Mittelwertkarten", 1710, " Mittelwertkarten anzeigen", H::Chart),
                    Item("MWfK", "&Wiederfindungsraten-Karten", 1720, " Wiederfindungsraten-Karten anzeigen",
                        H::Chart),
                    Item("MBlwK", "&Blindwertkarten", 1730, " Blindwertkarten anzeigen", H::Chart),
                    Item("MRngK", "&Spannweitenkarten", 1740, " Spannweitenkarten anzeigen", H::Chart),
                    Item("MRngKX", "&Erweiterte Spannweitenkarten", 1750,
                        " Erweiterte Spannweitenkarten anzeigen", H::Chart),
                    Item("MRkRep", "Übersichts-&Report Kontrollkarten", 1760,
                        "Übersicht über gespeicherte Kontrollkarten ausgeben", H::ChartReport) }),
            Sub("MOut", "A&usgabe", "",
                { Item("MPrint", "&Drucken", 0, " Tabelle oder Graphik drucken", H::Print),
                    Item("MFF", "&Blattvorschub", 0, " Blattvorschub, Ausgabe Druckerpuffer", H::FormFeed),
                    Item("MDC", "&Speichern", 0, " Kopie auf Platte ausgeben", H::SaveCopy),
                    Item("MSortDays", "&Umsortieren: Dateiname <-> Tage seit letzter AKS", 0,
                        "Wechselweise nach Dateiname, bzw. Tage seit letzter AKS sortieren", H::SortDays),
                    Item("MXPGes", "Gesamte&xport nach Zwischenablage oder Datei", 0,
                        "Alle Ausgabeseiten nach Zwischenablage oder Datei exportieren", H::TotalExport),
                    Item("MOvHtml", "Übersicht als &Webseite", 0,
                        " Alle Kontrollkarten und Auswertungen eines Verzeichnisses als Webseite speichern",
                        H::OverviewPage),
                    Item("N14", "-", 0, "", H::Submenu),
                    Item("MACorr", "Daten&korrektur / Dateneingabe", 211, " Daten ändern", H::Correction),
                    Item("MAVlE", "&Vorperiode abschließen", 0, " Vorperiode beenden, Grenzen festschreiben",
                        H::ClosePrePeriod),
                    Item("MACHP", "&Neue Periode auswählen", 0, " Anzuzeigende Periode neu festlegen",
                        H::ChoosePeriod),
                    Item("MACHL", "Kontrollgrenzen über&prüfen", 0,
                        " Kontrollgrenzen überprüfen und evtl. neu bestimmen", H::CheckLimits),
                    Item("MCHStat", "Intervallst&atistik", 0, "", H::IntervalStatistics),
                    Item("MExclV", "Wert aus&schließen", 0,
                        " Wert der Karte von der Grenzwertberechnung ausschließen", H::ExcludeValue),
                    Item("MInclV", "Wert wieder aufne&hmen", 0, " Ausgeschlossenen Wert wieder aufnehmen",
                        H::IncludeValue),
                    Item("MAudit", "Audit-&Trail", 0, " Audit-Trail der Datei anzeigen, drucken, exportieren",
                        H::AuditTrail),
                    Item("MSign", "Elektronisch &unterschreiben ...", 0,
                        " Ergebnisse der angezeigten Datei mit Bedeutung unterschreiben", H::Sign),
                    Item("N16", "-", 0, "", H::Submenu),
                    Item("MGraf", "&Graphik", 0, " Graphik anfordern", H::Graphic),
                    Item("MEdGrf", "&Editieren Graphik", 0, " Graphik bearbeiten", H::EditGraphic) }),
            Sub("MOption", "&Option", "",
                { Item("MTxtOpt", "&Text/Tabellen", 0, " Farben, Schriften, etc. für Textausgaben",
                      H::TextOptions),
                    Item("MGrfOpt", "&Graphik", 0, " Fraben, Schriften, etc. für Graphiken",
                        H::GraphicsOptions),
                    Item("MPrSetUp", "&Druckereinrichtung", 0, " Druckereinstellungen, Druckerauswahl",
                        H::PrinterSetup) }),
            Sub("MFenster", "&Fenster", "",
                { Item("FUnter", "&Untereinander", 0, "", H::TileHorizontal),
                    Item("MFNeben", "&Nebeneinander", 0, "", H::TileVertical),
                    Item("MFCascade", "Ü&berlappend", 0, "", H::Cascade),
                    Item("MMinall", "&Alle als Symbol", 0, "", H::MinimizeAll),
                    Item("MArrange", "&Symbole anordnen", 0, "", H::ArrangeIcons) }),
            Sub("MHlp", "&Hilfe", "",
                { Item("MHInhalt", "&Inhalt/Suchen", 910, "", H::Help),
                    Item("MHPruef", "&Programmprüfung", 0,
                        " Rechenwege und Installation mit Prüffällen prüfen, Prüfbericht als PDF",
                        H::ProgramValidation),
                    Item("MHInfo", "&Info", 940, "", H::Help) }),
        };
    }

    const TMenuItem* Find(const std::vector<TMenuItem>& items, const std::string& name)
    {
        // Depth first: each item is checked before its children, so with duplicate names the first
        // one in menu order wins.
        for (const auto& i : items) {
            if (i.name == name)
                return &i;
            if (const TMenuItem* f = Find(i.items, name))
                return f;
        }
        return nullptr;
    }
}

const std::vector<TMenuItem>& MainMenu()
{
    // Built on the first call and kept for the program's life; C++ runs a function-local static's
    // initialisation only once, even with concurrent first callers.
    static const std::vector<TMenuItem> menu = BuildMenu();
    return menu;
}

const TMenuItem* FindMenuItem(const std::string& name) { return Find(MainMenu(), name); }

namespace {
    const TMenuItem* FindTag(const std::vector<TMenuItem>& items, int tag)
    {
        for (const auto& i : items) {
            // Submenus and separators never match by tag but are still searched into, so a leaf
            // deeper down can match.
            if (i.tag == tag && i.handler != TMenuHandler::Submenu)
                return &i;
            if (const TMenuItem* f = FindTag(i.items, tag))
                return f;
        }
        return nullptr;
    }
}

// Tag 0 is ruled out first because many leaves and every separator carry it, and a search for it
// would return an arbitrary item.
const TMenuItem* FindMenuItemByTag(int tag) { return tag == 0 ? nullptr : FindTag(MainMenu(), tag); }

std::string HintPopup(const std::string& hint)
{
    // Only the first '|' splits; without one, the pop-up and the status text are both the whole
    // hint.
    std::size_t bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(0, bar);
}

std::string HintStatus(const std::string& hint)
{
    std::size_t bar = hint.find('|');
    // For "A|B|C" the status text is "B|C", since only the first bar splits.
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

TExportCaptions ExportCaptions(int target)
{
    TExportCaptions c;
    switch (target) {
    case 1:
        // Every target's button hint ends in '|', so as a hint the whole text is its pop-up.
        c = { "Alle Ausgabeseiten nach Zwischenablage exportieren|", "Gesamte&xport nach Zwischenablage",
            "" };
        break;
    case 2:
        c = { "Alle Ausgabeseiten nach Datei exportieren|", "Gesamte&xport nach Datei", "" };
        break;
    default:
        c = { "Alle Ausgabeseiten nach Zwischenablage oder Datei exportieren|",
            "Gesamte&xport nach Zwischenablage oder Datei", "" };
    }
    // The menu hint is the button hint without its final character, the trailing '|' each case
    // puts there.
    c.menuHint = c.buttonHint.substr(0, c.buttonHint.size() - 1);
    return c;
}

namespace {
    // The items whose command writes a data file: a new entry or analysis, a
    // correction, and the chart commands that write values, limits or parameters.
    bool WritesData(const TMenuItem& item)
    {
        switch (item.handler) {
        case TMenuHandler::Procedure:
            // A procedure item writes when its code's group writes data, or when its code is a
            // correction code.
            return GroupWritesData(CommandGroup(item.tag)) || IsCorrectionCode(item.tag);
        case TMenuHandler::Chart:
            return GroupWritesData(CommandGroup(item.tag));
        // Separators are skipped by their "-" caption, and an empty submenu counts as not writing.
        case TMenuHandler::Submenu:
            // a submenu of nothing but such items (File > New, the chart entries)
            return !item.items.empty()
                && std::all_of(item.items.begin(), item.items.end(),
                    [](const TMenuItem& i) { return i.caption == "-" || WritesData(i); });
        case TMenuHandler::Correction:
        case TMenuHandler::ClosePrePeriod:
        case TMenuHandler::CheckLimits:
        case TMenuHandler::BaseData:
            return true;
        default:
            return false;
        }
    }
}

bool MenuItemAllowed(const std::string& name, int rights)
{
    // Without the right to change data, any item that writes, found by name anywhere in the tree,
    // is refused; a name not in the tree passes this check.
    if (!MayChangeData(rights)) {
        const TMenuItem* item = FindMenuItem(name);
        if (item != nullptr && WritesData(*item))
            return false;
    }
    // Base data is for rights level 0 alone, whatever the writing check above decided.
    if (name == "MMngBasData")
        return rights == 0;
    // level 1 reaches the chart parameters for the rule pack alone
    static const char* const belowTwo[]
        = { "MTxtOpt", "MGrfOpt", "MIMWK", "MIWfK", "MIBlwK", "MIRngK", "MIRngKX", "N15", "N7", "MDKorrPa" };
    // The listed names need a rights level below 2; any other name not refused above is allowed.
    for (const char* n : belowTwo)
        if (name == n)
            return rights < 2;
    return true;
}

TToolLayout ShowButtonsLayout(const TResultButtons& shown, int code, bool tableActive, int buttonWidth)
{
    // With one set for both places and shown buttons, every button that has a place is enabled.
    return ShowButtonsLayout(shown, shown, code, tableActive, buttonWidth);
}

TToolLayout ShowButtonsLayout(
    const TResultButtons& places, const TResultButtons& shown, int code, bool tableActive, int buttonWidth)
{
    TToolLayout t;
    // a result without the graph button on its graphic has always kept one
    // free place on its panel
    int count = places.Count() + (shown.graphOnGraphic ? 0 : 1);
    int w = buttonWidth + 4;
    // Each button takes its width plus a 4-pixel gap; the panel holds count places, the four fixed
    // right buttons and a margin: width 24 and count 4 give w 28, a panel of 28 * 8 + 16 = 240,
    // and the print button at 28 * 4 + 2 = 114.
    t.panelWidth = w * (count + 4) + 16;
    int x = w * count + 2;
    std::vector<TToolLayout::TButton> right { { "PrBtn", x }, { "FFBtn", x + w }, { "SavBtn", x + 2 * w } };
    // 1760 is the tag of the chart overview report item, whose result gets the sort button and
    // MSortDays in place of the export button and MXPGes.
    if (code == 1760) {
        t.exportShown = false;
        right.push_back({ "SortDaysBtn", x + 3 * w });
        t.menuItems.emplace_back("MSortDays");
    } else {
        right.push_back({ "XPGesBtn", x + 3 * w });
        t.menuItems.emplace_back("MXPGes");
        // Export is enabled only while the table window is active.
        t.exportEnabled = tableActive;
    }
    struct TButtonItems {
        const char* button;
        std::vector<const char*> menuItems;
    };
    using enum TResultButton;
    // Looked up by the button's enum value, so each entry must sit at the index of its button;
    // UBtn, PerVBtn and PerZBtn have no menu items.
    static const std::array<TButtonItems, kResultButtonCount> items { { { "PltBtn", { "MGraf", "N16" } },
        { "EdiBtn", { "MEdGrf", "N16" } }, { "UBtn", {} }, { "CorrBtn", { "MACorr", "N14" } },
        { "ChStatBtn", { "MCHStat", "N14" } }, { "VlEBtn", { "MAVlE", "N14" } },
        { "ChLBtn", { "MACHL", "N14" } }, { "ChPBtn", { "MACHP", "N14" } }, { "PerVBtn", {} },
        { "PerZBtn", {} } } };
    // laid out from the right: the switch nearest to the print button
    static const TResultButton order[] = { Switch, Graph, EditGraphic, Correction, ChartStatus,
        ClosePrePeriod, CheckLimits, ChoosePeriod, PreviousPeriod, NextPeriod };
    std::vector<TToolLayout::TButton> left;
    auto listed = [](const std::vector<std::string>& list, const char* m) {
        return std::find(list.begin(), list.end(), m) != list.end();
    };
    // Each placed button moves x one width to the left, so the first one in order sits just left
    // of the print button.
    for (TResultButton b : order) {
        if (!places.Has(b) && !shown.Has(b))
            continue;
        const TButtonItems& item = items[static_cast<std::size_t>(b)];
        // A button in places but not in shown keeps its place, disabled, so nothing shifts when
        // the window changes.
        bool enabled = shown.Has(b);
        x -= w;
        left.push_back({ item.button, x, enabled });
        // Menu items are enabled only for enabled buttons, each name once, since separators such
        // as N14 are shared by several buttons.
        for (const char* m : item.menuItems)
            if (enabled && !listed(t.menuItems, m))
                t.menuItems.emplace_back(m);
        if (enabled && b == Correction)
            t.correction = shown.correction;
    }
    // an item of a button that does not apply now is greyed in its place,
    // unless another button that applies shares it (a separator)
    for (TResultButton b : order)
        if (places.Has(b) && !shown.Has(b))
            for (const char* m : items[static_cast<std::size_t>(b)].menuItems)
                if (!listed(t.menuItems, m) && !listed(t.disabledMenuItems, m))
                    t.disabledMenuItems.emplace_back(m);
    // Sorting by x reverses the right-to-left placing, then the fixed print, form feed, save and
    // export or sort buttons follow.
    std::sort(left.begin(), left.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    t.buttons = left;
    t.buttons.insert(t.buttons.end(), right.begin(), right.end());
    return t;
}

}
