/*
 * Builds and reads the markup characters that lay out table texts. Cell composes one field as a
 * width marker followed by an alignment marker or decimal tab. StripMarkup and CleanLine both
 * remove markup through the shared WithoutMarkup walker, and CleanLine also turns control
 * characters into blanks. AppendCleanLine copies lines that contain only printable ASCII
 * unchanged, without walking them.
 */
#include "base/table_text.h"

#include "base/text_utils.h"

#include <algorithm>

namespace zam {

// Digits map from '0' upward, and DigitWidth inverts the mapping: WidthDigit(12) is '<', and any
// character below '0' gives a negative width.
char WidthDigit(int d) { return static_cast<char>(48 + d); }
int DigitWidth(char c) { return static_cast<unsigned char>(c) - 48; }

std::string FieldWidth(int d) { return std::string(1, markup::kFieldWidth) + WidthDigit(d); }

std::string RightText(std::string_view text) { return markup::kRight + TrimLeft(text); }

std::string CentreText(std::string_view text) { return markup::kCentre + Trim(text); }

std::string Cell(std::string_view text, int width, TAlign alignment, int digits)
{
    std::string out;
    if (width > 0)
        out = FieldWidth(width);
    // A rule cell is only the rule character after any width marker; its text is neither aligned
    // nor trimmed.
    if (text == "|" || text == std::string_view(&markup::kDashedLine, 1))
        return out + std::string(text);
    // Right alignment puts a decimal tab and its digit count in front of the text when digits are
    // given, otherwise the plain right marker. Example: (" 5", 6, Right, 2) gives kFieldWidth '6'
    // kRightTab '2' "5".
    if (alignment == TAlign::Right) {
        if (digits > 0)
            out += std::string(1, markup::kRightTab) + WidthDigit(digits);
        else
            out += markup::kRight;
        return out + TrimLeft(text);
    }
    if (alignment == TAlign::Centre)
        return out + markup::kCentre + Trim(text);
    if (alignment == TAlign::Spread)
        return out + markup::kSpread + TrimRight(text);
    // Left is the fallback for every other alignment. A left field with neither digits nor a width
    // still gets FieldWidth(0), so its text always follows a field marker.
    if (digits > 0)
        out += std::string(1, markup::kLeftTab) + WidthDigit(digits);
    else if (width <= 0)
        out += FieldWidth(0);
    return out + TrimRight(text);
}

namespace {
    // The markup of a table text left out while its other characters go to
    // put: a "%%" head (six characters), the plain markup characters and
    // those that take the next character with them.
    template <typename Put> void WithoutMarkup(std::string_view text, Put put)
    {
        // A "%%" text shorter than six characters is dropped entirely.
        if (text.size() >= 2 && text[0] == '%' && text[1] == '%')
            text.remove_prefix(text.size() >= 6 ? 6 : text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            switch (text[i]) {
            case markup::kSolidLine:
            case markup::kSpread:
            case markup::kDashedLine:
            case markup::kUnderline:
            case markup::kRight:
            case markup::kCentre:
                break;
            // These markers consume the digit or character that follows them; when such a marker
            // ends the text, the increment simply ends the loop.
            case markup::kRightTab:
            case markup::kSkipNext:
            case markup::kLeftTab:
            case markup::kFieldWidth:
                ++i;
                break;
            default:
                put(text[i]);
            }
        }
    }

    // Bytes 0 to 31 become spaces, including tabs and carriage returns.
    char Blanked(char c) { return static_cast<unsigned char>(c) < 32 ? ' ' : c; }
}

std::string StripMarkup(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    WithoutMarkup(text, [&out](char c) { out += c; });
    return out;
}

std::string ControlToBlank(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = Blanked(c);
    return out;
}

void AppendCleanLine(std::string& out, std::string_view text)
{
    // most lines are printable ASCII without markup and stay as they are
    // (every markup character but the solid line lies above ASCII)
    static_assert(static_cast<unsigned char>(markup::kFieldWidth) >= 128
        && static_cast<unsigned char>(markup::kLeftTab) >= 128
        && static_cast<unsigned char>(markup::kRightTab) >= 128
        && static_cast<unsigned char>(markup::kRight) >= 128
        && static_cast<unsigned char>(markup::kCentre) >= 128
        && static_cast<unsigned char>(markup::kSpread) >= 128
        && static_cast<unsigned char>(markup::kDashedLine) >= 128
        && static_cast<unsigned char>(markup::kUnderline) >= 128
        && static_cast<unsigned char>(markup::kSkipNext) >= 128);
    // The plain test must also reject the solid line, because it is the one markup character
    // inside printable ASCII.
    bool plain = !text.starts_with("%%") && std::all_of(text.begin(), text.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u >= 32 && u < 128 && c != markup::kSolidLine;
    });
    if (plain) {
        out.append(text);
        return;
    }
    // The slow path writes straight into out: removing markup can only shorten the text, so
    // text.size() bytes are enough, and the string is shrunk afterwards.
    std::size_t start = out.size();
    out.resize(start + text.size());
    char* to = out.data() + start;
    WithoutMarkup(text, [&to](char c) { *to++ = Blanked(c); });
    out.resize(static_cast<std::size_t>(to - out.data()));
}

std::string CleanLine(std::string_view text)
{
    std::string out;
    AppendCleanLine(out, text);
    return out;
}

}
