/*
 * Tests electronic signing of one data file from end to end. SetUp installs the data-file audit,
 * writes base data with four persons of different levels, starts the base data from a temp folder
 * and copies in a demo measurement file. Each test then signs through SignDataFile and reads back
 * the signatures and the audit trail from disk. TearDown installs a null trail so no later test
 * keeps this one. The last two tests check the signature line and signing-policy helpers alone,
 * without any file.
 */
#include "app/audit_trail.h"
#include "app/base_data.h"
#include "app/credential_check.h"
#include "app/e_signing.h"
#include "app/sign_prompt.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "platform/scripted_dialogs.h"
#include "procedures/data_file_audit.h"
#include "support/base_data_file.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zam {

namespace {
    // Reads the whole file in binary so a test can compare exact bytes before and after a refused
    // attempt; a file that cannot be opened yields an empty string.
    std::string Bytes(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
}

class SignedFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed first, so every save made later by the fixture and the tests already runs with
        // the data-file audit in place.
        InstallDataFileAudit();
        // The leading digit of each person line is the level the signing policy is keyed by: by
        // the default policy, level 0 may give every meaning, level 1 only Created and level 2
        // nothing.
        test::WriteBaseData(dir_.File("zambasis.dat"),
            { { "[PERSONEN]",
                { "1LABOR     Erika^Muster", "0CHEF      Karl^Prüfer", "2GAST      Gast",
                    "1ZWEITE    Zweite^Person" } } });
        // Starts the base data from the file just written; the tests' user lookups read these
        // persons.
        BaseData().BaseDataStart(dir_.Path(), false);
        // Each test works on its own fresh copy of the demo file.
        file_ = test::CopyDemoFile(dir_, "blei_mittelwert.mwk");
    }
    void TearDown() override { InstallAuditTrail(nullptr); }

    // Uses the default policy unless a test passes another, such as one with severalMeanings set.
    TSignResult Sign(TSignMeaning meaning, const std::string& user, const std::string& password,
        const TSignPolicy& policy = {})
    {
        return SignDataFile({ file_, meaning, user, password }, policy);
    }

    // A failed load is reported as a test failure, but the empty list is still returned so the
    // test can go on.
    TSectionFile Load(const std::string& file) const
    {
        TSectionFile list;
        EXPECT_TRUE(list.LoadFile(file, kOpenShared));
        return list;
    }

    // Reloads from disk on each call, so the result reflects the latest save.
    std::vector<TSignatureState> Signatures() const { return CheckSignatures(Load(file_), file_); }

    // Declared before dir_, so it is built first and destroyed last, after the temp folder is
    // gone.
    test::TBaseDataGuard guard_;
    test::TTempDir dir_;
    std::string file_;
};

// A wrong password (or an unknown person) signs nothing and leaves the data
// as they were; the attempt is the newest entry of the trail.
TEST_F(SignedFile, AWrongPasswordIsRefusedAndRecorded)
{
    // A known person with a wrong password and an unknown name must both give the same
    // wrong-credentials message.
    for (const char* user : { "Erika^Muster", "Niemand" }) {
        // Taken before the attempt and compared after it to show the signed data did not change.
        std::string contentBefore = SignedContentHash(Load(file_));
        TSignResult r = Sign(TSignMeaning::Created, user, "FALSCH");
        EXPECT_EQ(r.outcome, TSignOutcome::Refused);
        EXPECT_EQ(r.message, kSignWrongCredentials);
        TSectionFile after = Load(file_);
        EXPECT_EQ(SignedContentHash(after), contentBefore);
        // Index 0 is what this test expects when no signature section was added.
        EXPECT_EQ(after.FindSection(kSignatureSection).index, 0);
        // The refused attempt is written to the trail, yet the trail still checks without
        // findings, and its newest entry holds the typed user and the German label of the meaning.
        TAuditTrail trail = CheckAuditTrailOfFile(after, file_);
        EXPECT_TRUE(trail.findings.empty());
        ASSERT_FALSE(trail.entries.empty());
        EXPECT_EQ(trail.entries.back().Action(), TAuditAction::SignatureRefused);
        EXPECT_EQ(trail.entries.back().newValue, user);
        EXPECT_EQ(trail.entries.back().object, "Erstellt");
    }
}

