/*
 * Two byte-wise escapers that each build a new string from their input: one for HTML text and
 * attribute values, one for a file path used as the address of a link.
 */
#include "output/html_text.h"

#include <cctype>

namespace zam {

std::string HtmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string UrlPathEscape(std::string_view path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : path) {
        auto u = static_cast<unsigned char>(c);
        // Both separator kinds become "/", and every other reserved byte becomes two upper-case
        // hex digits, so a path such as a\b c.pdf gives a/b%20c.pdf.
        if (c == '\\' || c == '/')
            out += '/';
        else if (std::isalnum(u) != 0 || c == '-' || c == '_' || c == '.' || c == '~')
            out += c;
        else {
            out += '%';
            out += kHex[u >> 4U];
            out += kHex[u & 15U];
        }
    }
    return out;
}

}
