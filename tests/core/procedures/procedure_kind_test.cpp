/*
 * Tests the tables that connect procedure kinds, file extensions, command codes and the main menu.
 * ProcedureKind maps an extension to a kind number. The command table gives each procedure its
 * codes, workflows, filters and captions. The main menu, the procedure facts, the descriptors and
 * the import/export dialogs must all agree with that table. Expected counts are derived from
 * ProcedureFacts, with only a lower bound fixed, so adding a procedure changes the expectations
 * without editing these tests.
 */
#include "app/io_control.h"
#include "app/main_menu.h"
#include "procedures/calibration/calibration_layout.h"
#include "procedures/command_codes.h"
#include "procedures/procedure_kind.h"
#include "procedures/procedure_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace zam {

// The lookup is case-sensitive, so ".KLB" gives 0. A backup extension such as "._kl" maps to the
// kind of ".klb". Text that only starts or ends like an extension gives 0. Kind 16 has no
// extension here.
TEST(ProcedureKind, FromExtensionWithBackupsAndCase)
{
    struct TCase {
        const char* ext;
        int kind;
    };
    const TCase cases[] = {
        { ".klb", 1 },
        { ".vho", 2 },
        { ".wff", 3 },
        { ".blw", 4 },
        { ".sad", 5 },
        { ".pak", 6 },
        { ".mwk", 7 },
        { ".wdk", 8 },
        { ".bwk", 9 },
        { ".spk", 10 },
        { ".swk", 11 },
        { ".mun", 12 },
        { ".glw", 13 },
        { ".tab", 14 },
        { ".dat", 15 },
        { ".qmu", 17 },
        { "._qm", 17 },
        { "._kl", 1 },
        { "._sw", 11 },
        { "._gl", 13 },
        { ".KLB", 0 },
        { ".xyz", 0 },
        { "", 0 },
        { ".", 0 },
        { "lb;.", 0 },
        { ".klb;", 0 },
    };
    // The extension text is printed with a failure, because several cases share an expected kind.
    for (const auto& c : cases)
        EXPECT_EQ(ProcedureKind(c.ext), c.kind) << c.ext;
    // Only the file name's own extension counts; a dot in a directory name, as in
    // "/daten.klb/probe", gives no kind.
    EXPECT_EQ(ProcedureKindOfFile("/daten.v2/probe._kl"), 1);
    EXPECT_EQ(ProcedureKindOfFile("/daten.klb/probe"), 0);
    EXPECT_EQ(KindName(1), "Kalibrierung");
    EXPECT_EQ(KindName(11), "Erweiterte Spannw.-Karte");
    EXPECT_EQ(KindName(15), "ZAM-Basisdaten");
    EXPECT_EQ(KindName(0), "");
    EXPECT_EQ(KindExtension(13), ".glw");
}

TEST(CommandCodes, DigitsAndCorrection)
{
    // The group of a command is read from its code, as with 210, 320 and 1710 below.
    EXPECT_EQ(CommandGroup(210), TCommandGroup::Evaluation);
    EXPECT_EQ(CommandGroup(320), TCommandGroup::NewAnalysis);
    EXPECT_EQ(CommandGroup(1710), TCommandGroup::ChartShow);
    // the groups that write: the entries and the chart commands that change a chart
    EXPECT_TRUE(GroupWritesData(CommandGroup(110)));
    EXPECT_FALSE(GroupWritesData(CommandGroup(460)));
    EXPECT_TRUE(GroupWritesData(CommandGroup(1910)));
    EXPECT_FALSE(GroupWritesData(CommandGroup(1510)));
    EXPECT_TRUE(IsCorrectionCode(211));
    EXPECT_FALSE(IsCorrectionCode(210));
    // A correction code is the command code plus one, for example 210 gives 211.
    EXPECT_EQ(CorrectionCode(210), 211);
    EXPECT_EQ(CorrectionCode(320), 321);
    EXPECT_EQ(CorrectionCode(460), 461);
}

