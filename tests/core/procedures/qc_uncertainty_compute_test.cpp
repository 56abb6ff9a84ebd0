/*
 * Tests ComputeQmu and its helpers WindowFigures, RangeD2 and QmuCheckMessage against numbers
 * worked out by hand. Small builders assemble typed sources, proficiency-test and material
 * reference rows, and chart windows. HandCase2 and HandCase3 hold two worked inputs that most
 * tests copy and then alter. Each test compares TQmuResult fields with the hand values within a
 * tolerance relative to the expected value. Refusals are compared twice, as check kinds and as
 * rendered messages, in order, and every refused input must leave the result unevaluated with uc
 * at 0.
 */
#include "charts/chart_kind.h"
#include "procedures/qc_uncertainty/qc_uncertainty_compute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace zam {

namespace {
    // The tolerance is 1E-12 relative to the expected value, with a floor of 1E-12 for expected
    // values below 1 in magnitude: expected 0.25 allows 1E-12, expected 4000 allows 4E-9.
    void Near(double value, double expected, const std::string& what)
    {
        EXPECT_NEAR(value, expected, 1E-12 * std::max(1.0, std::fabs(expected))) << what;
    }

    // A source whose uncertainty is given directly as a number; its chart stays default. Without a
    // scale argument it is relative (in %).
    TQmuSource Typed(double value, TQmuScale scale = TQmuScale::Relative, std::string text = "Kontrollprobe")
    {
        TQmuSource s;
        s.kind = TQmuSourceKind::Typed;
        s.scale = scale;
        s.value = value;
        s.text = std::move(text);
        return s;
    }

    // The aggregate is positional: kind, text, measured, assigned value, own uncertainty 0, SD,
    // participants, SD scale. The hand cases expect u(Cref) = SD / sqrt(participants), so SD 4.0
    // of 16 gives 1.0, which is 2 % of the assigned 50 in a relative table.
    TQmuReference Pt(double measured, double assigned, double sd, int participants,
        TQmuScale sdScale = TQmuScale::Absolute)
    {
        return { TQmuReferenceKind::ProficiencyTest, "Ringversuch", measured, assigned, 0, sd, participants,
            sdScale };
    }

    // A reference-material row carries its own standard uncertainty u and leaves SD and
    // participants at 0. The scale of u is separate from the table's scale, so a relative u of 1.5
    // means 1.5 % of the reference value.
    TQmuReference Material(
        double measured, double reference, double u, TQmuScale uScale = TQmuScale::Absolute)
    {
        return { TQmuReferenceKind::Material, "Referenzmaterial", measured, reference, u, 0, 0, uScale };
    }

    // The file name is "karte" plus the kind's extension, which is why the expected messages name
    // karte.mwk, karte.bwk or karte.wdk. parallel is the number of determinations per range value;
    // the triplicate range chart below passes 3.
    TQmuChartData Chart(int kind, std::vector<double> values, int parallel = 2)
    {
        return { kind, "karte" + ChartExtension(kind), "alle Werte", std::move(values), parallel };
    }

    // A source that reads its figure from a chart window instead of a typed value.
    TQmuSource ChartSource(TQmuSourceKind kind, TQmuChartData data, TQmuScale scale = TQmuScale::Relative)
    {
        TQmuSource s;
        s.kind = kind;
        s.scale = scale;
        s.chart = std::move(data);
        return s;
    }

