/*
 * Tests for the table text helpers. They put markup around cell text for tabular output and strip
 * it off again. Cell trims the text and writes markers before it, with the width after the first
 * marker; a nonzero last argument appears as a digit after a further marker. StripMarkup,
 * CleanLine and AppendCleanLine remove such markers together with the digits that belong to them.
 */
#include "base/table_text.h"

#include <gtest/gtest.h>

namespace zam {

TEST(TableText, CellBuildsWidthAndAlignmentMarkers)
{
    EXPECT_EQ(Cell("  12.5", 8, TAlign::Right, 0),
        "\xBC"
        "8\xBF"
        "12.5");
    EXPECT_EQ(Cell("12.5", 8, TAlign::Right, 3),
        "\xBC"
        "8\xAB"
        "312.5");
    EXPECT_EQ(Cell(" mitte ", 12, TAlign::Centre, 0), "\xBC<\xC7mitte");
    // A left-aligned cell trims its trailing spaces and has only the width marker before it.
    EXPECT_EQ(Cell("links  ", 0, TAlign::Left, 0),
        "\xBC"
        "0links");
    EXPECT_EQ(Cell("links  ", 5, TAlign::Left, 0),
        "\xBC"
        "5links");
    EXPECT_EQ(Cell("1.5", 5, TAlign::Left, 2),
        "\xBC"
        "5\xBB"
        "21.5");
    EXPECT_EQ(Cell("abc ", 4, TAlign::Spread, 0),
        "\xBC"
        "4\x83"
        "abc");
    EXPECT_EQ(Cell("|", 6, TAlign::Right, 0),
        "\xBC"
        "6|");
    EXPECT_EQ(FieldWidth(10), "\xBC:");
    EXPECT_EQ(RightText("  x"), "\xBFx");
    EXPECT_EQ(CentreText(" x "), "\xC7x");
}

TEST(TableText, StripMarkupRemovesMarkersWithTheirDigits)
{
    EXPECT_EQ(StripMarkup("\xBC"
                          "8\xBF"
                          "12.5|\xBC"
                          "5\xAB"
                          "3x"),
        "12.5x");
    // The "%%0000" prefix is removed as a whole.
    EXPECT_EQ(StripMarkup("%%0000Zelle"), "Zelle");
    EXPECT_EQ(StripMarkup("a\xB3"
                          "b\xBD"
                          "c\xC7"
                          "d\x83"
                          "e"),
        "abcde");
    EXPECT_EQ(StripMarkup("a\xAC"
                          "Xb\xF7"
                          "c"),
        "ab\xF7"
        "c");
    EXPECT_EQ(StripMarkup("ends with marker \xBC"), "ends with marker ");
    // Like the section file save, CleanLine drops "|" and turns a tab into a space.
    EXPECT_EQ(CleanLine("a|b\tc"), "ab c");
    // appended behind what the buffer holds, which stays untouched
    std::string bytes = "kept|\t";
    // Only the appended text is cleaned, so the "|" and the tab already in the buffer stay.
    AppendCleanLine(bytes, "%%0000a|b\tc\xBC");
    EXPECT_EQ(bytes, "kept|\tab c");
    // plain lines, and lines with characters above ASCII that are no markup, stay as they are
    for (std::string_view same :
        { "", "1.4^12.03.24  08:00^Erika Muster^", "% 50 %\x7F", "Blei [\xB5g/l] \xE4" })
        EXPECT_EQ(CleanLine(same), same);
}

}