// Five wrong passwords in a row at signing lock the person: the right one is
// refused then, each attempt in the trail.
TEST_F(SignedFile, FiveWrongPasswordsLockTheSigner)
{
    // Four failures give the plain message; the fifth failure is the one that locks, so it already
    // answers with the lock message.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Sign(TSignMeaning::Created, "Erika Muster", "falsch").message, kSignWrongCredentials);
    EXPECT_EQ(Sign(TSignMeaning::Created, "Erika Muster", "falsch").message, kSignPersonLocked);
    // Once locked, the right password is refused too.
    EXPECT_EQ(Sign(TSignMeaning::Created, "Erika Muster", "labor").message, kSignPersonLocked);
    TAuditTrail trail = CheckAuditTrailOfFile(Load(file_), file_);
    // Six refused entries: the five wrong passwords plus the right one tried while locked.
    EXPECT_EQ(std::count_if(trail.entries.begin(), trail.entries.end(),
                  [](const TAuditEntry& e) { return e.Action() == TAuditAction::SignatureRefused; }),
        6);
    EXPECT_TRUE(Signatures().empty());
    // Releasing the lock in the base data folder lets the right password sign again.
    ASSERT_TRUE(ReleaseLockedPerson(BaseData().path, "Erika Muster"));
    EXPECT_EQ(Sign(TSignMeaning::Created, "Erika Muster", "labor").outcome, TSignOutcome::Signed);
}

// The signature holds until the data change; a change of the data makes it
// invalid, a later signature of the new version is valid.
TEST_F(SignedFile, ALaterChangeBreaksTheSignature)
{
    // Lower case with a blank still finds the person stored with '^'; name and user id are kept in
    // the blank form.
    TSignResult r = Sign(TSignMeaning::Created, "erika muster", "labor");
    ASSERT_EQ(r.outcome, TSignOutcome::Signed) << r.message;
    std::vector<TSignatureState> s = Signatures();
    ASSERT_EQ(s.size(), 1U);
    EXPECT_TRUE(s[0].valid);
    EXPECT_EQ(s[0].signature.name, "Erika Muster");
    EXPECT_EQ(s[0].signature.userId, "Erika Muster");
    TAuditTrail trail = CheckAuditTrailOfFile(Load(file_), file_);
    EXPECT_TRUE(trail.findings.empty());
    EXPECT_EQ(trail.entries.back().Action(), TAuditAction::Signature);
    {
        // Changing only the title in an edit save is enough to break the signature, so the title
        // is part of the signed content.
        TSectionFile list;
        ASSERT_TRUE(list.LoadFile(file_, kOpenEdit));
        list.SetTitle(list.Title() + " geändert");
        ASSERT_TRUE(list.SaveFile(file_, kOpenEdit));
    }
    s = Signatures();
    ASSERT_EQ(s.size(), 1U);
    EXPECT_FALSE(s[0].valid);
    EXPECT_NE(SignatureText(s[0]).find("ungültig (Daten nach der Unterschrift geändert)"), std::string::npos);
    // A level-0 person may release, and signs the changed version.
    ASSERT_EQ(Sign(TSignMeaning::Released, "Karl^Prüfer", "chef").outcome, TSignOutcome::Signed);
    s = Signatures();
    ASSERT_EQ(s.size(), 2U);
    // Listed newest first: index 0 is the new valid signature, index 1 the old one broken by the
    // title change.
    EXPECT_TRUE(s[0].valid);
    EXPECT_EQ(s[0].signature.meaning, TSignMeaning::Released);
    EXPECT_FALSE(s[1].valid);
}

// The section copied into another file, with the same data or other data,
// holds no valid signature there.
TEST_F(SignedFile, ASignatureCopiedIntoAnotherFileIsInvalidThere)
{
    ASSERT_EQ(Sign(TSignMeaning::Created, "Erika^Muster", "LABOR").outcome, TSignOutcome::Signed);
    std::string same = dir_.File("kopie.mwk");
    // A byte-identical copy under another name already fails, so a signature is bound to its file
    // and not only to the content.
    std::filesystem::copy_file(file_, same);
    EXPECT_FALSE(CheckSignatures(Load(same), same).at(0).valid);
    std::string other = test::CopyDemoFile(dir_, "blei_messunsicherheit.mun");
    TSectionFile target = Load(other);
    TSectionFile source = Load(file_);
    int from = source.FindSection(kSignatureSection).index;
    // Copies the signature section's lines verbatim into a new section of a different file, in
    // memory only.
    target.AssignSection(target.AddSection(kSignatureSection).index, source.Lines(from));
    EXPECT_FALSE(CheckSignatures(target, other).at(0).valid);
    // The source, checked at its own path, stays valid, so the failures above come from the other
    // file.
    EXPECT_TRUE(CheckSignatures(source, file_).at(0).valid);
}