    // Hand case 2 (tests/data/qc_uncertainty/hand_cases.py, all in %):
    //   u(Rw) = sqrt(2.4^2 + 1.8^2) = sqrt(5.76 + 3.24) = 3
    //   row 1 proficiency test 52.0 / 50.0, SD 4.0 of 16:  bias 4,    u(Cref) = 4.0/4 = 1.0 -> 2 %
    //   row 2 proficiency test 18.6 / 20.0, SD 10 % of 25: bias -7,   u(Cref) = 10/5 = 2 %
    //   row 3 reference material 101.5 / 100.0, u 1.5:      bias 1.5,  u(Cref) = 1.5 %
    //   row 4 proficiency test 7.8 / 8.0, SD 0.96 of 9:    bias -2.5, u(Cref) = 0.32 -> 4 %
    //   RMS_bias^2 = (16 + 49 + 2.25 + 6.25) / 4 = 147/8, RMS_bias = 4.2866070498705616718
    //   u(Cref) = (2 + 2 + 1.5 + 4) / 4 = 19/8 = 2.375
    //   u(bias)^2 = 147/8 + 361/64 = 1537/64, u(bias) = 4.9005739459781647090
    //   u_c^2 = 9 + 1537/64 = 2113/64, u_c = 5.7459224672806019338, U = 11.491844934561203868
    TQmuInput HandCase2()
    {
        TQmuInput in;
        in.sources = { Typed(2.4, TQmuScale::Relative, "Kontrollprobe, Jahresauswertung"),
            Typed(1.8, TQmuScale::Relative, "Doppelbestimmungen realer Proben") };
        // The bias comes from the reference table, not from a recovery chart.
        in.bias.source = TQmuBiasSource::References;
        // In a relative table each row's bias is in % of its reference value: 52.0 against 50.0
        // gives +4 %.
        in.bias.scale = TQmuScale::Relative;
        // The SD scales differ per row: row 2's SD of 10 is already in %, while row 1's absolute
        // 4.0 is turned into % of its assigned value 50.
        in.bias.references = { Pt(52.0, 50.0, 4.0, 16), Pt(18.6, 20.0, 10, 25, TQmuScale::Relative),
            Material(101.5, 100.0, 1.5), Pt(7.8, 8.0, 0.96, 9) };
        return in;
    }

    // Hand case 3, every part absolute (mg/l), no concentration:
    //   u(Rw) = sqrt(0.30^2 + 0.40^2) = 0.5
    //   10.6 / 10.0, u(ref) 0.2:   bias 0.6,  u(Cref) 0.2
    //   19.2 / 20.0, u(ref) 1.5 %: bias -0.8, u(Cref) 0.3
    //   RMS_bias^2 = (0.36 + 0.64) / 2 = 1/2, u(Cref) = 0.25, u(bias)^2 = 1/2 + 1/16 = 9/16 -> 0.75
    //   u_c^2 = 1/4 + 9/16 = 13/16, u_c = 0.90138781886599732328, U = 1.8027756377319946466
    TQmuInput HandCase3(double unit = 1)
    {
        TQmuInput in;
        // unit multiplies every absolute value, so the unit-independence test can scale the whole
        // case at once.
        in.sources = { Typed(0.30 * unit, TQmuScale::Absolute), Typed(0.40 * unit, TQmuScale::Absolute) };
        in.bias.scale = TQmuScale::Absolute;
        in.bias.references = { Material(10.6 * unit, 10.0 * unit, 0.2 * unit),
            Material(19.2 * unit, 20.0 * unit, 1.5, TQmuScale::Relative) };
        return in;
    }

    // Whole vectors are compared, so the number and the order of the checks matter as well as
    // their kinds.
    std::vector<TQmuCheckKind> Kinds(const std::vector<TQmuCheck>& checks)
    {
        std::vector<TQmuCheckKind> k;
        for (const TQmuCheck& c : checks)
            k.push_back(c.kind);
        return k;
    }

    // Renders each check as the user would see it, in the same order as Kinds.
    std::vector<std::string> Messages(const std::vector<TQmuCheck>& checks)
    {
        std::vector<std::string> m;
        for (const TQmuCheck& c : checks)
            m.push_back(QmuCheckMessage(c));
        return m;
    }
}

