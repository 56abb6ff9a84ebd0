"""Worked cases of the measurement uncertainty from quality control data:
one with control charts as sources (the charts are packed beside the file),
one with typed values and a table of proficiency tests and a reference
material. Exact fractions for every mean, variance and sum, 50-digit square
roots; the same data as tests/data/qc_uncertainty/hand_cases.py."""

from math import isqrt

import plain
from casefile import Case
from cases_charts import chart_text, dates
from zamref import Fr, auto, fixed, fmt, fr, sqrt

HAND = "hand calculation (exact fractions and 50-digit arithmetic, validation/derive/cases_qc_uncertainty.py)"
STORED = "six-byte real (12 digits) less one digit for double arithmetic"
D2 = Fr("1.128")  # d2 of duplicates, the published three-decimal table


def mean(xs):
    return sum(xs, Fr(0)) / len(xs)


def variance(xs):
    m = mean(xs)
    return sum(((x - m) ** 2 for x in xs), Fr(0)) / (len(xs) - 1)


def figure(x, unit):
    """A [RESULTS] text: % with two decimals, absolute with FormatAuto."""
    return fixed(2, x) + " %" if unit == "%" else auto(x) + " " + unit


def expect_results(c, r, unit, k, concentration):
    """The [RESNUM] numbers and the [RESULTS] texts of a relative result."""
    names = [("kURw", "u_rw"), ("kRmsBias", "rms_bias"), ("kUCref", "u_cref"), ("kUBias", "u_bias"),
             ("kUc", "uc"), ("kK", "k"), ("kU", "U"), ("kConcentration", "c"), ("kUAbs", "U_abs")]
    c.expect("RESNUM.kScale", 1, "exact", "relative: some part is relative and a concentration is given")
    for name, key in names:
        c.expect("RESNUM." + name, r[key], "digits 11", STORED)
    texts = ["relativ"] + [figure(r[key], "%") for key in ("u_rw", "rms_bias", "u_cref", "u_bias", "uc")]
    texts += [fixed(-6, k), figure(r["U"], "%"), auto(concentration) + " " + unit, auto(r["U_abs"]) + " " + unit]
    for i, t in enumerate(texts, start=1):
        c.expect("RESULTS[%d]" % i, t, "exact")


def head_lines(title, k, concentration, bias_source):
    return plain.head(title, ["Handrechnung", "Blei [µg/l]", "Signal [cps]", k, concentration, bias_source, "R"])


def charts_case():
    mean_chart = ["5.1", "4.9", "5.0", "5.2", "4.8", "5.1", "5.0", "4.9", "5.3", "4.7", "5.0", "5.2", "4.9", "5.1",
                  "4.8", "5.0", "5.1", "4.9", "5.2", "5.0", "6.0", "6.1", "5.9", "6.2", "6.0"]
    range_chart = ["2.1", "3.4", "0.8", "1.9", "4.2", "2.6", "1.1", "3.0", "2.4", "0.5", "1.7", "2.9", "3.3", "1.2",
                   "2.0", "2.8", "0.9", "1.6"]
    recovery_chart = ["98.5", "101.2", "97.8", "99.0", "102.3", "100.4", "96.9", "99.6", "101.8", "98.2", "100.9",
                      "97.5"]
    conc, spiking = Fr("5.0"), Fr("1.2")
    x = [fr(v) for v in mean_chart[0:20]]  # fixed window, running numbers 1..20
    s_abs2 = variance(x)
    u1 = 100 * sqrt(s_abs2) / conc  # absolute s in % of the concentration
    ranges = [fr(v) for v in range_chart]
    s_r = mean(ranges) / D2
    u_rw = sqrt(u1 ** 2 + s_r ** 2)
    w = [fr(v) for v in recovery_chart[2:12]]  # fixed window, running numbers 3..12
    rms2 = mean([(v - 100) ** 2 for v in w])
    rms = sqrt(rms2)
    u_bias = sqrt(rms2 + spiking ** 2)
    uc = sqrt(u_rw ** 2 + u_bias ** 2)
    r = {"u_rw": u_rw, "rms_bias": rms, "u_cref": spiking, "u_bias": u_bias, "uc": uc, "k": 2, "U": 2 * uc,
         "c": conc, "U_abs": 2 * uc * conc / 100}
    c = Case("mu-qk-kontrollkarten", "Messunsicherheit aus QK-Daten",
             "Messunsicherheit aus Kontrollkarten (Mittelwert-, Spannweiten- und Wiederfindungsratenkarte)", HAND,
             "blei.qmu")
    c.note("u(Rw) from a mean chart window (running numbers 1..20, s absolute, taken in % of c = 5.0) and all",
           "values of a range chart of duplicates (s_r = mean R / d2, d2 = 1.128); u(bias) from a recovery rate",
           "chart window (running numbers 3..12): RMS of (rate - 100) and the spiking uncertainty 1.2 %.",
           "The three charts are packed beside the file; the evaluation reads them through the chart core.",
           "mean chart: mean = %s, s^2 = %s, s = %s ug/l, in %% of c: %s" % (mean(x), s_abs2, fmt(sqrt(s_abs2)), fmt(u1)),
           "range chart: mean R = %s %%, s_r = %s %%" % (mean(ranges), fmt(s_r)),
           "u(Rw) = sqrt(%s^2 + %s^2) = %s %%" % (fmt(u1), fmt(s_r), fmt(u_rw)),
           "recovery: mean = %s %%, RMS^2 = %s, RMS = %s %%, u(bias) = %s %%" % (mean(w), rms2, fmt(rms), fmt(u_bias)),
           "uc = %s %%, U = 2 uc = %s %%, U_abs = U c / 100 = %s ug/l" % (fmt(uc), fmt(2 * uc), fmt(r["U_abs"])))
    expect_results(c, r, "[µg/l]", 2, conc)
    c.expect("SOURCERES[1]", 20, "exact", "n of the mean chart window")
    c.expect("SOURCERES[2]", 18, "exact", "n of the range chart")
    c.expect("BIASRES[1]", 10, "exact", "n of the recovery window")
    lines = head_lines("MU aus Kontrollkarten", 2, "5.0", 2)
    lines += ["[SOURCES]", "X^A^Kontrollprobe.mwk^^F^1^20", "R^R^Doppelbestimmung.spk^^A^^",
              "[RECOVERY]", "Dotierung.wdk", "F", "3", "12", "1.2"] + plain.PROTOCOL
    text = plain.text(lines)
    for name, ext, values, n in (("Kontrollprobe", "mwk", mean_chart, 0), ("Doppelbestimmung", "spk", range_chart, 2),
                                 ("Dotierung", "wdk", recovery_chart, 0)):
        text += "beside: %s.%s\n" % (name, ext)
        text += chart_text(name, ext, 1, 1, 15, 20, n, None, values, None)
    c.data(text)
    c.write()


