#pragma once

#include "app/e_signature.h"
#include "app/sign_policy.h"

#include <string>

namespace zam {

// A signing: the file, the meaning and the signer's credentials (asked for
// at every signing).
struct TSignRequest {
    std::string fileName;
    TSignMeaning meaning = TSignMeaning::Created;
    std::string userId;
    std::string password;
};

enum class TSignOutcome {
    Signed,
    // wrong credentials, no right, the same version signed already, a
    // broken trail: the file's data stay as they were
    Refused,
    // the file could not be opened or written
    NotSaved,
};

struct TSignResult {
    TSignOutcome outcome = TSignOutcome::NotSaved;
    std::string message; // the German text for the user
};

inline constexpr const char* kSignWrongCredentials = "Unterschrift abgelehnt: Benutzer oder Passwort falsch.";
inline constexpr const char* kSignPersonLocked = "Unterschrift abgelehnt: Nach fünf Fehlversuchen gesperrt; "
                                                 "die Sperre hebt eine Person mit allen Rechten auf.";

// Signs the file as it lies on the disk (under its lock). The signature
// and every refused attempt with credentials become entries of the file's
// trail; a file whose trail is broken is not signed.
TSignResult SignDataFile(const TSignRequest& request, const TSignPolicy& policy);

}