TEST(QcUncertainty, TypedValuesAndProficiencyTestsEveryNumber)
{
    TQmuResult r = ComputeQmu(HandCase2());
    ASSERT_TRUE(r.evaluated);
    // A valid input yields no check at all, not even a notice.
    EXPECT_TRUE(r.checks.empty());
    EXPECT_EQ(r.scale, TQmuScale::Relative);
    ASSERT_EQ(r.sources.size(), 2U);
    Near(r.sources[0].value, 2.4, "typed 1");
    Near(r.sources[1].working, 1.8, "typed 2");
    // A typed source counts no values, so n stays 0.
    EXPECT_EQ(r.sources[0].n, 0);
    Near(r.uRw, 3, "u(Rw)");
    ASSERT_EQ(r.bias.rows.size(), 4U);
    const double bias[] { 4, -7, 1.5, -2.5 };
    const double uCref[] { 2, 2, 1.5, 4 };
    for (std::size_t i = 0; i < 4; ++i) {
        Near(r.bias.rows[i].bias, bias[i], "bias row " + std::to_string(i + 1));
        Near(r.bias.rows[i].uCref, uCref[i], "u(Cref) row " + std::to_string(i + 1));
    }
    EXPECT_EQ(r.bias.n, 4);
    Near(r.rmsBias, 4.2866070498705616718, "RMS_bias");
    Near(r.uCref, 2.375, "u(Cref)");
    Near(r.uBias, 4.9005739459781647090, "u(bias)");
    Near(r.uc, 5.7459224672806019338, "u_c");
    // HandCase2 sets no k, so the 2 seen here is the default.
    Near(r.k, 2, "k");
    Near(r.expanded, 11.491844934561203868, "U");
    EXPECT_FALSE(r.hasConcentration);
    // Without a concentration a relative U has no absolute counterpart, and expandedAbsolute stays
    // 0.
    EXPECT_EQ(r.expandedAbsolute, 0);
    // shares of u_c^2: 5.76, 3.24, 147/8, 361/64 of 2113/64
    Near(r.sources[0].share, 5.76 * 64 / 2113, "share typed 1");
    Near(r.sources[1].share, 3.24 * 64 / 2113, "share typed 2");
    Near(r.rmsShare, 147.0 * 8 / 2113, "share RMS");
    Near(r.crefShare, 361.0 / 2113, "share u(Cref)");

    // k = 3, and U at a concentration of 40: 2 x 5.7459... x 40 / 100
    TQmuInput in = HandCase2();
    in.k = 3;
    // 3 × 5.7459224672806019338 = 17.237767401841805801.
    Near(ComputeQmu(in).expanded, 17.237767401841805801, "U with k = 3");
    in.k = 2;
    in.concentration = 40;
    r = ComputeQmu(in);
    EXPECT_TRUE(r.hasConcentration);
    // The concentration changes nothing relative: U stays in % and only U_abs is added.
    Near(r.expanded, 11.491844934561203868, "U at 40");
    Near(r.expandedAbsolute, 4.5967379738244815470, "U_abs at 40");
}

// With every part absolute and no concentration, nothing can be converted to %, so the whole
// estimate stays in mg/l.
TEST(QcUncertainty, AbsolutePartsWithoutAConcentrationStayAbsolute)
{
    TQmuResult r = ComputeQmu(HandCase3());
    ASSERT_TRUE(r.evaluated);
    EXPECT_EQ(r.scale, TQmuScale::Absolute);
    EXPECT_EQ(r.bias.scale, TQmuScale::Absolute);
    Near(r.uRw, 0.5, "u(Rw)");
    Near(r.bias.rows[0].bias, 0.6, "bias 1");
    Near(r.bias.rows[1].bias, -0.8, "bias 2");
    // A relative u(ref) in an absolute table is taken of the reference value: 1.5 % of 20 is 0.3.
    Near(r.bias.rows[1].uCref, 0.3, "u(Cref) 2 from 1.5 % of 20");
    Near(r.rmsBias, 0.70710678118654752440, "RMS_bias");
    Near(r.uCref, 0.25, "u(Cref)");
    Near(r.uBias, 0.75, "u(bias)");
    Near(r.uc, 0.90138781886599732328, "u_c");
    Near(r.expanded, 1.8027756377319946466, "U");
    // For an absolute estimate expandedAbsolute equals U itself.
    Near(r.expandedAbsolute, 1.8027756377319946466, "U absolute");

    // With a concentration of 5 mg/l every part is taken in % of it: the
    // same estimate, relative, and U_abs back in mg/l.
    TQmuInput in = HandCase3();
    in.concentration = 5;
    r = ComputeQmu(in);
    EXPECT_EQ(r.scale, TQmuScale::Relative);
    // 0.5 mg/l in % of 5 mg/l is 10 %.
    Near(r.uRw, 10, "u(Rw) in %");
    Near(r.uc, 100 * 0.90138781886599732328 / 5, "u_c in %");
    // U_abs comes back as 2 × u_c in mg/l, the same 1.8028 as the purely absolute run.
    Near(r.expandedAbsolute, 1.8027756377319946466, "U_abs");
}

