/*
 * Checks ParseValidationCase, which reads a line-based "key: value" format into a TValidationCase.
 * That includes the header fields, notes, expects with their agreement kind, why lines, optional
 * exact lines and a verbatim data block. A malformed case fails with a German message naming the
 * line and the fault. The agreement helpers are also checked: AgreeingDigits and Agrees for the
 * digits, abs, rel and exact kinds, and the looser comparisons used when quantiles are computed
 * exactly.
 */
#include "validation/quantile_agreement.h"
#include "validation/validation_case.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zam {

namespace {
    // Holds one of each header key and an empty note line. One expect carries two why lines, every
    // agreement kind is used once, and one text value contains " ; " inside its quotes. After
    // "data:", every line is kept as it stands, even one that looks like a key.
    const char* const kCase = "# a comment\n"
                              "case: beispiel\n"
                              "area: Kalibrierung\n"
                              "title: Ein Beispiel\n"
                              "source: hand calculation\n"
                              "file: beispiel.klb\n"
                              "note: first line of the derivation\n"
                              "note:\n"
                              "expect: RESNUM.kLinA = -0.262323073774029 ; digits 11\n"
                              "why: six-byte real\n"
                              "why: second reason line\n"
                              "expect: RESULTS.kDecision = \"1 ; -\" ; exact\n"
                              "expect: RESULTS.kLinXBG = 0.212 ; abs 6.2E-04\n"
                              "expect: JUDGE.count = 2 ; exact\n"
                              "expect: TQuantile(10,0.025) = 2.22813885198627 ; rel 3E-4\n"
                              "data:\n"
                              "Titel\n"
                              "[HEAD]\n"
                              "note: not a key here\n";
}

TEST(ValidationCase, ReadsEveryFieldAndKeepsTheDataTextAsItIs)
{
    TValidationCase c;
    std::string error;
    ASSERT_TRUE(ParseValidationCase(kCase, c, error)) << error;
    EXPECT_EQ(c.name, "beispiel");
    EXPECT_EQ(c.area, "Kalibrierung");
    EXPECT_EQ(c.title, "Ein Beispiel");
    EXPECT_EQ(c.source, "hand calculation");
    EXPECT_EQ(c.file, "beispiel.klb");
    // An empty "note:" line is kept as an empty note rather than being dropped.
    EXPECT_EQ(c.notes, (std::vector<std::string> { "first line of the derivation", "" }));
    EXPECT_EQ(c.plain, "Titel\n[HEAD]\nnote: not a key here\n");
    ASSERT_EQ(c.expects.size(), 5U);
    EXPECT_EQ(c.expects[0].quantity, "RESNUM.kLinA");
    EXPECT_DOUBLE_EQ(c.expects[0].value, -0.262323073774029);
    EXPECT_EQ(c.expects[0].agreement, TAgreement::kDigits);
    EXPECT_EQ(c.expects[0].tolerance, 11);
    EXPECT_EQ(c.expects[0].why, (std::vector<std::string> { "six-byte real", "second reason line" }));
    // The " ; " inside the quotes is not taken as the separator; the agreement follows the closing
    // quote.
    EXPECT_TRUE(c.expects[1].isText);
    EXPECT_EQ(c.expects[1].text, "1 ; -");
    EXPECT_EQ(c.expects[1].agreement, TAgreement::kExact);
    EXPECT_EQ(c.expects[2].agreement, TAgreement::kAbs);
    EXPECT_DOUBLE_EQ(c.expects[2].tolerance, 6.2E-4);
    EXPECT_EQ(c.expects[3].value, 2);
    EXPECT_EQ(c.expects[4].quantity, "TQuantile(10,0.025)");
    EXPECT_EQ(c.expects[4].agreement, TAgreement::kRel);
}

