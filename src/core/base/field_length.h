#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zam {

// A text field and the characters it holds.
struct TFieldLimit {
    std::string_view name; // "Methode"
    std::size_t length;
};

// The header fields of the data files: title, method, parameter and measured value.
inline constexpr TFieldLimit kTitleField { "Titel", 50 };
inline constexpr TFieldLimit kMethodField { "Methode", 40 };
inline constexpr TFieldLimit kParameterField { "Parameter", 30 };
inline constexpr TFieldLimit kMeasuredField { "Messwert", 30 };

// The four header texts (title, method, parameter, measured value), trimmed,
// against their fields; each kept when it is the text stored before. The
// index (0..3) of the first that does not fit, after its message; -1 when all fit.
using THeadTexts = std::array<std::string, 4>;
int FirstHeadTooLong(const THeadTexts& texts, const THeadTexts& stored);

// "Methode: höchstens 40 Zeichen!\r(eingegeben: 41 Zeichen)"
std::string FieldTooLongMessage(const TFieldLimit& field, std::size_t typed);

// True when the text fits the field, or is the text stored before (a longer
// text an earlier version stored is kept as it is); else the message, false.
// Nothing is ever cut.
bool FieldFits(const TFieldLimit& field, std::string_view text, std::string_view stored = {});

}
