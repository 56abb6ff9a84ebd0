/*
 * Signs a data file's results from the command line. It checks the meaning code, a non-empty user
 * and the --password-stdin flag, loads the file, reads the password from standard input and passes
 * all of these to SignDataFile under the laboratory's signing policy.
 */
#include "cli/sign_command.h"

#include "app/e_signing.h"
#include "base/section_file.h"
#include "platform/cp1252.h"

#include <iostream>

namespace zam {

int SignCommand(TCliContext& c)
{
    if (c.args.size() != 1)
        return Usage(c.err, "sign erwartet eine Datei.");
    std::optional<TSignMeaning> meaning = SignMeaningOfCode(c.Option("--meaning").value_or(""));
    if (!meaning)
        return Usage(c.err, "sign erwartet --meaning erstellt, geprueft oder freigegeben.");
    std::optional<std::string> user = c.Option("--user");
    if (!user || user->empty() || !c.Has("--password-stdin"))
        return Usage(c.err, "sign erwartet --user NAME und --password-stdin.");
    TSectionFile list;
    if (int rc = LoadDataFile(c.args[0], list, c.err); rc != kExitOk)
        return rc;
    std::string password;
    // Only the first line is read; a trailing CR from Windows line endings is dropped, and the
    // text is converted to Windows-1252 before signing.
    std::getline(std::cin, password);
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    TSignResult result
        = SignDataFile({ c.args[0], *meaning, *user, Utf8ToCp1252(password) }, LaboratorySignPolicy());
    // The outcome's message goes to standard output on success and to the error stream otherwise.
    Say(result.outcome == TSignOutcome::Signed ? c.out : c.err, result.message);
    return result.outcome == TSignOutcome::Signed ? kExitOk : kExitFailed;
}

}
