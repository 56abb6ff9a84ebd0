#include "app/help_search.h"

#include "base/file_names.h"
#include "base/os_path.h"
#include "base/text_utils.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace zam {

namespace {
    // Capitals of Windows-1252 as small letters, umlauts included.
    std::string Folded(std::string_view text)
    {
        std::string out(text);
        for (char& ch : out) {
            auto c = static_cast<unsigned char>(ch);
            if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
                ch = static_cast<char>(c + 0x20);
        }
        return out;
    }

    // An entity of the page, in Windows-1252 as the literals here are.
    std::string Entity(const std::string& name)
    {
        static const std::pair<const char*, const char*> named[] = { { "amp", "&" }, { "lt", "<" },
            { "gt", ">" }, { "quot", "\"" }, { "nbsp", " " }, { "auml", "ä" }, { "ouml", "ö" },
            { "uuml", "ü" }, { "Auml", "Ä" }, { "Ouml", "Ö" }, { "Uuml", "Ü" }, { "szlig", "ß" } };
        for (const auto& [n, text] : named)
            if (name == n)
                return text;
        if (name.size() > 1 && name[0] == '#') {
            long code = name[1] == 'x' ? std::strtol(name.c_str() + 2, nullptr, 16)
                                       : std::strtol(name.c_str() + 1, nullptr, 10);
            if (code > 0 && code < 256)
                return std::string(1, static_cast<char>(code));
        }
        return " ";
    }

    // Inline markup ("<b>Leer</b>werte") does not break a word; every other tag does.
    bool InlineTag(const std::string& tag)
    {
        std::size_t start = tag.find_first_not_of("</");
        std::size_t end = tag.find_first_of(" >/", start == std::string::npos ? 0 : start);
        std::string name = Folded(tag.substr(start == std::string::npos ? 0 : start,
            end == std::string::npos ? std::string::npos : end - start));
        static const char* const inlineTags[]
            = { "b", "i", "u", "em", "strong", "span", "a", "code", "tt", "sub", "sup", "font", "small" };
        return std::any_of(
            std::begin(inlineTags), std::end(inlineTags), [&](const char* t) { return name == t; });
    }

    std::string ReadFile(const std::string& file)
    {
        std::ifstream in(ToOsPath(file), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool HoldsAll(const std::string& folded, const std::vector<std::string>& words)
    {
        return std::all_of(words.begin(), words.end(),
            [&](const std::string& w) { return folded.find(w) != std::string::npos; });
    }
}

namespace {
    // Windows-1252 markup as plain text: tags out, entities resolved, white
    // space collapsed.
    std::string PlainText(const std::string& text)
    {
        std::string out;
        out.reserve(text.size());
        std::size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            if (c == '<') {
                std::size_t end = text.find('>', i);
                std::size_t next = end == std::string::npos ? text.size() : end + 1;
                if (!InlineTag(text.substr(i, next - i)))
                    out += ' ';
                i = next;
                continue;
            }
            if (c == '&') {
                std::size_t end = text.find(';', i);
                if (end != std::string::npos && end - i <= 8) {
                    out += Entity(text.substr(i + 1, end - i - 1));
                    i = end + 1;
                    continue;
                }
            }
            out += static_cast<unsigned char>(c) < 32 ? ' ' : c;
            ++i;
        }
        std::string collapsed;
        for (char c : out)
            if (c != ' ' || (!collapsed.empty() && collapsed.back() != ' '))
                collapsed += c;
        return Trim(collapsed);
    }
}

std::string HelpPageText(const std::string& html)
{
    std::string text = Utf8ToCp1252(html);
    // nothing of the head but the title is read on the page
    std::size_t body = Folded(text).find("<body");
    return PlainText(body == std::string::npos ? text : text.substr(body));
}

std::string HelpPageTitle(const std::string& html, const std::string& fileName)
{
    std::string folded = Folded(html);
    std::size_t start = folded.find("<title>");
    std::size_t end = folded.find("</title>");
    if (start == std::string::npos || end == std::string::npos || end < start)
        return fileName;
    return PlainText(Utf8ToCp1252(html.substr(start + 7, end - start - 7)));
}

std::string CompoundForms(const std::string& text)
{
    constexpr std::size_t kShortestEnd = 3;
    std::vector<std::string> tokens;
    std::istringstream in(text);
    for (std::string t; in >> t;)
        tokens.push_back(t);
    auto joining
        = [](const std::string& t) { return t == "und" || t == "oder" || t == "bzw." || t == "sowie"; };
    auto truncated = [](std::string t) {
        if (!t.empty() && t.back() == ',')
            t.pop_back();
        return t.size() > 1 && t.back() == '-' ? t.substr(0, t.size() - 1) : std::string();
    };
    std::string forms;
    for (std::size_t i = 0; i < tokens.size();) {
        std::vector<std::string> firsts;
        std::size_t j = i;
        for (; j < tokens.size(); ++j) {
            std::string first = truncated(tokens[j]);
            if (!first.empty())
                firsts.push_back(first);
            else if (firsts.empty() || !joining(tokens[j]))
                break;
        }
        if (firsts.empty() || j >= tokens.size()) {
            i = std::max(j, i + 1);
            continue;
        }
        // the completing word without the punctuation after it
        std::string last = tokens[j];
        while (!last.empty() && std::string(".,;:)!?").find(last.back()) != std::string::npos)
            last.pop_back();
        for (const std::string& first : firsts)
            for (std::size_t k = 1; k + kShortestEnd <= last.size(); ++k)
                forms += (forms.empty() ? "" : " ") + first + last.substr(k);
        i = j + 1;
    }
    return forms;
}

std::vector<THelpHit> SearchHelpPages(const std::string& folder, const std::string& query)
{
    std::vector<std::string> words;
    std::istringstream in(Folded(query));
    for (std::string w; in >> w;)
        words.push_back(w);
    if (words.empty())
        return {};
    std::vector<THelpHit> titled, others;
    std::error_code ec;
    std::string html = JoinPath(folder, "html");
    for (std::filesystem::directory_iterator it(ToOsPath(html), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = FromOsPath(it->path().filename());
        if (!LowerCase(name).ends_with(".htm"))
            continue;
        std::string file = JoinPath(html, name);
        std::string page = ReadFile(file);
        THelpHit hit { HelpPageTitle(page, name), file };
        if (HoldsAll(Folded(hit.title), words))
            titled.push_back(hit);
        else if (std::string text = HelpPageText(page);
                 HoldsAll(Folded(text + " " + CompoundForms(text)), words))
            others.push_back(hit);
    }
    auto byTitle = [](const THelpHit& a, const THelpHit& b) { return Folded(a.title) < Folded(b.title); };
    std::sort(titled.begin(), titled.end(), byTitle);
    std::sort(others.begin(), others.end(), byTitle);
    titled.insert(titled.end(), others.begin(), others.end());
    return titled;
}

}