TEST(ValidationCase, NamesTheLineAndTheFaultOfAMalformedCase)
{
    const std::string head = "case: x\narea: a\ntitle: t\nsource: s\n";
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        { head + "expect: A.b = 1 ; digits 11\nfile: x.klb\n", "file ohne data" },
        { head + "expect: A.b = 1 ; digits 11\ndata:\nx\n", "data ohne file" },
        { head, "kein expect" },
        { "case: x\nexpect: A.b = 1 ; exact\n", "case, area, title und source sind Pflicht" },
        { head + "expect: A.b = 1 ; approx 3\n", "Zeile 5: unbekannte Übereinstimmung: approx 3" },
        { head + "expect: A.b = eins ; exact\n", "Zeile 5: keine Zahl: eins" },
        { head + "expect: A.b = \"eins\" ; abs 1\n", "Zeile 5: ein Text verlangt exact" },
        { head + "expect: A.b = 1 ; abs -1\n", "Zeile 5: unbekannte Übereinstimmung: abs -1" },
        { head + "expect: A b = 1 ; exact\n", "Zeile 5: Größe enthält ein Leerzeichen" },
        { head + "expect: A.b = 1\n", "Zeile 5: \" ; \" fehlt" },
        { head + "why: early\n", "Zeile 5: why ohne vorangehendes expect" },
        { head + "exact: 1 ; exact\n", "Zeile 5: exact ohne vorangehendes expect" },
        { head + "expect: A.b = 1 ; exact\nexact: 2 ; exact\nexact: 3 ; exact\n",
            "Zeile 7: exact ohne vorangehendes expect" },
        { head + "case: y\n", "Zeile 5: doppelt" },
        { head + "colour: red\n", "Zeile 5: unbekannter Schlüssel colour" },
        { head + "note:x\n", "Zeile 5: nach \":\" fehlt ein Leerzeichen" },
        { head + "just text\n", "Zeile 5: kein Schlüssel" },
    };
    // Each text must fail with exactly the listed message; the text is printed when a check fails.
    for (const auto& c : cases) {
        TValidationCase out;
        std::string error;
        EXPECT_FALSE(ParseValidationCase(c.text, out, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// Agreement as with the NIST sets: the certified Norris slope 1.00211681802045
// against 1.0021168180210225 differs by 5.725E-13, relative 5.7129E-13:
// 12.2431 agreeing digits (hand calculation).
TEST(ValidationCase, AgreementCountsDigitsAndBounds)
{
    EXPECT_NEAR(AgreeingDigits(1.0021168180210225, 1.00211681802045), 12.2431, 5E-4);
    // With an expected value of 0, the absolute difference counts: -log10(1E-7) gives 7 digits.
    EXPECT_NEAR(AgreeingDigits(1E-7, 0), 7, 1E-12);
    // Equal values give 17, the top of the scale.
    EXPECT_EQ(AgreeingDigits(2.5, 2.5), 17);
    TValidationExpect e;
    e.value = 0.212;
    e.agreement = TAgreement::kAbs;
    e.tolerance = 6.2E-4;
    // |0.2126 - 0.212| is 6E-4, within 6.2E-4; for 0.2127 the difference of 7E-4 is too large.
    EXPECT_TRUE(Agrees(e, 0.2126));
    EXPECT_FALSE(Agrees(e, 0.2127));
    e.agreement = TAgreement::kRel;
    e.tolerance = 1E-3;
    // 2E-4 / 0.212 is about 9.4E-4, within 1E-3; 3E-4 / 0.212 is about 1.4E-3, which fails.
    EXPECT_TRUE(Agrees(e, 0.2122));
    EXPECT_FALSE(Agrees(e, 0.2123));
    e.agreement = TAgreement::kDigits;
    e.value = 1.00211681802045;
    e.tolerance = 12;
    // About 12.24 agreeing digits pass a demand for 12 and fail one for 13.
    EXPECT_TRUE(Agrees(e, 1.0021168180210225));
    e.tolerance = 13;
    EXPECT_FALSE(Agrees(e, 1.0021168180210225));
    e.agreement = TAgreement::kExact;
    e.value = 2;
    EXPECT_TRUE(Agrees(e, 2));
    // Exact allows no difference at all, not even the next double above 2.
    EXPECT_FALSE(Agrees(e, std::nextafter(2.0, 3.0)));
}

// An "exact:" line gives the quantity of the expect above its value with exact
// quantiles: the expect then holds for the approximation only.
TEST(ValidationCase, AnExactLineSplitsTheExpectByQuantiles)
{
    TValidationCase c;
    std::string error;
    ASSERT_TRUE(ParseValidationCase("case: x\narea: a\ntitle: t\nsource: s\n"
                                    "expect: TEST-B.type2::kTcrit = \"2.77\" ; exact\n"
                                    "exact: \"2.76\" ; exact\n"
                                    "expect: A.b = 1 ; digits 11\n",
        c, error))
        << error;
    // The exact line adds a third expect for the same quantity marked kExact. The expect above it
    // becomes kApproximate, and an expect without an exact line stays kBoth.
    ASSERT_EQ(c.expects.size(), 3U);
    EXPECT_EQ(c.expects[0].quantiles, TExpectQuantiles::kApproximate);
    EXPECT_EQ(c.expects[1].quantity, "TEST-B.type2::kTcrit");
    EXPECT_EQ(c.expects[1].text, "2.76");
    EXPECT_EQ(c.expects[1].quantiles, TExpectQuantiles::kExact);
    EXPECT_EQ(c.expects[2].quantiles, TExpectQuantiles::kBoth);
}

// With exact quantiles a number may differ by relative 1E-3, a shown field
// also by half a unit of its last decimal; texts and field counts must agree.
TEST(ValidationCase, ExactQuantilesAllowTheSizeOfTheApproximation)
{
    EXPECT_TRUE(AgreesWithinQuantiles(2.7764451, 2.7761841)); // 9.4E-5
    // A relative difference of 9E-4 passes, while 1.0011 against 1 is 1.1E-3 and fails.
    EXPECT_TRUE(AgreesWithinQuantiles(-1.0009, -1));
    EXPECT_FALSE(AgreesWithinQuantiles(1.0011, 1));
    const struct {
        const char* obtained;
        const char* expected;
        bool agrees;
    } cases[] = {
        { "6.99", "7", true }, // 0.01 <= 0.007 + 0.5
        { "6.98", "7.00", false }, // 0.02 > 0.007 + 0.005
        { "1^0.90500^34.391", "1^0.90500^34.392", true }, // 0.001 <= 0.034 + 0.0005
        { "1^0.90500^34.391", "1^0.90500", false }, { "ja", "nein", false },
        { "2.76", "2.77", false }, // 0.01 > 0.00277 + 0.005
    };
    // Fields separated by '^' are compared one by one, so differing field counts fail. The half
    // unit comes from the decimals shown in the expected text: "7" gives 0.5 and "7.00" gives
    // 0.005. This is why the kTcrit case needs its own exact line: 2.76 against 2.77 fails.
    for (const auto& c : cases)
        EXPECT_EQ(TextAgreesWithinQuantiles(c.obtained, c.expected), c.agrees)
            << c.obtained << " " << c.expected;
}

}
