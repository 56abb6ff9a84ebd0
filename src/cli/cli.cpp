#include "cli/cli.h"

#include "app/audit_trail.h"
#include "app/version_info.h"
#include "base/file_lock.h"
#include "base/number_text.h"
#include "charts/chart_kind.h"
#include "cli/arl_command.h"
#include "cli/audit_commands.h"
#include "cli/base_data_commands.h"
#include "cli/calibration_commands.h"
#include "cli/chart_commands.h"
#include "cli/cli_context.h"
#include "cli/exclusion_commands.h"
#include "cli/file_commands.h"
#include "cli/paint_program.h"
#include "cli/procedure_commands.h"
#include "cli/sign_command.h"
#include "platform/console_dialogs.h"
#include "platform/cp1252.h"
#include "platform/user_dialogs.h"
#include "procedures/data_file_audit.h"
#include "procedures/procedure_registry.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <span>

namespace zam {

namespace {

    // How long a command waits for another user's lock unless --wait says.
    constexpr int kDefaultLockWaitMs = 10000;

    // The lock wait of one run, back to none (the desktop program asks) after it.
    class TLockWait {
    public:
        explicit TLockWait(int milliseconds) { SetLockWait(milliseconds); }
        ~TLockWait() { SetLockWait(0); }
        TLockWait(const TLockWait&) = delete;
        TLockWait& operator=(const TLockWait&) = delete;
    };

    // Seconds of --wait as milliseconds; nullopt when the text is none.
    std::optional<int> WaitMilliseconds(const std::string& text)
    {
        TParsedNumber p = ParseNumber(text);
        if (!p.Valid() || !std::isfinite(p.value) || p.value < 0 || p.value > 86400)
            return std::nullopt;
        return static_cast<int>(std::lround(p.value * 1000));
    }

    // Installs console dialogs on err for one run and restores what was there.
    class TCliDialogs {
    public:
        explicit TCliDialogs(std::ostream& err)
            : console_(err)
            , previous_(&UserDialogs())
        {
            SetUserDialogs(&console_);
        }
        ~TCliDialogs() { SetUserDialogs(previous_); }
        TCliDialogs(const TCliDialogs&) = delete;
        TCliDialogs& operator=(const TCliDialogs&) = delete;

    private:
        TConsoleDialogs console_;
        TUserDialogs* previous_;
    };

    struct TCommand {
        const char* name;
        int (*run)(TCliContext&);
        std::vector<const char*> options; // besides --home
    };

    // A chart command reads the start directory before it looks at its words.
    template <int (*Run)(TCliContext&)> int AtHome(TCliContext& c)
    {
        return StartHome(c) ? Run(c) : kExitFileMissing;
    }

    bool OfChart(const TCliContext& c) { return !c.args.empty() && IsChartFile(c.args[0]); }

    int Show(TCliContext& c)
    {
        if (c.Has("--json"))
            return ShowJsonCommand(c);
        if (OfChart(c))
            return AtHome<ChartShow>(c);
        if (c.Has("--view"))
            return Usage(c.err, "Die Option --view gilt bei show nur für Kontrollkarten.");
        return ShowCommand(c);
    }

    // A chart's limits change only with a reason where the base data require one.
    int ChartEvaluateWithReason(TCliContext& c)
    {
        return ReasonGivenWhereRequired(c) ? ChartEvaluate(c) : kExitFailed;
    }

    int Evaluate(TCliContext& c)
    {
        return OfChart(c) ? AtHome<ChartEvaluateWithReason>(c) : EvaluateCommand(c);
    }

    TPaintCommand g_paint = nullptr;

    int Paint(const std::string& command, TCliContext& c)
    {
        return g_paint != nullptr ? g_paint(command, c) : RunPaintProgram(c);
    }

    int Plot(TCliContext& c) { return Paint("plot", c); }
    int Print(TCliContext& c) { return Paint("print", c); }
    int Validate(TCliContext& c) { return Paint("validate", c); }

    const std::vector<TCommand>& Commands()
    {
        static const std::vector<TCommand> commands = {
            { "dump", DumpCommand, {} },
            { "pack", PackCommand, {} },
            { "kind", KindCommand, {} },
            { "evaluate", Evaluate, { "--wait", "--reason" } },
            { "show", Show, { "--view", "--json" } },
            { "export", ExportCommand, { "--wait" } },
            { "plot", Plot, { "--view", "--size" } },
            { "print", Print, { "--graphic" } },
            { "judge", AtHome<ChartJudge>, { "--rules", "--ewma", "--cusum" } },
            { "add", AtHome<ChartAdd>, { "--date", "--remark", "--user", "--wait", "--rules", "--reason" } },
            { "arl", ArlCommand, { "--shift", "--fir", "--asymptotic", "--one-sided" } },
            { "exclude", AtHome<ChartExclude>, { "--reason", "--wait" } },
            { "include", AtHome<ChartInclude>, { "--reason", "--wait" } },
            { "stats", AtHome<ChartStats>, { "--from", "--to", "--last" } },
            { "report", AtHome<ChartReportCommand>, { "--csv", "--html", "--recursive", "--overdue-days" } },
            { "io-control", IoControlCommand, {} },
            { "new", NewCommand, { "--csv", "--weighting", "--title", "--method", "--unit-x", "--unit-y" } },
            { "predict", PredictCommand, { "--replicates", "--weight", "--json" } },
            { "audit", AuditCommand, { "--json" } },
            { "sign", AtHome<SignCommand>, { "--meaning", "--user", "--password-stdin", "--wait" } },
            { "validate", Validate, { "--pdf", "--csv", "--cases", "--progress", "--user", "--exakt" } },
        };
        return commands;
    }