// The rules: rights per meaning, one meaning per person and version unless
// allowed, a broken trail refuses with its reason.
TEST_F(SignedFile, RightsMeaningsAndABrokenTrail)
{
    // Level 2 may sign nothing, and level 1 may not give Released.
    EXPECT_EQ(Sign(TSignMeaning::Created, "Gast", "gast").outcome, TSignOutcome::Refused);
    EXPECT_EQ(Sign(TSignMeaning::Released, "Erika^Muster", "labor").outcome, TSignOutcome::Refused);
    ASSERT_EQ(Sign(TSignMeaning::Created, "Karl^Prüfer", "chef").outcome, TSignOutcome::Signed);
    // By default a person gives one meaning per version, so releasing after creating is refused
    // with a message that names the first meaning.
    TSignResult twice = Sign(TSignMeaning::Released, "Karl^Prüfer", "chef");
    EXPECT_EQ(twice.outcome, TSignOutcome::Refused);
    EXPECT_EQ(twice.message,
        "Unterschrift abgelehnt: Karl Prüfer hat diese Fassung schon mit \"Erstellt\" unterschrieben.");
    TSignPolicy several;
    several.severalMeanings = true;
    // With severalMeanings the same person may add Released, but repeating a meaning is still
    // refused, which leaves two signatures.
    EXPECT_EQ(Sign(TSignMeaning::Released, "Karl^Prüfer", "chef", several).outcome, TSignOutcome::Signed);
    EXPECT_EQ(Sign(TSignMeaning::Released, "Karl^Prüfer", "chef", several).outcome, TSignOutcome::Refused);
    EXPECT_EQ(Signatures().size(), 2U);
    {
        // Saved while the bypass is alive, outside the audit, so the trail no longer matches the
        // file.
        TAuditBypass outside;
        TSectionFile list = Load(file_);
        list.SetTitle("von Hand");
        ASSERT_TRUE(list.SaveFile(file_, kOpenExclusive));
    }
    // A refusal caused by the broken trail must leave the file byte for byte as it was.
    std::string before = Bytes(file_);
    TSignResult broken = Sign(TSignMeaning::Created, "Erika^Muster", "labor");
    EXPECT_EQ(broken.outcome, TSignOutcome::Refused);
    // rfind at position 0 checks only the prefix; the trail's reason follows it.
    EXPECT_EQ(broken.message.rfind("Unterschrift nicht möglich: ", 0), 0U) << broken.message;
    EXPECT_EQ(Bytes(file_), before);
}

// Twenty signatures are all listed, newest first.
TEST_F(SignedFile, TwentySignaturesNewestFirst)
{
    TSignPolicy policy;
    // Every round saves a new title and signs it, alternating two level-1 persons, so each new
    // version breaks all earlier signatures.
    for (int i = 0; i < 20; ++i) {
        TSectionFile list;
        ASSERT_TRUE(list.LoadFile(file_, kOpenEdit));
        list.SetTitle("Fassung " + std::to_string(i));
        ASSERT_TRUE(list.SaveFile(file_, kOpenEdit));
        ASSERT_EQ(Sign(TSignMeaning::Created, i % 2 == 0 ? "Erika^Muster" : "Zweite^Person",
                      i % 2 == 0 ? "labor" : "zweite")
                      .outcome,
            TSignOutcome::Signed);
    }
    std::vector<TSignatureState> s = Signatures();
    ASSERT_EQ(s.size(), 20U);
    // Round 19 is odd, so the newest and only valid signature is the second person's.
    EXPECT_TRUE(s[0].valid);
    EXPECT_EQ(s[0].signature.userId, "Zweite Person");
    for (std::size_t i = 1; i < s.size(); ++i) {
        EXPECT_FALSE(s[i].valid) << i;
        // EXPECT_GE allows neighbours to share a time stamp.
        EXPECT_GE(s[i - 1].signature.utc, s[i].signature.utc);
    }
}

