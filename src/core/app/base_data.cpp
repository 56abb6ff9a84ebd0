/*
 * Keeps the laboratory's base data in one process-wide TBaseData. BaseDataStart finds or creates
 * the base data file, and ReadPresets and LoadSignRecord fill the presets, separator, export
 * target, reference option and signature block from a loaded TSectionFile. The readers
 * (SectionLines, Persons, ChooseUnit, GetIoControl) each load the file again through Load, so they
 * see it as it is on disk at that moment. CheckLogin sets the process-wide CurrentUser from a
 * person line. SaveBaseData writes an edited file with a backup and releases the editing lock.
 */
#include "app/base_data.h"

#include "app/credential_check.h"

#include "app/io_control.h"
#include "app/settings.h"
#include "app/user_rights.h"
#include "base/dates.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "platform/user_dialogs.h"

#include <algorithm>

namespace zam {

namespace {
    // Default text of each preset, indexed as TPresetIndex. Positions 8 and 9 have neither a
    // default nor a label, and option presets are "X" when on, as PresetOption tests.
    const std::array<const char*, kPresetCount> kDefaults
        = { "95", "99", "95", "95", "1", "4", "95", "99", "", "", "X", "", "X", "X", "", ";", "", "60" };

    const std::array<const char*, kPresetCount> kLabels = {
        "Ausreißertest, untere Arbeitsbereichsgrenze :  p =",
        "Varianzenvergleiche, F-Test :  p =",
        "Konfidenzintervalle Wiederfindungsfunktion :  p =",
        "Erfassungsgrenze, etc., Probenanalyse :  p =",
        "Anz. Messungen Analysenprobe :  m =",
        "Reziproke rel. Ergebnisunsicherheit (Bestimmungsgr.) : k =",
        "Regelkarten  -  Vergleich Mittelwerte :  p =",
        "Regelkarten  -  Vergleich Varianzen :  p =",
        "",
        "",
        "Erweiterter Datei-Auswahldialog ",
        "Nur lineare Kalibrierfunktionen anzeigen/verwenden ",
        "Warnung bei Parameterwerten = 0 ",
        "Warnung bei Messwerten < 0 ",
        "Kontrollkartengraphik: Lfd. Nummer  statt  Datum und Zeit ",
        "Trennzeichen in csv-Dateien :",
        " Gesamt-Ergebnisexport : ",
        "für Kontrollkarten-Intervallstatistik :  ",
    };

