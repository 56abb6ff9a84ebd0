"""EWMA and tabular CUSUM beside the Shewhart chart: the textbook's worked
data set (Montgomery, Table 9.1), a case of our own design (a step, a value
left out, a change of limit set), and the published average run lengths."""

from fractions import Fraction as F

from casefile import Case
from cases_charts import chart_text
from zamref import fmt, mp, mpf

HAND = "hand calculation (exact fractions and 50-digit arithmetic, validation/derive/cases_drift.py)"

TABLE_9_1 = ("9.45 7.99 9.29 11.66 12.16 10.18 8.04 11.46 9.20 10.34 9.03 11.47 10.51 9.40 10.08 9.37 10.62 "
             "10.31 8.52 10.84 10.90 9.33 12.29 11.50 10.60 11.08 10.38 11.62 11.31 10.52").split()


def cusum(xs, target, sigma, k, h):
    """Per value (None: left out, the sums hold): C+, C-, N+, N-, alarm."""
    cp = cm = F(0)
    n1 = n2 = 0
    rows = []
    for x in xs:
        if x is not None:
            cp = max(F(0), x - (target + k * sigma) + cp)
            cm = max(F(0), (target - k * sigma) - x + cm)
            n1 = n1 + 1 if cp > 0 else 0
            n2 = n2 + 1 if cm > 0 else 0
        rows.append((cp, cm, n1, n2, x is not None and (cp > h * sigma or cm > h * sigma)))
    return rows


def ewma(xs, target, sigma, lam, L):
    """Per value: z (exact), lower and upper limit (50 digits), alarm; the
    exact limits count only the values taken."""
    z = target
    i = 0
    rows = []
    for x in xs:
        if x is None:
            rows.append(rows[-1][:3] + (False,))
            continue
        i += 1
        z = lam * x + (1 - lam) * z
        half = mpf(L) * mpf(sigma) * mp.sqrt(mpf(lam) / (2 - mpf(lam)) * (1 - (1 - mpf(lam)) ** (2 * i)))
        lo, up = mpf(target) - half, mpf(target) + half
        rows.append((z, lo, up, mpf(z) > up or mpf(z) < lo))
    return rows


def drift_section(lam, L, k, h):
    return ["[EWMACUSUM]", "1", lam, L, "0", "0", "1", k, h, "0", "0", "", ""]


def with_section(text, lines):
    return text.replace("[PROTOCOL]", "\n".join(lines) + "\n[PROTOCOL]", 1)


def alarms(rows, flag):
    return " ".join(str(i) for i, r in enumerate(rows, 1) if r[flag])


def montgomery():
    xs = [F(v) for v in TABLE_9_1]
    c = Case("ewma-cusum-montgomery", "Kontrollkarten",
             "Mittelwertkarte: EWMA und CUSUM des Lehrbuchbeispiels (Sollwert 10, s 1)",
             "Montgomery, Introduction to Statistical Quality Control, Table 9.1 and its CUSUM and EWMA "
             "examples; every figure recomputed by " + HAND,
             "lehrbuch.mwk")
    cu = cusum(xs, F(10), F(1), F(1, 2), F(5))
    ew = ewma(xs, F(10), F(1), F(1, 10), F(27, 10))
    c.note("30 values, limit set 1 10^1^13^13^12^8^7^7^20 (target 10, s 1), automatic recalculation off;",
           "[EWMACUSUM]: EWMA lambda = 0.1, L = 2.7 (exact limits), CUSUM k = 0.5, h = 5, no head start.",
           "C+_i = max(0, x_i - 10.5 + C+_(i-1)), C-_i = max(0, 9.5 - x_i + C-_(i-1)); alarm when > 5.",
           "The book: C+ = 1.16, 2.82, 2.50 at values 4 to 6, 5.28 at value 29 (N+ = 7, the shift after value",
           "22, new mean 10.5 + 5.28/7 = 11.25); z_1 = 9.945, z_29 = 10.6468 above its limit 10.6187; EWMA alarms",
           "at 29 and 30. Recomputed: CUSUM alarms %s, EWMA alarms %s." % (alarms(cu, 4), alarms(ew, 3)))
    for i in (3, 4, 5, 6, 29, 30):
        c.expect("CUSUM.D%d.upper" % i, cu[i - 1][0], "rel 1E-12", "exact sums of two-decimal values")
    c.expect("CUSUM.D3.lower", cu[2][1], "rel 1E-12")
    c.expect("CUSUM.D29.nupper", cu[28][2], "exact")
    c.expect("CUSUM.D29.shiftstart", 22, "exact", "the last value with C+ = 0 before the alarm")
    c.expect("CUSUM.D29.newmean", F(21, 2) + cu[28][0] / cu[28][2], "rel 1E-12")
    c.expect("CUSUM.alarms", alarms(cu, 4), "exact")
    for i in (1, 2, 28, 29, 30):
        c.expect("EWMA.D%d.z" % i, ew[i - 1][0], "rel 1E-12")
        c.expect("EWMA.D%d.upper" % i, ew[i - 1][2], "rel 1E-12")
        c.expect("EWMA.D%d.lower" % i, ew[i - 1][1], "rel 1E-12")
    c.expect("EWMA.alarms", alarms(ew, 3), "exact")
    text = chart_text("Lehrbuchbeispiel EWMA und CUSUM", "mwk", 1, 0, 20, 20, 0, [], TABLE_9_1,
                      ["   1 10^1^13^13^12^8^7^7^20"])
    c.data(with_section(text, drift_section("0.1", "2.7", "0.5", "5")))
    c.write()


