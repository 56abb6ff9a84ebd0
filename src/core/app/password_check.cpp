#include "app/password_check.h"

#include "app/password_hash.h"
#include "app/password_store.h"
#include "base/text_utils.h"

namespace zam {

bool PasswordMatches(
    std::string_view personLine, std::string_view password, const std::vector<std::string>& passwordLines)
{
    // a damaged line without a password field never opens
    if (personLine.size() < 11)
        return false;
    std::string column = Trim(std::string(personLine.substr(1, 10)));
    // in capitals and ten characters at most, as the person editor keeps it
    std::string entered = UpperCase(std::string(password)).substr(0, 10);
    if (IsPasswordToken(column)) {
        std::string hash = PasswordHashOf(passwordLines, column);
        return !hash.empty() && VerifyPassword(hash, entered);
    }
    return entered == UpperCase(column);
}

}