def typed_case():
    typed = [Fr("2.4"), Fr("1.8")]
    u_rw = sqrt(sum(u ** 2 for u in typed))
    # kind, text, measured, reference, u(ref), s, participants, u/s in %
    rows = [("P", "Ringversuch 1", "52.0", "50.0", "", "4.0", "16", "A"),
            ("P", "Ringversuch 2", "18.6", "20.0", "", "10", "25", "R"),
            ("M", "CRM", "101.5", "100.0", "1.5", "", "", "A"),
            ("P", "Ringversuch 3", "7.8", "8.0", "", "0.96", "9", "A")]
    biases, ucrefs = [], []
    for kind, _, m, ref, u, s, p, scale in rows:
        m, ref = fr(m), fr(ref)
        biases.append(100 * (m - ref) / ref)
        if kind == "M":
            value = fr(u)
        else:
            root = isqrt(int(p))
            assert root * root == int(p)  # square numbers of participants keep u(Cref) exact
            value = fr(s) / root
        ucrefs.append(value if scale == "R" else 100 * value / ref)
    rms2 = mean([b ** 2 for b in biases])
    ucref = sum(ucrefs) / len(ucrefs)
    u_bias = sqrt(rms2 + ucref ** 2)
    uc = sqrt(u_rw ** 2 + u_bias ** 2)
    k, conc = 3, Fr(40)
    r = {"u_rw": u_rw, "rms_bias": sqrt(rms2), "u_cref": ucref, "u_bias": u_bias, "uc": uc, "k": k, "U": k * uc,
         "c": conc, "U_abs": k * uc * conc / 100}
    c = Case("mu-qk-ringversuche", "Messunsicherheit aus QK-Daten",
             "Messunsicherheit aus eingegebenen Werten, Ringversuchen und einem Referenzmaterial", HAND, "blei.qmu")
    c.note("u(Rw) from two typed relative values 2.4 %% and 1.8 %%: u(Rw) = sqrt(2.4^2 + 1.8^2) = %s %%" % fmt(u_rw),
           "bias_i = 100 (measured - reference) / reference; u(Cref)_i = u(ref) in % of the reference, for a",
           "proficiency test s / sqrt(participants) (row 2 gives s in %).",
           "biases: %s %%" % ", ".join(fmt(b) for b in biases),
           "u(Cref)_i: %s %%" % ", ".join(fmt(u) for u in ucrefs),
           "RMS^2 = %s, RMS = %s %%, u(Cref) = mean = %s %%, u(bias) = %s %%" % (rms2, fmt(sqrt(rms2)), ucref,
                                                                              fmt(u_bias)),
           "uc = %s %%, k = 3: U = %s %%, at c = 40: U_abs = %s" % (fmt(uc), fmt(k * uc), fmt(r["U_abs"])))
    expect_results(c, r, "[µg/l]", k, conc)
    for i, (b, u) in enumerate(zip(biases, ucrefs), start=1):
        c.expect("BIASRES[%d]" % i, b, "digits 14", "bias of row %d, stored as the shortest text of the double" % i)
    lines = head_lines("MU aus Ringversuchen", k, "40", 1)
    lines += ["[SOURCES]", "V^R^Validierung 2024^2.4^^^", "V^R^Zwischenpräzision^1.8^^^", "[REFERENCES]"]
    lines += ["^".join(row) for row in rows] + plain.PROTOCOL
    c.data(plain.text(lines))
    c.write()


CASES = [charts_case, typed_case]

if __name__ == "__main__":
    for make in CASES:
        make()