def step():
    values = ["50", "49", "51", "52", "48", "", "50", "51", "53", "54", "53", "55", "54", "53", "52", "51", "53",
              "54"]
    xs = [F(v) if v else None for v in values]
    c = Case("ewma-cusum-stufe", "Kontrollkarten",
             "Mittelwertkarte: EWMA und CUSUM mit Stufe, fehlendem Wert und Grenzenwechsel",
             HAND, "stufe.mwk")
    c.note("18 values; value 6 is empty (not there: both statistics hold). Limit set 1 (values 1 to 12):",
           "target 50, s 2; limit set 2 from value 13: target 52, s 1.5; a new set starts both statistics again.",
           "EWMA lambda = 0.2, L = 3, exact limits counting only the values taken; CUSUM k = 0.5, h = 4.",
           "From value 9 the values lie about 1.5 s above 50: C+ = 2, 5, 7, 11 at values 9 to 12 (h s = 8),",
           "z_12 = 52.36686 above 51.99261: both alarm at 12 and at no other value.")
    seg1 = cusum(xs[:12], F(50), F(2), F(1, 2), F(4)), ewma(xs[:12], F(50), F(2), F(1, 5), F(3))
    seg2 = cusum(xs[12:], F(52), F(3, 2), F(1, 2), F(4)), ewma(xs[12:], F(52), F(3, 2), F(1, 5), F(3))
    cu = seg1[0] + seg2[0]
    ew = seg1[1] + seg2[1]
    for i in (5, 6, 7, 12, 13, 18):
        c.expect("CUSUM.D%d.upper" % i, cu[i - 1][0], "rel 1E-12")
        c.expect("CUSUM.D%d.lower" % i, cu[i - 1][1], "rel 1E-12")
        c.expect("EWMA.D%d.z" % i, ew[i - 1][0], "rel 1E-12")
        c.expect("EWMA.D%d.upper" % i, ew[i - 1][2], "rel 1E-12")
    c.expect("CUSUM.D12.shiftstart", 8, "exact")
    c.expect("CUSUM.D12.newmean", 51 + cu[11][0] / cu[11][2], "rel 1E-12")
    c.expect("CUSUM.alarms", alarms(cu, 4), "exact")
    c.expect("EWMA.alarms", alarms(ew, 3), "exact")
    text = chart_text("Stufe EWMA und CUSUM", "mwk", 1, 0, 20, 20, 0, [], values,
                      ["   1 50^2^56^56^54^46^44^44^20", "  13 52^1.5^56.5^56.5^55^49^47.5^47.5^20"])
    c.data(with_section(text, drift_section("0.2", "3", "0.5", "4")))
    c.write()


def run_lengths():
    c = Case("ewma-cusum-lauflaengen", "Kontrollkarten",
             "Mittlere Lauflängen (ARL) von EWMA und CUSUM",
             "Lucas and Crosier, Technometrics 24 (1982), two-sided CUSUM with and without the fast initial "
             "response; Lucas and Saccucci, Technometrics 32 (1990), EWMA with asymptotic limits; lambda = 1 "
             "exactly (mpmath)")
    c.note("EwmaArl(lambda, L, shift, asymptotic) and CusumArl(k, h, shift, head start) in standard deviations,",
           "by the Markov chain of the program (states and extrapolation for four significant digits).",
           "The tables print three digits: the agreement is half a unit of their last digit.",
           "lambda = 1 is the Shewhart chart of single values: ARL = 1 / (Phi(-L - d) + Phi(-L + d)).")
    c.expect("CusumArl(0.5,4,0,0)", 168.0, "abs 0.5", "Lucas and Crosier 1982: 168")
    c.expect("CusumArl(0.5,4,1,0)", 8.38, "abs 0.005", "Lucas and Crosier 1982: 8.38")
    c.expect("CusumArl(0.5,4,0,1)", 149.0, "abs 0.5", "Lucas and Crosier 1982, head start h/2: 149")
    c.expect("CusumArl(0.5,4,1,1)", 5.29, "abs 0.005", "Lucas and Crosier 1982, head start h/2: 5.29")
    c.expect("EwmaArl(0.5,3.071,0,1)", 500.0, "abs 0.5", "Lucas and Saccucci 1990: 500")
    c.expect("EwmaArl(0.5,3.071,1,1)", 17.5, "abs 0.05", "Lucas and Saccucci 1990: 17.5")
    phi = lambda x: mp.ncdf(x)
    for L, d in ((3, 0), (3, 1), (2.5, 2)):
        exact = 1 / (phi(-L - d) + phi(-L + d))
        c.expect("EwmaArl(1,%s,%s,0)" % (L, d), exact, "rel 1E-4", "four significant digits of the chain")
    c.write()


CASES = [montgomery, step, run_lengths]