TEST(CommandCodes, TableCoversEveryProcedureCommand)
{
    // Code 210 selects files by "*.klb" before evaluating.
    const TProcedureCommand* c = FindProcedureCommand(210);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->workflow, TWorkflow::Select);
    EXPECT_EQ(c->filter, "*.klb");
    EXPECT_EQ(c->selectCaption, "Kalibrierdaten auswählen");
    EXPECT_EQ(FindProcedureCommand(365)->workflow, TWorkflow::SelectThenEntry);
    EXPECT_EQ(FindProcedureCommand(211)->workflow, TWorkflow::Entry);
    EXPECT_EQ(FindProcedureCommand(999), nullptr);
    EXPECT_EQ(FindProcedureCommand(0), nullptr);
    // four a procedure (new, correcting it, evaluate, correcting that) and one
    // a continued entry
    std::size_t expected = 0;
    for (const TProcedureFacts* f : ProcedureFacts())
        expected += f->newCode == 0 ? 0 : (f->continueCode == 0 ? 4 : 5);
    EXPECT_EQ(ProcedureCommands().size(), expected);
    EXPECT_GE(expected, 41U);
    // every select row's filter names a known kind
    for (const auto& cmd : ProcedureCommands()) {
        if (cmd.workflow != TWorkflow::Entry) {
            // Dropping the "*" of a filter such as "*.klb" leaves the extension ".klb".
            EXPECT_GT(ProcedureKind(std::string(cmd.filter).substr(1)), 0) << cmd.code;
        }
    }
}

TEST(ProcedureRegistry, MenuCommandsKindsAndControlLinesAgree)
{
    // every procedure item of the menu runs a command of the table, under the
    // caption the table shows
    int procedureItems = 0;
    // The walk recurses into sub-items before checking the item itself. An ASSERT inside the
    // lambda only leaves the current call.
    std::function<void(const std::vector<TMenuItem>&)> walk = [&](const std::vector<TMenuItem>& items) {
        for (const auto& item : items) {
            walk(item.items);
            if (item.handler != TMenuHandler::Procedure)
                continue;
            ++procedureItems;
            const TProcedureCommand* c = FindProcedureCommand(item.tag);
            ASSERT_NE(c, nullptr) << item.name;
            EXPECT_EQ(c->menuCaption, item.caption) << item.name;
        }
    };
    walk(MainMenu());
    int expectedItems = 0;
    for (const TProcedureFacts* f : ProcedureFacts())
        expectedItems += f->newCode == 0 ? 0 : (f->continueCode == 0 ? 2 : 3);
    EXPECT_EQ(procedureItems, expectedItems);
    EXPECT_GE(procedureItems, 21);
    // every command belongs to a kind whose extension names it back, and has
    // a caption from the menu
    for (const auto& c : ProcedureCommands()) {
        EXPECT_FALSE(c.menuCaption.empty()) << c.code;
        const TProcedureDescriptor* d = FindProcedure(c.kind);
        ASSERT_NE(d, nullptr) << c.code;
        EXPECT_EQ(ProcedureKind(d->extension), c.kind) << c.code;
        if (c.workflow != TWorkflow::Entry) {
            EXPECT_EQ(c.filter, std::string("*") + d->extension) << c.code;
        }
    }
    // kinds in the order of their numbers; the control lines of the import
    // and export dialogs are those of the descriptors
    for (std::size_t k = 0; k < ProcedureDescriptors().size(); ++k)
        EXPECT_EQ(ProcedureDescriptors()[k].kind, static_cast<int>(k) + 1);
    for (const auto& io : IoProcedures()) {
        bool found = false;
        for (const auto& d : ProcedureDescriptors())
            found = found || (d.ioInputLine == io.inputLine && d.ioOutputLine == io.inputLine + 1);
        EXPECT_TRUE(found) << io.dialogClass;
    }
    EXPECT_EQ(FindProcedureByStem("calibration")->kind, kal::kFile.kind);
    EXPECT_EQ(FindProcedureByPlotClass(PlotClassOfKind(kal::kFile.kind))->kind, kal::kFile.kind);
    EXPECT_EQ(FindProcedureByPlotClass(TPlotClass::None), nullptr);
    // a procedure's plot class is its kind, so that a procedure added later
    // needs no name in the list of classes
    for (const auto& d : ProcedureDescriptors()) {
        // Procedures without a plot and those drawing a control chart are exempt from the
        // kind-based class.
        if (d.plot.plotClass == TPlotClass::None || d.plot.plotClass == TPlotClass::ControlChart)
            continue;
        EXPECT_EQ(d.plot.plotClass, PlotClassOfKind(d.kind)) << d.extension;
        // The lookup must return the descriptor itself, not an equal copy.
        EXPECT_EQ(FindProcedureByPlotClass(PlotClassOfKind(d.kind)), &d) << d.extension;
    }
}

