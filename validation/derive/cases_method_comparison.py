"""The method comparison case: hand case 1 of
tests/data/method_comparison/hand_cases.py (exact fractions, mpmath at 40
digits), evaluated through a data file of the program."""

import contextlib
import io
import os
import sys

from casefile import Case
from zamref import fmt

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "data", "method_comparison"))
with contextlib.redirect_stdout(io.StringIO()):
    import hand_cases as hc  # noqa: E402  (it prints its report when imported)

SOURCE = ("hand calculation (exact fractions and 40-digit arithmetic, tests/data/method_comparison/hand_cases.py, "
          "written by validation/derive/cases_method_comparison.py)")
STORED = "six-byte real (12 digits) less one digit for double arithmetic"

X = "1.0 1.0 2.1 2.1 3.0 3.7 4.2 5.5 6.1 7.3 8.0 9.4".split()
Y = "1.2 1.2 2.0 2.3 3.4 3.9 2.8 5.9 5.3 7.6 8.6 9.1".split()
LEVELS = [2, 5, 8]


def plain_file():
    lines = ["Methodenvergleich Handrechnung", "[HEAD]", "03", "Methodenvergleich Handrechnung",
             "Bindungen, gleiche x, Steigung -1", "Methode A [mg/l]", "Methode B [mg/l]", "95", "1.5", "TAP",
             "2^5^8", "0.3^", "[DATA]"]
    for i, (x, y) in enumerate(zip(X, Y), 1):
        lines += ["%3d%3d P%d" % (i, 1, i), "%3d%3d %s" % (i, 2, x), "%3d%3d %s" % (i, 3, y)]
    lines += ["[PROTOCOL]", "11.12.2026 09:30 : Erika Muster"]
    return "\n".join(lines)


def method_comparison():
    x = [hc.F(s) for s in X]
    y = [hc.F(s) for s in Y]
    level = hc.F(95, 100)
    pb = hc.passing_bablok(x, y, level)
    d = hc.deming(x, y, hc.F(3, 2), level)
    ba = hc.bland_altman(x, y, False, level)
    c = Case("methodenvergleich", "Methodenvergleich", "Passing-Bablok, Deming und Bland-Altman mit Bias", SOURCE,
             "methodenvergleich.mvg")
    c.note("Twelve single pairs with an identical pair (rows 1, 2), equal x (rows 3, 4), a slope below -1 (rows 6, 7)",
           "and one of exactly -1 (rows 8, 9); 95 %, lambda = 1.5 typed, absolute differences, Passing-Bablok bias",
           "at Xc = 2, 5, 8 with an allowed difference of 0.3.",
           "Passing-Bablok: N = %d slopes, K = %d, C = %s, the interval at ranks %s and %s ((N -+ C + 1) / 2 rounded"
           % (pb["N"], pb["K"], fmt(pb["C"], 10), pb["M1"], pb["M2"]),
           "to a half, the ranks of the published reference results); b the shifted median, a = median(y - b x),",
           "the intercept's interval the medians of y - bU x and y - bL x; cusum statistic max|cusum| / sqrt(L + 1)",
           "against the Kolmogorov quantile. The bias interval at Xc is the range of median(y - s (x - Xc)) - Xc",
           "over s in [bL, bU], evaluated at both ends and at every pairwise slope between them.",
           "Deming: b = (Syy - l Sxx + sqrt((Syy - l Sxx)^2 + 4 l Sxy^2)) / (2 Sxy), jackknife standard errors,",
           "t(10, 0.025) = %s (exact)." % fmt(d["t"], 10),
           "Bland-Altman: mean and s of B - A, t(11, 0.025) = %s (exact)." % fmt(ba["t"], 10),
           "Kendall's tau is significantly positive, so Passing-Bablok applies.")
    why = STORED
    c.expect("RESNUM.kN", 12, "exact")
    c.expect("RESNUM.kPbSlopes", pb["N"], "exact")
    c.expect("RESNUM.kPbShift", pb["K"], "exact")
    c.expect("RESNUM.kPbSlope", pb["b"], "digits 11", why)
    c.expect("RESNUM.kPbSlopeLower", pb["bL"], "digits 11", why)
    c.expect("RESNUM.kPbSlopeUpper", pb["bU"], "digits 11", why)
    c.expect("RESNUM.kPbIntercept", pb["a"], "digits 11", why)
    c.expect("RESNUM.kPbInterceptLower", pb["aL"], "digits 11", why)
    c.expect("RESNUM.kPbInterceptUpper", pb["aU"], "digits 11", why)
    c.expect("RESNUM.kPbCusumStatistic", pb["stat"], "digits 11", why)
    c.expect("RESNUM.kPbCusumCritical", pb["crit"], "digits 9",
             "the program's Kolmogorov series and root search agree to 1E-10")
    c.expect("RESNUM.kDmSlope", d["b"], "digits 11", why)
    c.expect("RESNUM.kDmIntercept", d["a"], "digits 10", "an intercept near zero: one digit less")
    c.expect("RESNUM.kDmSlopeLower", d["b"] - d["t"] * d["sb"], "digits 11", why)
    c.expect("RESNUM.kDmSlopeUpper", d["b"] + d["t"] * d["sb"], "digits 11", why)
    c.expect("RESNUM.kBaMean", ba["mean"], "digits 10", "a mean difference near zero: one digit less")
    c.expect("RESNUM.kBaSd", ba["sd"], "digits 11", why)
    # the bias records follow the fixed positions of [RESNUM], 13 reals each
    for i, x0 in enumerate(LEVELS, 1):
        v, lo, hi = hc.pb_line_at(x, y, pb, hc.F(x0))
        at = "RESNUM.kFirstBias+" + ("%d+" % (13 * (i - 1)) if i > 1 else "")
        c.expect(at + "bias::kBias", v - x0, "digits 11", why)
        c.expect(at + "bias::kLower", lo - x0, "digits 11", why)
        c.expect(at + "bias::kUpper", hi - x0, "digits 11", why)
    c.data(plain_file())
    return c.write()


CASES = [method_comparison]

if __name__ == "__main__":
    print(method_comparison())
