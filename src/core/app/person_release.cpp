#include "app/person_release.h"

#include "app/base_data.h"
#include "app/credential_check.h"
#include "app/user_rights.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zam {

bool ReleaseLockedPersonByChoice()
{
    if (CurrentUser().rights != 0) {
        ShowError("Nur mit Rechtestufe 0 änderbar.");
        return false;
    }
    std::vector<std::string> locked;
    std::vector<std::string> shown;
    for (const std::string& person : BaseData().Persons()) {
        std::string name = PersonLineName(person);
        if (!name.empty() && IsPersonLocked(BaseData().path, name)) {
            locked.push_back(name);
            std::string text = name;
            std::replace(text.begin(), text.end(), '^', ' ');
            shown.push_back(text);
        }
    }
    if (locked.empty()) {
        ShowInfo("Keine Person ist nach Fehlversuchen gesperrt.");
        return false;
    }
    int chosen = ChooseFromList({ .caption = "Gesperrte Personen freigeben",
        .label = "Nach fünf Fehlversuchen gesperrt :",
        .items = shown });
    if (chosen < 0 || chosen >= static_cast<int>(locked.size()))
        return false;
    auto k = static_cast<std::size_t>(chosen);
    if (!ReleaseLockedPerson(BaseData().path, locked[k])) {
        ShowError("Die Sperre von " + shown[k] + " ließ sich nicht aufheben.");
        return false;
    }
    ShowStatus("Sperre aufgehoben: " + shown[k]);
    return true;
}

}