    // Each search resumes after the inserted text, so a replacement that contains from is not
    // replaced again; "$NAME $NAME" with "Ann" gives "Ann Ann".
    std::string ReplaceAll(std::string text, std::string_view from, const std::string& to)
    {
        std::size_t p = 0;
        while ((p = text.find(from, p)) != std::string::npos) {
            text.replace(p, from.size(), to);
            p += to.size();
        }
        return text;
    }
}

std::string DefaultPreset(int k)
{
    return k >= 0 && k < kPresetCount ? kDefaults[static_cast<std::size_t>(k)] : "";
}
std::string PresetLabel(int k)
{
    return k >= 0 && k < kPresetCount ? kLabels[static_cast<std::size_t>(k)] : "";
}

TUser& CurrentUser()
{
    static TUser user;
    return user;
}

TBaseData::TBaseData() { ResetPresets(); }

void TBaseData::ResetPresets()
{
    for (int k = 0; k < kPresetCount; ++k)
        Presets[static_cast<std::size_t>(k)] = DefaultPreset(k);
    csvSeparator = ';';
    exportTarget = 0;
    referencesOutsideDataFolder = false;
}

void TBaseData::BaseDataStart(const std::string& startDirectory, bool create)
{
    csvSeparator = ';';
    path = JoinPath(startDirectory, kBaseDataFileName);
    // Without the file, the path is cleared when create is false or when writing the new file
    // fails. An empty path makes every Load fail, so the presets keep their defaults and the
    // signature block stays empty.
    if (!FileExists(path) && !create) {
        path.clear();
    } else if (!FileExists(path)) {
        bool made = WriteScrambledLines(path,
            { "ZAM-Basisdaten", "[PERSONEN]", "[METHODEN]", "[DIMENSIONEN]", "[PARAMETER]", "[MESSWERTE]" });
        if (!made)
            path.clear();
    }
    ResetPresets();
    TSectionFile list;
    if (Load(list, 0))
        ReadPresets(list);
    signRecord = TSignRecord();
    LoadSignRecord(list);
}

bool TBaseData::Load(TSectionFile& list, int mode) const
{
    list.Clear();
    return !path.empty() && list.LoadFile(path, mode);
}

void TBaseData::ReadPresets(const TSectionFile& list)
{
    ResetPresets();
    TSectionRef ref = list.FindSection("[PWERTE]");
    if (ref.index != 0) {
        // Each preset is the line at its own index in [PWERTE], cut to 12 characters. Without the
        // section the defaults set just above remain.
        for (int k = 0; k < kPresetCount; ++k)
            Presets[static_cast<std::size_t>(k)] = list.GetLine(ref.index, k).substr(0, 12);
    }
    // Only "," is kept as the separator; any other text becomes ";" both in the field and in the
    // preset itself. The result is handed on to Settings.
    if (Presets[kPresetCsvSeparator] == ",") {
        csvSeparator = ',';
    } else {
        csvSeparator = ';';
        Presets[kPresetCsvSeparator] = ";";
    }
    Settings().SetCsvSeparator(csvSeparator);
    TParsedNumber target = ParseNumber(Presets[kPresetExportTarget]);
    // The export target is clamped to 0..2: "5" gives 2, "-1" gives 0, and a text that is not a
    // number gives 0.
    exportTarget = target.Valid() ? std::clamp(target.integer, 0, 2) : 0;
    TSectionRef references = list.FindSection(kReferencesSection);
    referencesOutsideDataFolder = references.index != 0 && Trim(list.GetLine(references.index, 0)) == "X";
}

double TBaseData::PresetNumber(int k) const
{
    if (k < 0 || k >= kPresetCount)
        return 0;
    TParsedNumber n = ParseNumber(Presets[static_cast<std::size_t>(k)]);
    // A preset that is not a number falls back to its default text, so "abc" in the F-test preset
    // gives the number parsed from "99".
    return n.Valid() ? n.value : ParseReal(DefaultPreset(k));
}

bool TBaseData::LoadChoices(int code, std::vector<std::string>* methods, std::vector<std::string>* measured,
    std::vector<std::string>* parameters)
{
    TSectionFile list;
    bool loaded = Load(list, 0);
    if (loaded)
        ReadPresets(list);
    auto fill = [&](std::vector<std::string>* target, const char* section) {
        if (target == nullptr)
            return;
        target->clear();
        TSectionRef ref = list.FindSection(section);
        if (ref.index != 0)
            list.CopySectionTo(ref.index, *target);
    };
    // code is read digit by digit. For 101 the hundreds digit is 1 and the units digit is 1, so
    // methods and measured values are filled, while parameters (tens digit 0) are left untouched.
    // A null target is skipped for any digit.
    if (code / 100 % 10 >= 1)
        fill(methods, "[METHODEN]");
    if (code / 10 % 10 >= 1)
        fill(parameters, "[PARAMETER]");
    if (code % 10 >= 1)
        fill(measured, "[MESSWERTE]");
    return loaded;
}

std::string TBaseData::GetIoControl(int n) const
{
    TSectionFile list;
    Load(list, 0);
    return IoControlLineOf(list, n);
}

void TBaseData::LoadSignRecord()
{
    TSectionFile list;
    Load(list, 0);
    LoadSignRecord(list);
}

void TBaseData::LoadSignRecord(const TSectionFile& list)
{
    signRecord = TSignRecord();
    TSectionRef ref = list.FindSection("[SIGNRECORD]");
    if (ref.index == 0)
        return;
    int count = std::min(ref.count, 7);
    int b = 1;
    for (int j = 2; j < count; ++j) {
        if (!Trim(list.GetLine(ref.index, j)).empty())
            b = j;
    }
    if (count <= 2 || b <= 1)
        return;
    std::string first = list.GetLine(ref.index, 0);
    signRecord.rightAligned = !first.empty() && first[0] == '1';
    std::string flags = list.GetLine(ref.index, 1).substr(0, 30);
    // Flags are cut or padded with '0' to 30, one for each page kind 1..30 as OnPageKind reads
    // them; "11" becomes "11" followed by 28 zeros.
    signRecord.pageFlags = flags + std::string(30 - flags.size(), '0');
    std::string name = Trim(CurrentUser().name);
    for (int j = 2; j <= b; ++j) {
        // The replacement happens before the cut to 80 characters, so a long name can push text
        // off the end.
        std::string line
            = ReplaceAll(ReplaceAll(list.GetLine(ref.index, j), "$DATUM", TodayText()), "$NAME", name);
        signRecord.lines.push_back(line.substr(0, 80));
    }
    signRecord.lineCount = b - 1;
}

std::vector<std::string> TBaseData::SectionLines(const char* section) const
{
    TSectionFile list;
    std::vector<std::string> lines;
    if (Load(list, 0))
        list.CopySectionTo(list.FindSection(section).index, lines);
    return lines;
}

std::string TBaseData::ChooseUnit() const
{
    std::vector<std::string> units = SectionLines("[DIMENSIONEN]");
    // Blank entries are removed before the empty check and the sort. A cancelled or out-of-range
    // choice gives an empty text.
    units.erase(
        std::remove_if(units.begin(), units.end(), [](const std::string& u) { return Trim(u).empty(); }),
        units.end());
    if (units.empty()) {
        ShowError("Keine Dimensionen\rzur Auswahl vorhanden!");
        return {};
    }
    std::sort(units.begin(), units.end());
    int i = ChooseFromList(
        { .caption = "Einheit ergänzen/ändern", .label = "Neue Einheit auswählen:", .items = units });
    if (i < 0 || i >= static_cast<int>(units.size()))
        return {};
    return Trim(units[static_cast<std::size_t>(i)]);
}

std::vector<std::string> TBaseData::Persons() const
{
    std::vector<std::string> persons = SectionLines("[PERSONEN]");
    // A line starting with '0' is a full-rights person. Without one, the built-in administrator is
    // appended last, after the file's persons.
    bool admin = std::any_of(
        persons.begin(), persons.end(), [](const std::string& p) { return !p.empty() && p[0] == '0'; });
    if (!admin)
        persons.emplace_back(kBuiltInAdministrator);
    return persons;
}

std::string UserNameOf(const std::string& personLine)
{
    // The name field starts at offset 11 and holds up to 40 characters; a shorter line gives just
    // the leading blank.
    std::string name = personLine.size() > 11 ? personLine.substr(11, 40) : std::string();
    std::replace(name.begin(), name.end(), '^', ' ');
    name = " " + name;
    if (name == " Qualitätssicherungs-Beauftragter")
        name = " Qualitätssicherungs-B.";
    return name;
}

bool TBaseData::CheckLogin(int personIndex, const std::string& password) const
{
    std::vector<std::string> persons = Persons();
    if (personIndex < 0 || personIndex >= static_cast<int>(persons.size()))
        return false;
    const std::string& line = persons[static_cast<std::size_t>(personIndex)];
    switch (CheckCredentials(path, line, password)) {
    case TCredential::Accepted:
        break;
    case TCredential::Locked:
        ShowError(kPersonLockedMessage);
        return false;
    case TCredential::Refused:
        return false;
    }
    // The first character is the rights digit, and anything outside 0..2 gives 2. A level-2 person
    // named in the read-only section is then lowered to read-only.
    int rights = line[0] - '0';
    TUser& user = CurrentUser();
    user.name = UserNameOf(line);
    user.rights = rights >= 0 && rights <= 2 ? rights : 2;
    if (user.rights == kRightsAppend && IsReadOnlyPerson(SectionLines(kReadOnlySection), line))
        user.rights = kRightsReadOnly;
    user.loggedIn = true;
    SetLockUserName(Trim(user.name));
    return true;
}

bool TBaseData::SaveBaseData(TSectionFile& list) const
{
    if (path.empty())
        return false;
    // The previous file becomes the backup copy; it is copied rather than
    // renamed so that a failed save still leaves the file itself in place.
    MakeBackupCopy(path);
    bool ok = list.SaveFile(path, 1);
    // The lock is released whether or not the save succeeded; only a success is reported in the
    // status line.
    ReleaseLock(path);
    if (ok)
        ShowStatus("Gespeichert: " + path);
    return ok;
}

TBaseData& BaseData()
{
    static TBaseData data;
    return data;
}

}