    // Options that take a value; the others are flags.
    bool TakesValue(const std::string& option)
    {
        static const char* const valued[] = { "--home", "--view", "--size", "--date", "--remark", "--user",
            "--from", "--to", "--last", "--csv", "--wait", "--pdf", "--cases", "--rules", "--html",
            "--overdue-days", "--shift", "--weighting", "--title", "--method", "--unit-x", "--unit-y",
            "--replicates", "--weight", "--reason", "--meaning" };
        return std::any_of(std::begin(valued), std::end(valued), [&](const char* v) { return option == v; });
    }

    bool IsFlag(const std::string& option)
    {
        return option == "--graphic" || option == "--json" || option == "--progress" || option == "--exakt"
            || option == "--recursive" || option == "--fir" || option == "--asymptotic"
            || option == "--one-sided" || option == "--password-stdin";
    }

    // Options whose value may follow: judge --ewma [LAMBDA,L], --cusum [K,H].
    bool TakesOptionalValue(const std::string& option) { return option == "--ewma" || option == "--cusum"; }
}

void SetPaintCommand(TPaintCommand run) { g_paint = run; }

std::vector<std::pair<std::string, std::vector<std::string>>> CliCommands()
{
    std::vector<std::pair<std::string, std::vector<std::string>>> list;
    for (const TCommand& command : Commands())
        list.emplace_back(
            command.name, std::vector<std::string>(command.options.begin(), command.options.end()));
    return list;
}

int RunCli(const std::vector<std::string>& rawArgs, std::ostream& out, std::ostream& err)
{
    UseProcedureTable();
    TCliDialogs dialogs(err);
    TDataFileAudit audit;
    std::vector<std::string> words;
    TCliContext c { {}, {}, out, err, rawArgs };
    for (std::size_t i = 0; i < rawArgs.size(); ++i) {
        std::string a = Utf8ToCp1252(rawArgs[i]);
        if (a == "--help" || a == "help") {
            out << Cp1252ToUtf8(CliHelp());
            return kExitOk;
        }
        if (a == "--version") {
            out << Cp1252ToUtf8(VersionText("zam-cli"));
            return kExitOk;
        }
        if (a.rfind("--", 0) != 0) {
            words.push_back(a);
        } else if (TakesValue(a)) {
            if (i + 1 >= rawArgs.size())
                return Usage(err, "Option " + a + " ohne Wert.");
            c.options[a] = Utf8ToCp1252(rawArgs[++i]);
        } else if (IsFlag(a)) {
            c.options[a] = "";
        } else if (TakesOptionalValue(a)) {
            bool given = i + 1 < rawArgs.size() && IsParameterPair(rawArgs[i + 1]);
            c.options[a] = given ? rawArgs[++i] : "";
        } else {
            return Usage(err, "Unbekannte Option: " + a);
        }
    }
    if (words.empty())
        return Usage(err, "Kein Befehl angegeben.");
    const std::string& name = words.front();
    auto command = std::find_if(
        Commands().begin(), Commands().end(), [&](const TCommand& cmd) { return name == cmd.name; });
    if (command == Commands().end())
        return Usage(err, "Unbekannter Befehl: " + name);
    for (const auto& [option, value] : c.options) {
        bool allowed = option == "--home"
            || std::any_of(
                command->options.begin(), command->options.end(), [&](const char* o) { return option == o; });
        if (!allowed)
            return Usage(err, "Die Option " + option + " gilt nicht für " + name + ".");
    }
    int waitMs = kDefaultLockWaitMs;
    if (auto wait = c.Option("--wait")) {
        auto ms = WaitMilliseconds(*wait);
        if (!ms)
            return Usage(err, "--wait erwartet Sekunden (0 bis 86400): " + *wait);
        waitMs = *ms;
    }
    TLockWait lockWait(waitMs);
    c.args.assign(words.begin() + 1, words.end());
    // every change of the run carries the reason given
    TAuditScope reason({ {}, {}, {}, {}, c.Option("--reason").value_or("") });
    return command->run(c);
}

}