// The menu's questions: meaning, signer (the person logged in unless
// another is typed) and password; the outcome as a message.
TEST_F(SignedFile, TheDialogAsksMeaningSignerAndPassword)
{
    // Set with a leading blank; the password prompt checked below shows the name without it.
    CurrentUser().name = " Erika Muster";
    {
        TScriptedDialogs dialogs;
        // Answer 0 picks the first meaning; the two texts answer the signer and the password
        // prompts in that order.
        dialogs.answers = { 0 };
        dialogs.texts = { "Erika Muster", "falsch" };
        EXPECT_FALSE(AskSignFile(file_));
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string> { kSignWrongCredentials });
        // Three requests: the meaning list, the signer and the password.
        ASSERT_EQ(dialogs.requests.size(), 3U);
        EXPECT_EQ(
            dialogs.requests[0].items, (std::vector<std::string> { "Erstellt", "Geprüft", "Freigegeben" }));
        EXPECT_EQ(dialogs.requests[2].what, "EnterPassword");
        EXPECT_EQ(dialogs.requests[2].detail, "Passwort von Erika Muster :");
    }
    {
        TScriptedDialogs dialogs;
        // Answer 2 picks the third item, Released, which a level-0 signer may give.
        dialogs.answers = { 2 };
        dialogs.texts = { "Karl Prüfer", "chef" };
        EXPECT_TRUE(AskSignFile(file_));
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string> { "Unterschrieben: Freigegeben, Karl Prüfer" });
    }
    EXPECT_EQ(Signatures().at(0).signature.meaning, TSignMeaning::Released);
}

// A file without signatures stays as it is; the stored line reads back.
TEST(ESignature, LinesAndMeanings)
{
    // The '^' in the user id and the last field 'ab' show how both are written into the line.
    TESignature s { "Erika Muster", "Erika^Muster", "2026-12-14T06:50:00Z", TSignMeaning::Checked, "ab" };
    std::string line = SignatureLine(s);
    // Caret-separated: tag, time, meaning code, name, user id with its '^' turned to a blank, then
    // the last field.
    EXPECT_EQ(line, "SIG^2026-12-14T06:50:00Z^geprueft^Erika Muster^Erika Muster^ab");
    auto back = ParseSignatureLine(line);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->meaning, TSignMeaning::Checked);
    // An unknown meaning code makes the whole line unreadable.
    EXPECT_FALSE(ParseSignatureLine("SIG^x^unbekannt^a^b^c").has_value());
    // The display text uses the German label and the time cut to minutes, marked UTC.
    EXPECT_EQ(SignatureText({ s, true }), "Geprüft: Erika Muster, 2026-12-14 06:50 UTC");
    // Code and meaning convert back and forth for each of the three meanings.
    for (auto m : { TSignMeaning::Created, TSignMeaning::Checked, TSignMeaning::Released })
        EXPECT_EQ(SignMeaningOfCode(SignMeaningCode(m)), m);
}

TEST(SignPolicy, DefaultsAndStoredLines)
{
    // Default policy: level 0 may give every meaning, level 1 only Created, levels 2 and 3
    // nothing.
    TSignPolicy d;
    EXPECT_TRUE(d.Allows(0, TSignMeaning::Released));
    EXPECT_TRUE(d.Allows(1, TSignMeaning::Created));
    EXPECT_FALSE(d.Allows(1, TSignMeaning::Checked));
    EXPECT_FALSE(d.Allows(2, TSignMeaning::Created));
    EXPECT_FALSE(d.Allows(3, TSignMeaning::Created));
    // One line per level as 'level=letters'; the reads below show E for Created and G for Checked,
    // and an empty right side allows nothing.
    EXPECT_EQ(SignPolicyLines(d), (std::vector<std::string> { "0=EGF", "1=E", "2=", "3=" }));
    // Reading takes the given levels and turns a MEHRFACH line into severalMeanings;
    // administratorSigns stays off.
    TSignPolicy p = ReadSignPolicy({ "1=EG", "2=E", "MEHRFACH=X" });
    EXPECT_TRUE(p.Allows(1, TSignMeaning::Checked));
    EXPECT_TRUE(p.Allows(2, TSignMeaning::Created));
    EXPECT_TRUE(p.severalMeanings);
    EXPECT_FALSE(p.administratorSigns);
    // Writing, reading and writing again yields the same lines.
    EXPECT_EQ(SignPolicyLines(ReadSignPolicy(SignPolicyLines(p))), SignPolicyLines(p));
}

}
