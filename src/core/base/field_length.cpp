/*
 * Checks header texts against their field lengths, showing an error box for a text that is too
 * long.
 */
#include "base/field_length.h"

#include "base/text_utils.h"
#include "platform/user_dialogs.h"

namespace zam {

std::string FieldTooLongMessage(const TFieldLimit& field, std::size_t typed)
{
    return std::string(field.name) + ": höchstens " + std::to_string(field.length)
        + " Zeichen!\r(eingegeben: " + std::to_string(typed) + " Zeichen)";
}

bool FieldFits(const TFieldLimit& field, std::string_view text, std::string_view stored)
{
    // A text unchanged from the stored one passes at any length.
    if (text.size() <= field.length || text == stored)
        return true;
    ShowError(FieldTooLongMessage(field, text.size()));
    return false;
}

int FirstHeadTooLong(const THeadTexts& texts, const THeadTexts& stored)
{
    constexpr std::array<TFieldLimit, 4> kFields { kTitleField, kMethodField, kParameterField,
        kMeasuredField };
    // Stops at the first misfit, so only one error box appears.
    for (std::size_t k = 0; k < kFields.size(); ++k)
        if (!FieldFits(kFields[k], Trim(texts[k]), Trim(stored[k])))
            return static_cast<int>(k);
    return -1;
}

}