TEST(QcUncertainty, ResultsDoNotDependOnTheUnit)
{
    // Case 3 in µg/l instead of mg/l, and in units 1E-12 and 1E12 times as
    // large: the absolute results scale, no check changes its verdict.
    for (double unit : { 1E3, 1E-12, 1E12, 1E-150, 1E150 }) {
        TQmuResult r = ComputeQmu(HandCase3(unit));
        ASSERT_TRUE(r.evaluated) << unit;
        Near(r.uc / unit, 0.90138781886599732328, "u_c at unit " + std::to_string(unit));
        Near(r.expanded / unit, 1.8027756377319946466, "U at unit " + std::to_string(unit));
    }
    // A mean chart at a level of 1E-12 has a relative standard deviation; one
    // whose values are all zero has none.
    std::vector<double> small { 1.0E-12, 1.2E-12, 0.9E-12, 1.1E-12 };
    TQmuWindowFigures f = WindowFigures(Chart(kChartMean, small));
    EXPECT_FALSE(f.meanZero);
    // mean 1.05E-12, deviations -0.05, 0.15, -0.15, 0.05 (E-12): s^2 = 0.05/3 E-24
    Near(f.relativeSd, 100 * std::sqrt(0.05 / 3) / 1.05, "relative sd at 1E-12");
    // A chart whose values are all 0 has a mean of exactly 0.
    EXPECT_TRUE(WindowFigures(Chart(kChartMean, { 0, 0, 0 })).meanZero);
    // -1E-12 and 1E-12 cancel to a mean of exactly 0. Together with the chart above, whose mean is
    // 1.05E-12, this means the zero test depends on the mean alone, not on a threshold near 1E-12.
    EXPECT_TRUE(WindowFigures(Chart(kChartMean, { -1E-12, 1E-12 })).meanZero);
}

TEST(QcUncertainty, WindowFiguresOfEachChartKind)
{
    // mean chart 9.8, 10.2, 10.0, 10.4: mean 10.1, deviations -0.3, 0.1, -0.1, 0.3,
    // s^2 = 0.2/3, relative 100 s / 10.1
    TQmuWindowFigures f = WindowFigures(Chart(kChartMean, { 9.8, 10.2, 10.0, 10.4 }));
    EXPECT_EQ(f.n, 4);
    Near(f.mean, 10.1, "mean");
    Near(f.sd, std::sqrt(0.2 / 3), "sd");
    Near(f.relativeSd, 100 * std::sqrt(0.2 / 3) / 10.1, "relative sd");
    // range chart of triplicates R% 3.0, 4.5, 2.1: mean 3.2, s = 3.2 / 1.693
    f = WindowFigures(Chart(kChartRange, { 3.0, 4.5, 2.1 }, 3));
    // The parallel count of 3 selects d2 = 1.693 from the table. With the default of 2 the divisor
    // would be 1.128.
    Near(f.rangeSd, 3.2 / 1.693, "range sd, n = 3");
    // recovery 97, 104, 101: deviations -3, 4, 1, RMS = sqrt(26/3)
    f = WindowFigures(Chart(kChartRecovery, { 97, 104, 101 }));
    Near(f.mean, 302.0 / 3, "mean recovery");
    Near(f.rmsRecovery, std::sqrt(26.0 / 3), "RMS recovery");
    // one value: no scatter; none: nothing
    f = WindowFigures(Chart(kChartMean, { 5 }));
    // A single value gives sd 0 instead of dividing by n - 1 = 0.
    EXPECT_EQ(f.sd, 0);
    // An empty window gives n = 0 and no error.
    EXPECT_EQ(WindowFigures(Chart(kChartMean, {})).n, 0);
}

