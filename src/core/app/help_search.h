#pragma once

#include <string>
#include <vector>

namespace zam {

// A help page the search found: its title and its file.
struct THelpHit {
    std::string title;
    std::string file;
};

// The text of a help page (UTF-8 HTML) as a reader sees it, in Windows-1252:
// tags left out, character entities resolved, white space collapsed.
std::string HelpPageText(const std::string& html);
// The page's title ("<title>"), the file name without one.
std::string HelpPageTitle(const std::string& html, const std::string& fileName);

// The words a list of compounds with a shared end stands for, each with
// every end of at least three letters the completing word could share:
// "Nachweis-, Erfassungs- und Bestimmungsgrenze" holds "Nachweisgrenze" and
// "Erfassungsgrenze" among them (joined by blanks; empty without such a list).
std::string CompoundForms(const std::string& text);

// Full-text search over the pages "html/*.htm" of the help folder: a page
// is a hit when it holds every word of the query, capitals and small letters
// alike, the words a list of compounds stands for too (CompoundForms). Pages whose title holds the words come
// first, each group by title.
std::vector<THelpHit> SearchHelpPages(const std::string& folder, const std::string& query);

}
