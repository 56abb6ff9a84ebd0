/*
 * Asks step by step for the meaning, the signer and the password of one electronic signature. It
 * passes them with the laboratory's rules to SignDataFile and reports the result as a message.
 */
#include "app/sign_prompt.h"

#include "app/base_data.h"
#include "app/e_signing.h"
#include "base/text_utils.h"
#include "platform/user_dialogs.h"

namespace zam {

bool AskSignFile(const std::string& fileName)
{
    if (fileName.empty()) {
        ShowError("Keine Datei zum Unterschreiben geöffnet.");
        return false;
    }
    std::vector<std::string> meanings;
    for (auto m : { TSignMeaning::Created, TSignMeaning::Checked, TSignMeaning::Released })
        meanings.emplace_back(SignMeaningName(m));
    int meaning = ChooseOption(kSignCaption, "Bedeutung", meanings, 0, 0);
    // A negative answer counts as cancel; the index maps onto TSignMeaning in the order listed
    // above.
    if (meaning < 0 || meaning >= kSignMeaningCount)
        return false;
    std::string user = Trim(CurrentUser().name);
    std::string typed = user;
    // The typed name replaces the logged-in one only when the dialog returns true; otherwise the
    // current user signs.
    if (EditText(kSignCaption, "Benutzer :", "", 0, 40, typed))
        user = Trim(typed);
    std::optional<std::string> password = EnterPassword(kSignCaption, "Passwort von " + user + " :");
    // Cancelling the password stops without signing.
    if (!password)
        return false;
    TSignResult result = SignDataFile(
        { fileName, static_cast<TSignMeaning>(meaning), user, *password }, LaboratorySignPolicy());
    // Every outcome other than Signed is shown as an error.
    if (result.outcome != TSignOutcome::Signed) {
        ShowError(result.message);
        return false;
    }
    ShowInfo(result.message);
    return true;
}

}
