#include "app/password_check.h"

#include "base/text_utils.h"

namespace zam {

bool PasswordMatches(std::string_view personLine, std::string_view password)
{
    // a damaged line without a password field never opens
    if (personLine.size() < 11)
        return false;
    std::string stored = UpperCase(Trim(std::string(personLine.substr(1, 10))));
    std::string entered = UpperCase(std::string(password)).substr(0, 10);
    return entered == stored;
}

}
