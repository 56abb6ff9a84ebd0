#include "app/person_password.h"

#include "app/base_data.h"
#include "app/user_rights.h"
#include "base/text_utils.h"

#include <algorithm>

namespace zam {

namespace {
    // A person's name as signatures hold it: the stored "^" is a blank.
    std::string Blanked(std::string text)
    {
        std::replace(text.begin(), text.end(), '^', ' ');
        return Trim(text);
    }
}

std::optional<TPersonEntry> FindPerson(std::string_view userId)
{
    std::string wanted = UpperCase(Blanked(std::string(userId)));
    if (wanted.empty())
        return std::nullopt;
    TBaseData& base = BaseData();
    for (const std::string& line : base.Persons()) {
        if (line.size() < 11 || UpperCase(Blanked(PersonLineName(line))) != wanted)
            continue;
        TPersonEntry person;
        person.line = line;
        person.userId = Blanked(PersonLineName(line));
        person.name = Trim(UserNameOf(line));
        int rights = line[0] - '0';
        person.rights = rights >= 0 && rights <= 2 ? rights : 2;
        if (person.rights == kRightsAppend && IsReadOnlyPerson(base.SectionLines(kReadOnlySection), line))
            person.rights = kRightsReadOnly;
        person.builtInAdministrator = line == kBuiltInAdministrator;
        return person;
    }
    return std::nullopt;
}

}
