#pragma once

#include <string>
#include <string_view>

namespace zam {

// A text of the program made safe for HTML content and attribute values:
// & < > " and ' written as character references; every other byte is kept.
std::string HtmlEscape(std::string_view text);

// A file path (UTF-8) as the address of a link: the folder separators as
// "/", every byte outside the unreserved characters written as %XX.
std::string UrlPathEscape(std::string_view path);

}
