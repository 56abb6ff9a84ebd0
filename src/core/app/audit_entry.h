#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zam {

// What an entry of a data file's audit trail records. The stored code of
// each action never changes; a new action takes a new code (an older
// version shows an unknown code as it is stored).
enum class TAuditAction {
    // the first entry of a file that had no trail
    Started,
    Creation,
    Entry,
    Correction,
    Deletion,
    Exclusion,
    Inclusion,
    LimitChange,
    ParameterChange,
    Evaluation,
    Import,
    // a save that names no more precise action
    Change,
    // the first entry after the trail was found broken or the file changed
    // outside the program
    ChainBreak,
    // an electronic signature given to the file's results
    Signature,
    // a signing refused (wrong password, unknown person, no right)
    SignatureRefused,
};

// The stored code ("ENTRY") and the German name ("Eingabe") of an action.
std::string_view AuditActionCode(TAuditAction action);
std::string_view AuditActionName(TAuditAction action);
std::optional<TAuditAction> AuditActionOfCode(std::string_view code);

// One entry: who, when, where, with which program, what (object, old value,
// new value) and why; the digest of the file's content after the change and
// the entry's link in the chain.
struct TAuditEntry {
    long sequence = 0; // 1, 2, ... in the order of the saves
    std::string utc; // "2026-12-14T05:30:00Z", as the saving computer's clock said
    std::string userId; // the operating system account
    std::string userName; // the person logged in to the program
    std::string host;
    std::string version; // the program version that saved
    std::string actionCode; // AuditActionCode; kept as stored when unknown
    std::string object; // section, field or running number
    std::string oldValue;
    std::string newValue;
    std::string reason;
    std::string contentHash; // SHA-256 of the data and result sections after the change (hex)
    std::string hash; // h_n = SHA-256(h_(n-1) "\n" canonical entry "\n" content hash) (hex)

    std::optional<TAuditAction> Action() const { return AuditActionOfCode(actionCode); }
    // The German name of the action (the stored code when unknown).
    std::string ActionName() const;
};

// The canonical form of an entry's recorded fields (sequence to reason),
// joined by "^" with "^", "\\", control and page markup characters escaped as
// "\\xHH": the bytes that enter the chain.
std::string CanonicalAuditEntry(const TAuditEntry& entry);
// The stored line: the canonical form, the content hash and the hash. It
// reads back unchanged from a section file.
std::string AuditEntryLine(const TAuditEntry& entry);
// The entry of a stored line; nullopt when the line is not one.
std::optional<TAuditEntry> ParseAuditEntryLine(std::string_view line);

}