TEST(QcUncertainty, RangeD2IsThePublishedTableOfTheExpectedRange)
{
    // d2 = E[range of n standard normal values] by numerical integration
    // (the shared reference data shewhart_constants.json, about 1E-9); the program uses the published
    // three-decimal table, n clamped to the range charts' 2..10.
    const double exact[] { 1.1283791670955123, 1.692568750643269, 2.058750746007928, 2.325928947281039,
        2.5344127212229424, 2.7043567512138087, 2.847200612090556, 2.9700263244184746, 3.077505461670346 };
    for (int n = 2; n <= 10; ++n)
        EXPECT_NEAR(RangeD2(n), exact[n - 2], 0.0005) << n;
    // n below 2 and above 10 are clamped to the ends of the table.
    EXPECT_EQ(RangeD2(1), RangeD2(2));
    EXPECT_EQ(RangeD2(12), RangeD2(10));
}

TEST(QcUncertainty, ChecksWithTheirMessages)
{
    // Each case alters a fresh copy of HandCase2 and names the checks it must cause, together with
    // their exact messages.
    struct TCase {
        const char* what;
        std::function<void(TQmuInput&)> change;
        std::vector<TQmuCheckKind> kinds;
        std::vector<std::string> messages;
    };
    auto mean = [](std::vector<double> v) {
        // A relative mean-chart source added after the two typed ones, so its messages say "Quelle
        // 3".
        return ChartSource(TQmuSourceKind::MeanChart, Chart(kChartMean, std::move(v)), TQmuScale::Relative);
    };
    const TCase cases[] = {
        { "no source", [](TQmuInput& in) { in.sources.clear(); }, { TQmuCheckKind::NoSource },
            { "Keine Quelle für die laborinterne Vergleichpräzision u(Rw)!" } },
        { "no reference rows", [](TQmuInput& in) { in.bias.references.clear(); },
            { TQmuCheckKind::NoBiasData }, { "Keine Ergebnisse für die Messabweichung u(bias)!" } },
        { "one value in a window",
            [&](TQmuInput& in) {
                in.sources.push_back(mean({ 10.1 }));
                // The window label shows in the message in parentheses after the file name.
                in.sources.back().chart.label = "letzte 60 Werte";
            },
            { TQmuCheckKind::TooFewValues },
            { "Quelle 3: Weniger als 2 Werte (karte.mwk, letzte 60 Werte)!" } },
        { "a blank value chart as a mean chart",
            [](TQmuInput& in) {
                // A blank-value chart (.bwk) offered as a mean chart is refused by its kind.
                in.sources.push_back(ChartSource(TQmuSourceKind::MeanChart, Chart(kChartBlank, { 1, 2, 3 })));
            },
            { TQmuCheckKind::WrongChartKind }, { "Quelle 3: Datei karte.bwk ist keine Mittelwertkarte!" } },
        { "a mean chart as a range chart",
            [](TQmuInput& in) {
                // Inserted at the front, the source becomes number 1: numbers follow the 1-based
                // position in sources.
                in.sources.insert(in.sources.begin(),
                    ChartSource(TQmuSourceKind::RangeChart, Chart(kChartMean, { 1, 2, 3 })));
            },
            { TQmuCheckKind::WrongChartKind }, { "Quelle 1: Datei karte.mwk ist keine Spannweitenkarte!" } },
        { "a relative standard deviation around zero",
            [&](TQmuInput& in) {
                // -0.5 and 0.5 average exactly 0, so there is nothing to divide the SD by for a
                // relative figure.
                in.sources.push_back(mean({ -0.5, 0.5 }));
            },
            { TQmuCheckKind::MeanZero },
            { "Quelle 3: Mittelwert 0 (karte.mwk, alle Werte): keine relative Standardabweichung!" } },
        { "a negative typed uncertainty", [](TQmuInput& in) { in.sources[1].value = -0.1; },
            { TQmuCheckKind::NegativeUncertainty }, { "Quelle 2: Negative Unsicherheit!" } },
        { "a negative u(ref)", [](TQmuInput& in) { in.bias.references[2].uncertainty = -1; },
            { TQmuCheckKind::NegativeUncertainty }, { "Zeile 3: Negative Unsicherheit!" } },
        { "a reference value 0 for a relative bias",
            [](TQmuInput& in) { in.bias.references[1].reference = 0; }, { TQmuCheckKind::ReferenceZero },
            { "Zeile 2: Referenzwert 0: keine relative Abweichung!" } },
        { "no participants", [](TQmuInput& in) { in.bias.references[0].participants = 0; },
            { TQmuCheckKind::ParticipantsMissing },
            { "Zeile 1: Die Anzahl der Teilnehmer muss mindestens 1 sein!" } },
        { "a number that is none",
            [](TQmuInput& in) { in.bias.references[3].measured = std::numeric_limits<double>::quiet_NaN(); },
            { TQmuCheckKind::InvalidNumber }, { "Zeile 4: Unzulässige Eingabe" } },
        { "an absolute source among relative ones",
            [](TQmuInput& in) { in.sources[0].scale = TQmuScale::Absolute; }, { TQmuCheckKind::MixedScales },
            { "Absolute und relative Unsicherheiten gemischt: bitte eine Konzentration angeben!" } },
        { "an absolute table with relative sources",
            [](TQmuInput& in) { in.bias.scale = TQmuScale::Absolute; }, { TQmuCheckKind::MixedScales },
            { "Absolute und relative Unsicherheiten gemischt: bitte eine Konzentration angeben!" } },
        { "k of 0", [](TQmuInput& in) { in.k = 0; }, { TQmuCheckKind::CoverageNotPositive },
            { "Der Erweiterungsfaktor k muss größer als 0 sein!" } },
        { "a concentration of 0",
            [](TQmuInput& in) {
                in.concentration = 0;
                // The absolute source makes a concentration necessary. With 0 given, only
                // ConcentrationNotPositive is expected, not MixedScales as well.
                in.sources[0].scale = TQmuScale::Absolute;
            },
            { TQmuCheckKind::ConcentrationNotPositive }, { "Die Konzentration muss größer als 0 sein!" } },
        { "a recovery window from a mean chart, a negative spiking uncertainty",
            [](TQmuInput& in) {
                in.bias.source = TQmuBiasSource::RecoveryChart;
                in.bias.recovery = Chart(kChartMean, { 99, 101 });
                // The two checks are expected in this order: first the chart kind of the recovery
                // window, then the spiking uncertainty.
                in.bias.spiking = -0.5;
            },
            { TQmuCheckKind::WrongChartKind, TQmuCheckKind::NegativeUncertainty },
            { "Wiederfindung: Datei karte.mwk ist keine Wiederfindungsratenkarte!",
                "Wiederfindung: Negative Unsicherheit!" } },
        { "a recovery window with one value",
            [](TQmuInput& in) {
                in.bias.source = TQmuBiasSource::RecoveryChart;
                // Recovery checks carry the prefix "Wiederfindung" instead of a source or row
                // number.
                in.bias.recovery = Chart(kChartRecovery, { 99 });
            },
            { TQmuCheckKind::TooFewValues },
            { "Wiederfindung: Weniger als 2 Werte (karte.wdk, alle Werte)!" } },
    };
    for (const TCase& c : cases) {
        TQmuInput in = HandCase2();
        c.change(in);
        TQmuResult r = ComputeQmu(in);
        EXPECT_EQ(Kinds(r.checks), c.kinds) << c.what;
        EXPECT_EQ(Messages(r.checks), c.messages) << c.what;
        // Every refusal leaves the result unevaluated with u_c at 0, so no partial figures come
        // through.
        EXPECT_FALSE(r.evaluated) << c.what;
        EXPECT_EQ(r.uc, 0) << c.what;
    }
    // Mixed scales are fine with a concentration; a range chart is relative
    // whatever its source line says; an absolute table needs no reference
    // value for an absolute u(ref).
    TQmuInput in = HandCase2();
    in.sources[0].scale = TQmuScale::Absolute;
    in.concentration = 80;
    // A concentration of 80 turns the absolute typed source into %, so the mixed scales are
    // accepted.
    EXPECT_TRUE(ComputeQmu(in).evaluated);
    in = HandCase2();
    in.sources.push_back(
        ChartSource(TQmuSourceKind::RangeChart, Chart(kChartExtendedRange, { 1, 2 }), TQmuScale::Absolute));
    EXPECT_TRUE(ComputeQmu(in).evaluated);
    in = HandCase3();
    // Only row 1 changes. Its u(ref) of 0.2 is absolute and the table is absolute, so nothing has
    // to be divided by the reference value 0.
    in.bias.references[0].reference = 0;
    EXPECT_TRUE(ComputeQmu(in).evaluated);
}

