/*
 * Tests full-text search over the html subfolder of a help directory. A temp folder gets three
 * small UTF-8 pages and one text file, and SearchHelpPages must return only the .htm pages whose
 * body text holds every query word, title hits first and then sorted by title. HelpPageText and
 * HelpPageTitle are checked alone for tag removal, entity decoding and the title fallback.
 * CompoundForms is checked for spelling out German lists of compounds that share one ending.
 */
#include "app/help_search.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zam {

namespace {
    // Three pages in UTF-8, as the help folder holds them.
    struct THelpFolder {
        test::TTempDir dir;
        THelpFolder()
        {
            // Pages are searched in the html subfolder of the path given.
            std::filesystem::create_directory(dir.File("html"));
            // Mixes raw UTF-8 bytes with HTML entities, so a query typed with umlauts must match
            // both forms.
            test::WriteBytes(dir.File("html/kalibin.htm"),
                "<html><head><meta charset=\"utf-8\"><title>Dateneingabe Kalibrierung</title></head>"
                "<body><h2>Dateneingabe</h2><p>Ein Komma gilt als Dezimalzeichen. Messgr\xC3\xB6\xC3\x9F"
                "e w&auml;hlen.</p></body></html>");
            // The literal is split after the escape because 'b' is a hex digit and would otherwise
            // join the escape.
            test::WriteBytes(dir.File("html/chartrpt.htm"),
                "<html><head><title>\xC3\x9C"
                "bersicht Kontrollkarten</title></head><body><p>Tage seit der letzten "
                "Au&szlig;er-Kontroll-Situation, sortiert.</p><p>Das Komma?</p></body></html>");
            // 'Leer' in bold right before 'werte' must still read as one word.
            test::WriteBytes(dir.File("html/blwin.htm"),
                "<html><head><title>Blindwertmethode &amp; Komma</title></head><body>"
                "<p><b>Leer</b>werte eingeben.</p></body></html>");
            // Holds the query word but is not .htm, so it must never be listed.
            test::WriteBytes(dir.File("html/notes.txt"), "Komma");
        }
        // Only titles are compared, in the order the search returns them.
        std::vector<std::string> Titles(const std::string& query) const
        {
            std::vector<std::string> titles;
            for (const THelpHit& h : SearchHelpPages(dir.Path(), query))
                titles.push_back(h.title);
            return titles;
        }
    };
}

TEST(HelpSearch, FindsPagesHoldingEveryWordTitleHitsFirst)
{
    THelpFolder help;
    struct TCase {
        std::string query;
        std::vector<std::string> titles;
    };
    // 'charset' appears only in the head's meta tag, so a miss shows the head is not searched; a
    // query of blanks finds nothing.
    const TCase cases[] = {
        // the title hit first, then the others by title; only .htm pages
        { "komma", { "Blindwertmethode & Komma", "Dateneingabe Kalibrierung", "Übersicht Kontrollkarten" } },
        { "KOMMA dezimalzeichen", { "Dateneingabe Kalibrierung" } }, // every word, any case
        { "messgröße wählen", { "Dateneingabe Kalibrierung" } }, // umlauts and entities
        { "außer-kontroll", { "Übersicht Kontrollkarten" } }, { "charset", {} }, // the head is not the page
        { "   ", {} }, { "Leerwerte", { "Blindwertmethode & Komma" } }, // inline markup inside a word
    };
    for (const TCase& k : cases)
        EXPECT_EQ(help.Titles(k.query), k.titles) << k.query;
    // The file field is the page's full path inside the html folder.
    auto hits = SearchHelpPages(help.dir.Path(), "Dezimalzeichen");
    ASSERT_EQ(hits.size(), 1U);
    EXPECT_EQ(hits[0].file, help.dir.File("html/kalibin.htm"));
}

TEST(HelpSearch, PageTextLeavesOutTagsAndResolvesEntities)
{
    // Tags go, named and numeric entities are decoded, and the line break between paragraphs
    // becomes one blank; the head's title is not part of the text.
    EXPECT_EQ(
        HelpPageText("<html><head><title>T</title></head><body><p>a &lt; b &#228;</p>\n<p>c</p></body>"),
        "a < b ä c");
    // The title is trimmed, and without a title tag the given file name is used.
    EXPECT_EQ(HelpPageTitle("<title> Hilfe </title>", "x.htm"), "Hilfe");
    EXPECT_EQ(HelpPageTitle("<p>ohne</p>", "x.htm"), "x.htm");
}

}

namespace zam {

// A list of compounds with a shared end is found by each whole word: the
// calibration page's "Nachweis-, Erfassungs- und Bestimmungsgrenze" by
// "Nachweisgrenze" and "Erfassungsgrenze"; a word of no list is not made up.
TEST(HelpSearch, AListOfCompoundsIsFoundByEachWord)
{
    // Expects blank-separated full words built from list members that end in '-' plus the ending
    // of the closing word; each word is matched as a whole token.
    std::string forms = CompoundForms("Wert, Nachweis-, Erfassungs- und Bestimmungsgrenze. Ende");
    for (const char* word : { "Nachweisgrenze", "Erfassungsgrenze" })
        EXPECT_NE((" " + forms + " ").find(std::string(" ") + word + " "), std::string::npos)
            << word << forms;
    // Hyphens inside words, or a dash with nothing after it, make no list, so nothing is returned.
    EXPECT_EQ(CompoundForms("Bland-Altman und x-Achse ohne Liste"), "");
    EXPECT_EQ(CompoundForms("Ende mit Strich -"), "");

    test::TTempDir dir;
    std::filesystem::create_directory(dir.File("html"));
    test::WriteBytes(dir.File("html/kalibtab.htm"),
        "<html><head><title>Ergebnisse der Kalibrierung</title></head><body><p>Wert, Nachweis-, "
        "Erfassungs- und Bestimmungsgrenze.</p></body></html>");
    // Each member of the list matches in any case, also the last one written out in full.
    for (const char* query : { "Nachweisgrenze", "erfassungsgrenze", "Bestimmungsgrenze" }) {
        auto hits = SearchHelpPages(dir.Path(), query);
        ASSERT_EQ(hits.size(), 1U) << query;
        EXPECT_EQ(hits[0].title, "Ergebnisse der Kalibrierung");
    }
    // 'Wert' is followed by a comma, not a dash, so no compound is built from it.
    EXPECT_TRUE(SearchHelpPages(dir.Path(), "Wertgrenze").empty());
}

}
