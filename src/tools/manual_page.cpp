#include "tools/manual_page.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace zam {

namespace {
    using TBlock = std::vector<std::string>;

    bool Blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

    std::size_t Indent(std::string_view line)
    {
        std::size_t n = line.find_first_not_of(' ');
        return n == std::string_view::npos ? line.size() : n;
    }

    std::string_view Trimmed(std::string_view line)
    {
        line.remove_prefix(Indent(line));
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        return line;
    }

    std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            start = end + 1;
        }
        return lines;
    }

    std::vector<TBlock> Blocks(const std::vector<std::string>& lines, std::size_t from)
    {
        std::vector<TBlock> blocks;
        TBlock current;
        for (std::size_t i = from; i < lines.size(); ++i) {
            if (Blank(lines[i])) {
                if (!current.empty())
                    blocks.push_back(current);
                current.clear();
            } else {
                current.push_back(lines[i]);
            }
        }
        if (!current.empty())
            blocks.push_back(current);
        return blocks;
    }

    // A minus that starts a word is an option sign, typed as such; a hyphen
    // inside a word stays a hyphen.
    std::string Escaped(std::string_view text)
    {
        std::string out;
        char before = ' ';
        for (char c : text) {
            if (c == '\\')
                out += "\\e";
            else if (c == '-' && std::string_view(" [(|\"-=").find(before) != std::string_view::npos)
                out += "\\-";
            else
                out += c;
            before = c;
        }
        return out;
    }

    // A text line must not be taken for a request.
    std::string TextLine(std::string_view text)
    {
        std::string line = Escaped(Trimmed(text));
        if (!line.empty() && (line.front() == '.' || line.front() == '\''))
            line.insert(0, "\\&");
        return line + '\n';
    }

    bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
    bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

    // One word of a synopsis or a list term: options and the program bold,
    // the upper-case stand-ins for what the user gives in italics.
    std::string WordMarked(std::string_view word, bool first)
    {
        if (first || word.front() == '-')
            return "\\fB" + Escaped(word) + "\\fR";
        std::size_t upper = 0;
        while (upper < word.size() && (IsUpper(word[upper]) || word[upper] == '_'))
            ++upper;
        bool plainAfter = upper == word.size() || !IsLower(word[upper]);
        if (upper == 0 || !plainAfter)
            return Escaped(word);
        bool wholeWord = true;
        for (char c : word.substr(upper))
            wholeWord = wholeWord && !IsLower(c);
        std::size_t marked = wholeWord ? word.size() : upper;
        return "\\fI" + Escaped(word.substr(0, marked)) + "\\fR" + Escaped(word.substr(marked));
    }

    std::string Marked(std::string_view text)
    {
        const std::string_view separators = " []|()\"";
        std::string out;
        bool first = true;
        std::size_t i = 0;
        while (i < text.size()) {
            if (separators.find(text[i]) != std::string_view::npos) {
                out += Escaped(text.substr(i, 1));
                ++i;
                continue;
            }
            std::size_t end = text.find_first_of(separators, i);
            if (end == std::string_view::npos)
                end = text.size();
            out += WordMarked(text.substr(i, end - i), first);
            first = false;
            i = end;
        }
        if (!out.empty() && (out.front() == '.' || out.front() == '\''))
            out.insert(0, "\\&");
        return out + '\n';
    }

    bool IsSynopsis(const TBlock& block) { return block.front().rfind("Aufruf: ", 0) == 0; }

    bool IsList(const TBlock& block)
    {
        if (block.size() < 2 || Indent(block.front()) != 0 || block.front().back() != ':')
            return false;
        for (std::size_t i = 1; i < block.size(); ++i) {
            if (Indent(block[i]) < 2)
                return false;
        }
        return Indent(block[1]) == 2;
    }

    // "Label: text" with a label of one word.
    std::size_t LabelEnd(const TBlock& block)
    {
        const std::string& first = block.front();
        std::size_t colon = first.find(": ");
        if (colon == std::string::npos || colon == 0 || !IsUpper(first.front()))
            return std::string::npos;
        return first.substr(0, colon).find(' ') == std::string::npos ? colon : std::string::npos;
    }

    std::string Synopsis(const TBlock& block)
    {
        std::string out = ".SH \xC3\x9C"
                          "BERSICHT\n";
        for (std::size_t i = 0; i < block.size(); ++i) {
            std::string_view line = block[i];
            if (i == 0)
                line.remove_prefix(std::string_view("Aufruf: ").size());
            if (i > 0)
                out += ".br\n";
            out += Marked(Trimmed(line));
        }
        return out;
    }

    // Where the descriptions of a list start: the column most of its terms
    // leave a gap of two blanks before.
    std::size_t DescriptionColumn(const TBlock& block)
    {
        std::vector<int> count(128, 0);
        for (std::size_t i = 1; i < block.size(); ++i) {
            std::size_t gap = block[i].find("  ", 2);
            std::size_t text = gap == std::string::npos ? gap : block[i].find_first_not_of(' ', gap);
            if (Indent(block[i]) == 2 && text != std::string::npos && text < count.size())
                ++count[text];
            if (Indent(block[i]) > 2 && Indent(block[i]) < count.size())
                ++count[Indent(block[i])];
        }
        std::size_t best = 0;
        for (std::size_t c = 1; c < count.size(); ++c) {
            if (count[c] > count[best])
                best = c;
        }
        return best;
    }

    std::string List(const TBlock& block)
    {
        std::string out
            = ".SS " + Escaped(std::string_view(block.front()).substr(0, block.front().size() - 1)) + '\n';
        std::size_t column = DescriptionColumn(block);
        for (std::size_t i = 1; i < block.size(); ++i) {
            std::string_view line = block[i];
            // the options of a long term go on in brackets below it
            bool termGoesOn = Indent(line) > 2 && Indent(line) < column && Trimmed(line).front() == '[';
            if (termGoesOn) {
                out += Marked(Trimmed(line));
                continue;
            }
            if (Indent(line) != 2) {
                out += TextLine(line);
                continue;
            }
            // a term that fills its column up to the description
            std::size_t gap = line.find("  ", 2);
            if (gap == std::string_view::npos && column > 2 && line.size() > column
                && line[column - 1] == ' ')
                gap = column - 1;
            out += ".TP\n" + Marked(Trimmed(line.substr(2, gap == std::string_view::npos ? gap : gap - 2)));
            if (gap != std::string_view::npos)
                out += TextLine(line.substr(gap));
        }
        return out;
    }

    std::string Paragraph(const TBlock& block)
    {
        std::string out;
        std::size_t label = LabelEnd(block);
        std::size_t from = 0;
        if (label != std::string::npos) {
            out += ".SS " + Escaped(std::string_view(block.front()).substr(0, label)) + '\n';
            from = label + 2;
        }
        out += ".PP\n";
        for (std::size_t i = 0; i < block.size(); ++i)
            out += TextLine(std::string_view(block[i]).substr(i == 0 ? from : 0));
        return out;
    }

    std::string Upper(const std::string& text)
    {
        std::string out = text;
        for (char& c : out)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return out;
    }

    std::string SeeAlso(const std::string& references)
    {
        std::string out = ".SH SIEHE AUCH\n";
        std::size_t open = references.find('(');
        if (open == std::string::npos)
            return out + TextLine(references);
        return out + ".BR " + Escaped(references.substr(0, open)) + " " + references.substr(open) + '\n';
    }
}