TEST(ProcedureRegistry, MenuItemsComeFromTheTableInTheOrderOfTheKinds)
{
    // new entries under File > New before the charts, evaluations under
    // "Verfahren" (2xx) or "Analysen" (4xx), continued entries in File
    std::vector<std::string> fresh;
    std::vector<std::string> methods;
    std::vector<std::string> analyses;
    std::vector<std::string> continued;
    for (const TProcedureFacts* f : ProcedureFacts()) {
        if (f->newCode == 0)
            continue;
        // A procedure may have up to three menu items; a zero code means it has no such item.
        for (auto [code, text] : { std::pair { f->newCode, f->newItem }, { f->evaluateCode, f->evaluateItem },
                 { f->continueCode, f->continueItem } }) {
            if (code == 0)
                continue;
            const TMenuItem* item = FindMenuItem(text.name);
            ASSERT_NE(item, nullptr) << text.name;
            EXPECT_EQ(item->tag, code);
            EXPECT_EQ(item->caption, text.caption);
            EXPECT_EQ(item->hint, text.hint);
            EXPECT_EQ(item->handler, TMenuHandler::Procedure);
        }
        fresh.emplace_back(f->newItem.name);
        (f->evaluateCode / 100 == 2 ? methods : analyses).emplace_back(f->evaluateItem.name);
        if (f->continueCode != 0)
            continued.emplace_back(f->continueItem.name);
    }
    auto names = [](const char* menu) {
        std::vector<std::string> n;
        for (const TMenuItem& i : FindMenuItem(menu)->items)
            n.push_back(i.name);
        return n;
    };
    std::vector<std::string> neu = names("MNeu");
    ASSERT_GT(neu.size(), fresh.size());
    // The new entries lead the "MNeu" menu in the order of the kinds, and "N15" follows them.
    EXPECT_EQ(std::vector<std::string>(neu.begin(), neu.begin() + static_cast<std::ptrdiff_t>(fresh.size())),
        fresh);
    EXPECT_EQ(neu[fresh.size()], "N15");
    EXPECT_EQ(names("MVEntw"), methods);
    EXPECT_EQ(names("MPA"), analyses);
    std::vector<std::string> file = names("MFile");
    // Continued entries sit right after "MDKorrPa" in the file menu, followed by "N7".
    auto at = std::find(file.begin(), file.end(), "MDKorrPa");
    ASSERT_NE(at, file.end());
    EXPECT_EQ(
        std::vector<std::string>(at + 1, at + 1 + static_cast<std::ptrdiff_t>(continued.size())), continued);
    EXPECT_EQ(*(at + 1 + static_cast<std::ptrdiff_t>(continued.size())), "N7");
    // today's items stay where they were
    EXPECT_EQ(fresh.front(), "MIKFkt");
    EXPECT_EQ(methods, (std::vector<std::string> { "MKFunkt", "MVarTest", "MWdfF", "MBWM" }));
    EXPECT_EQ(continued, std::vector<std::string> { "MGlwInp" });
    EXPECT_EQ(FindMenuItem("MQkMun")->hint,
        "Messunsicherheit aus Kontrollkarten und Referenzergebnissen ermitteln");
}

}
