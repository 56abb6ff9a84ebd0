#include "app/e_signing.h"

#include "app/audit_trail.h"
#include "app/base_data.h"
#include "app/credential_check.h"
#include "app/person_password.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/section_file.h"

namespace zam {

namespace {
    // The refusal of a signer, recorded in the file's trail; the data stay.
    TSignResult Refuse(TSectionFile& list, const TSignRequest& request, const std::string& why)
    {
        TAuditScope audit({ TAuditAction::SignatureRefused, std::string(SignMeaningName(request.meaning)), "",
            request.userId, why });
        if (!list.SaveFile(request.fileName, kOpenEdit))
            ReleaseLock(request.fileName);
        return { TSignOutcome::Refused, why };
    }

    // Why the person may not give the meaning to this version (empty: may).
    std::string Hindrance(const TSectionFile& list, const TSignRequest& request, const TPersonEntry& person,
        const TSignPolicy& policy)
    {
        std::string meaning(SignMeaningName(request.meaning));
        if (person.builtInAdministrator && !policy.administratorSigns)
            return "Unterschrift abgelehnt: Der eingebaute Administrator unterschreibt nicht.";
        if (!policy.Allows(person.rights, request.meaning))
            return "Unterschrift abgelehnt: " + person.name + " darf nicht mit \"" + meaning
                + "\" unterschreiben.";
        for (const TSignatureState& s : CheckSignatures(list, request.fileName)) {
            if (!s.valid || s.signature.userId != person.userId)
                continue;
            if (s.signature.meaning == request.meaning)
                return "Unterschrift abgelehnt: Diese Fassung ist von " + person.name + " schon mit \""
                    + meaning + "\" unterschrieben.";
            if (!policy.severalMeanings)
                return "Unterschrift abgelehnt: " + person.name + " hat diese Fassung schon mit \""
                    + std::string(SignMeaningName(s.signature.meaning)) + "\" unterschrieben.";
        }
        return {};
    }
}

TSignResult SignDataFile(const TSignRequest& request, const TSignPolicy& policy)
{
    TSectionFile list;
    if (!list.LoadFile(request.fileName, kOpenEdit))
        return { TSignOutcome::NotSaved, "Die Datei kann nicht geöffnet werden: " + request.fileName };
    TAuditTrail trail = CheckAuditTrailOfFile(list, request.fileName);
    if (!trail.findings.empty()) {
        ReleaseLock(request.fileName);
        return { TSignOutcome::Refused, "Unterschrift nicht möglich: " + AuditRedLine(trail.findings) };
    }
    std::optional<TPersonEntry> person = FindPerson(request.userId);
    if (!person)
        return Refuse(list, request, kSignWrongCredentials);
    switch (CheckCredentials(BaseData().path, person->line, request.password)) {
    case TCredential::Accepted:
        break;
    case TCredential::Locked:
        return Refuse(list, request, kSignPersonLocked);
    case TCredential::Refused:
        return Refuse(list, request, kSignWrongCredentials);
    }
    if (std::string why = Hindrance(list, request, *person, policy); !why.empty())
        return Refuse(list, request, why);
    TESignature signature;
    signature.name = person->name;
    signature.userId = person->userId;
    signature.utc = CurrentAuditIdentity().utc;
    signature.meaning = request.meaning;
    AddSignature(list, request.fileName, signature);
    TAuditScope audit({ TAuditAction::Signature, std::string(SignMeaningName(request.meaning)), "",
        person->name + " (" + person->userId + ")", "" });
    if (!BackupBeforeSave(request.fileName) || !list.SaveFile(request.fileName, kOpenEdit)) {
        ReleaseLock(request.fileName);
        return { TSignOutcome::NotSaved, "Die Unterschrift konnte nicht gespeichert werden." };
    }
    return { TSignOutcome::Signed,
        "Unterschrieben: " + std::string(SignMeaningName(request.meaning)) + ", " + person->name };
}

}