std::string ManualPage(const std::string& helpText, const TManualPageInfo& info)
{
    std::vector<std::string> lines = Lines(helpText);
    std::string out = "'\\\" -*- coding: UTF-8 -*-\n";
    out += ".TH " + Escaped(Upper(info.name)) + " " + std::to_string(info.section) + " \"" + info.date
        + "\" \"ZAM " + info.version + "\" \"ZAM\"\n";
    // German text: no English hyphenation patterns, no stretched lines
    out += ".nh\n.ad l\n";
    out += ".SH BEZEICHNUNG\n";
    std::string first = lines.empty() ? std::string() : lines.front();
    std::size_t dash = first.find(" - ");
    std::string summary = dash == std::string::npos ? std::string() : first.substr(dash + 3);
    out += Escaped(info.name) + " \\- " + Escaped(summary) + '\n';
    bool described = false;
    for (const TBlock& block : Blocks(lines, 1)) {
        if (IsSynopsis(block)) {
            out += Synopsis(block);
            continue;
        }
        if (!described) {
            out += ".SH BESCHREIBUNG\n";
            described = true;
        }
        out += IsList(block) ? List(block) : Paragraph(block);
    }
    if (!info.seeAlso.empty())
        out += SeeAlso(info.seeAlso);
    return out;
}

}