TEST(QcUncertainty, DegenerateInputNeverGivesNanOrInfinity)
{
    // Every figure of the result, including each source and each reference row, must be finite.
    auto finite = [](const TQmuResult& r) {
        bool ok = std::isfinite(r.uRw) && std::isfinite(r.rmsBias) && std::isfinite(r.uCref)
            && std::isfinite(r.uBias) && std::isfinite(r.uc) && std::isfinite(r.expanded)
            && std::isfinite(r.expandedAbsolute) && std::isfinite(r.rmsShare) && std::isfinite(r.crefShare);
        for (const TQmuSourceResult& s : r.sources)
            ok = ok && std::isfinite(s.value) && std::isfinite(s.working) && std::isfinite(s.share);
        for (const TQmuReferenceResult& b : r.bias.rows)
            ok = ok && std::isfinite(b.bias) && std::isfinite(b.uCref);
        return ok;
    };
    struct TCase {
        const char* what;
        std::function<void(TQmuInput&)> change;
    };
    const TCase cases[] = {
        { "all zero",
            [](TQmuInput& in) {
                for (TQmuSource& s : in.sources)
                    s.value = 0;
                // Typed sources of 0 and a row without bias and uncertainty make u_c 0, so each
                // share would be 0/0 if it were divided plainly.
                in.bias.references = { Material(5, 5, 0) };
            } },
        { "huge values",
            [](TQmuInput& in) {
                in.sources = { Typed(1E300), Typed(1E300) };
                // A typed 1E300 squared would be 1E600, past the largest double, yet the figures
                // must stay finite. Relative to -1E300 the row gives a bias of -200 %.
                in.bias.references = { Material(1E300, -1E300, 1E300) };
            } },
        { "a huge k", [](TQmuInput& in) { in.k = 1E308; } },
        { "a tiny concentration for an absolute part",
            [](TQmuInput& in) {
                in.sources[0] = Typed(1E300, TQmuScale::Absolute);
                // 1E300 in % of 1E-300 would be about 1E602 %.
                in.concentration = 1E-300;
            } },
        { "a huge chart window",
            [](TQmuInput& in) {
                in.sources.push_back(
                    ChartSource(TQmuSourceKind::MeanChart, Chart(kChartMean, { 1E308, -1E308, 1E308 })));
            } },
    };
    for (const TCase& c : cases) {
        TQmuInput in = HandCase2();
        c.change(in);
        TQmuResult r = ComputeQmu(in);
        EXPECT_TRUE(r.evaluated) << c.what;
        EXPECT_TRUE(finite(r)) << c.what;
    }
    TQmuResult r = ComputeQmu(HandCase2());
    TQmuInput zero = HandCase2();
    zero.sources = { Typed(0) };
    zero.bias.references = { Material(5, 5, 0) };
    // With one zero source and a row without bias or uncertainty, u_c is exactly 0 and the share
    // is reported as 0 instead of 0/0.
    r = ComputeQmu(zero);
    EXPECT_EQ(r.uc, 0);
    EXPECT_EQ(r.sources[0].share, 0);
}

}
