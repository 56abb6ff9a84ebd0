#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zam {

class TSectionFile;

// What a signer declares with an electronic signature.
enum class TSignMeaning { Created, Checked, Released };
inline constexpr int kSignMeaningCount = 3;

// "Erstellt", "Geprüft", "Freigegeben".
std::string_view SignMeaningName(TSignMeaning meaning);
// "erstellt", "geprueft", "freigegeben": the stored code and zam-cli's word.
std::string_view SignMeaningCode(TSignMeaning meaning);
std::optional<TSignMeaning> SignMeaningOfCode(std::string_view code);

// The section of a data file with its signatures: the file's identity
// (a random number written with the first signature), then one signature a
// line, oldest first. A file without signatures has no such section.
inline constexpr const char* kSignatureSection = "[UNTERSCHRIFTEN]";

inline constexpr std::string_view kSignatureInvalid = "ungültig (Daten nach der Unterschrift geändert)";

// One signature: who (full name and user id), when (UTC), with what
// meaning, and the SHA-256 that binds it to the record's content, the file
// and these fields.
struct TESignature {
    std::string name;
    std::string userId;
    std::string utc; // "2026-12-14T06:50:00Z"
    TSignMeaning meaning = TSignMeaning::Created;
    std::string digest; // hex
};

// SHA-256 of the record's content: every section besides the trail and the
// signatures, as the audit chain reads them.
std::string SignedContentHash(const TSectionFile& list);
// The digest of a signature over that content in the file of that name and
// identity.
std::string SignatureDigest(const TESignature& signature, std::string_view contentHash,
    std::string_view fileName, std::string_view fileId);

// The stored line of a signature and back (nullopt when the line is none).
std::string SignatureLine(const TESignature& signature);
std::optional<TESignature> ParseSignatureLine(std::string_view line);

// The file's identity in its signature section (empty without one).
std::string SignatureFileId(const TSectionFile& list);
// A new random identity (32 hex digits).
std::string NewSignatureFileId();

// A stored signature and whether it still holds for the file as it is.
struct TSignatureState {
    TESignature signature;
    bool valid = false;
};

// The signatures of a file, newest first, each checked against the content
// and the file (its name without the folder).
std::vector<TSignatureState> CheckSignatures(const TSectionFile& list, const std::string& fileName);

// Adds the signature to the list of the file of that name: gives the file
// its identity when it has none and the signature its digest; returns it.
TESignature AddSignature(TSectionFile& list, const std::string& fileName, TESignature signature);

// "Freigegeben: Meier, K., 2026-12-14 06:50 UTC" with " – ungültig (...)"
// when no longer valid.
std::string SignatureText(const TSignatureState& state);

}
