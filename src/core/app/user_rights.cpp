#include "app/user_rights.h"

#include "base/text_utils.h"

#include <algorithm>
#include <array>

namespace zam {

bool MayChangeData(int rights) { return rights < kRightsReadOnly; }

std::string PersonLineName(std::string_view personLine)
{
    constexpr std::size_t kNameStart = 11;
    constexpr std::size_t kNameLength = 40;
    return personLine.size() > kNameStart ? Trim(personLine.substr(kNameStart, kNameLength)) : std::string();
}

namespace {
    // A name as the names compare: a caret is a blank, capitals and blanks around aside.
    std::string Compared(std::string name)
    {
        std::replace(name.begin(), name.end(), '^', ' ');
        return UpperCase(Trim(name));
    }
}

bool IsReadOnlyPerson(const std::vector<std::string>& readOnlyNames, std::string_view personLine)
{
    std::string name = Compared(PersonLineName(personLine));
    return !name.empty()
        && std::any_of(readOnlyNames.begin(), readOnlyNames.end(),
            [&](const std::string& n) { return Compared(n) == name; });
}

std::string RightsDescription(int rights)
{
    static const std::array<const char*, kRightsLevelCount> kDescriptions { {
        "Alle Rechte: auch Basisdaten verwalten und Kontrollkarten-Parameter korrigieren.",
        "Auswertungen anlegen und korrigieren, auch gespeicherte (alte) Kontrollkartenwerte "
        "überschreiben, Kontrollkarten anlegen, Vorperiode abschließen, Grenzen überprüfen; keine "
        "Basisdaten.",
        "Neue Auswertungen anlegen und an Kontrollkarten Werte anfügen (sieht die letzten fünf Werte, "
        "ändert keine gespeicherten); ansehen, drucken, exportieren.",
        "Alles öffnen, ansehen, drucken und exportieren; ändert nichts.",
    } };
    return kDescriptions[static_cast<std::size_t>(std::clamp(rights, 0, kRightsLevelCount - 1))];
}

}
