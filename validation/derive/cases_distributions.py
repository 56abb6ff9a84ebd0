"""Distribution quantiles (t, F, normal) and Grubbs critical values against
exact values."""

import json
import os

from casefile import Case
from zamref import (M, f_quantile_exact, f_tail_method, fmt, grubbs_critical_exact, grubbs_critical_method, mp,
                    mpf, normal_quantile_exact, t_quantile_exact, t_tail_method)

REF = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reference")
SRC_T = ("exact quantiles of Student's t, computed with mpmath at 50 digits (regularized incomplete beta function) "
         "and compared with validation/reference/t_quantiles.json")
SRC_F = ("exact quantiles of Fisher's F, computed with mpmath at 50 digits (regularized incomplete beta function) "
         "and compared with validation/reference/f_quantiles.json")


def up2(x):
    x = mpf(x)
    if x == 0:
        return M(0)
    e = int(mp.floor(mp.log10(x))) - 1
    return mp.ceil(x / mpf(10) ** e) * mpf(10) ** e


def tol(x):
    return "%.2G" % float(up2(x))


def method_root(tail, p, guess):
    """The exact root of the documented tail approximation (no search)."""
    p = mpf(p)
    lo, hi = M(0), mpf(guess) * 4 + 20
    for _ in range(200):
        mid = (lo + hi) / 2
        if tail(mid) >= p:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def t_case():
    table = json.load(open(os.path.join(REF, "t_quantiles.json")))["quantiles"]
    c = Case("verteilung-t", "Verteilungen", "Quantile der t-Verteilung", SRC_T)
    c.note("TQuantile(f, p) is the t whose one-sided upper tail is p. The program finds it by a search on its",
           "documented tail function: brackets of 20 from 0, then halving until the bracket is narrower",
           "than 0.0005; the last midpoint is returned, so it lies within 0.0005 of the root of that tail.",
           "For f <= 15 the tail is the exact finite series: the tolerance is the search's 0.0005.",
           "For f > 15 the tail is a normal approximation, z = (1 - 1/(4f)) t / sqrt(1 + t^2/(2f)), with the",
           "normal tail of Abramowitz and Stegun 26.2.17; its own root (found here at 50 digits without a",
           "search) differs from the exact quantile by D, and the tolerance is 0.0005 + D rounded up to two",
           "significant digits. The expected values agree with t_quantiles.json within %s relative (that",
           "file is less accurate than its stated 1E-13: e.g. t(3, 0.005) = 5.840909309733357 by direct",
           "integration of the density, the file gives 5.840909299756432).")
    worst = M(0)
    for f in (1, 2, 3, 5, 8, 10, 15, 16, 20, 30, 60, 120):
        for p in ("0.05", "0.025", "0.005"):
            exact = t_quantile_exact(f, p)
            worst = max(worst, abs(exact - table[str(f)][p]) / exact)
            if f <= 15:
                c.expect("TQuantile(%d,%s)" % (f, p), exact, "abs 0.0005")
            else:
                d = abs(method_root(lambda t: t_tail_method(f, 1, t), p, exact) - exact)
                c.expect("TQuantile(%d,%s)" % (f, p), exact, "abs " + tol(M("0.0005") + d),
                         "normal approximation above f = 15: its root lies %s from the exact quantile" % mp.nstr(d, 2))
    assert worst < 1e-8
    c.notes = [n.replace("%s relative", mp.nstr(worst, 2) + " relative") for n in c.notes]
    c.write()


def f_case():
    table = json.load(open(os.path.join(REF, "f_quantiles.json")))["quantiles"]
    c = Case("verteilung-f", "Verteilungen", "Quantile der F-Verteilung", SRC_F)
    c.note("FQuantile(f1, f2, p) is the F whose upper tail is p, found by the same search as the t quantile",
           "(last midpoint of a bracket narrower than 0.0005) on the documented F tail: the exact series for",
           "even f1 (or for even f2 with odd f1), a quadratic interpolation in the logarithm between the",
           "neighbouring even degrees of freedom for odd f1 with odd (or large) f2, the t tail for f1 = 1 or",
           "f2 = 1, and a normal approximation (cube-root transformation) when both degrees exceed 29 or one",
           "exceeds 50. Where the documented tail is exact the tolerance is 0.0005; otherwise it is 0.0005 + D,",
           "D the distance of the approximation's own root (50 digits, no search) from the exact quantile,",
           "rounded up to two significant digits. The pairs cover every branch.")
    pairs = [(1, 10), (1, 5), (2, 8), (4, 9), (3, 7), (5, 12), (7, 4), (9, 9), (1, 1), (8, 1), (2, 2),
             (10, 40), (40, 10), (30, 30), (60, 60), (35, 25), (45, 12), (12, 45)]
    for f1, f2 in pairs:
        for p in ("0.05", "0.01"):
            exact = f_quantile_exact(f1, f2, p)
            ref = table.get(p, {}).get(str(f1), {}).get(str(f2))
            if ref is not None:
                assert abs(exact - ref) < 1e-8 * exact, (f1, f2, p, exact, ref)
            root = method_root(lambda F: f_tail_method(f1, f2, F), p, exact)
            d = abs(root - exact)
            if d < M("1e-12") * exact:
                c.expect("FQuantile(%d,%d,%s)" % (f1, f2, p), exact, "abs 0.0005")
            else:
                c.expect("FQuantile(%d,%d,%s)" % (f1, f2, p), exact, "abs " + tol(M("0.0005") + d),
                         "approximate F tail for these degrees of freedom: its root lies %s from the exact quantile"
                         % mp.nstr(d, 2))
    c.write()


def normal_case():
    c = Case("verteilung-normal", "Verteilungen", "Normalverteilung: obere Wahrscheinlichkeiten",
             "exact normal quantiles z_p = sqrt(2) erfinv(1 - 2p) at 50 digits (mpmath); error bound of the "
             "approximation: Abramowitz and Stegun, Handbook of Mathematical Functions (1964), 26.2.17")
    c.note("NormalTail(1, z) is the upper tail of the standard normal distribution by the rational",
           "approximation 26.2.17 of Abramowitz and Stegun, whose absolute error is below 7.5E-8; at the",
           "exact quantile z_p the tail must be p within that bound. NormalTail(2, z) doubles it; beyond",
           "|z| = 13 the tail is the fixed 1E-20. The t quantiles at large f (case verteilung-t) run through",
           "the same approximation.")
    for p in ("0.1", "0.05", "0.025", "0.01", "0.005", "0.001"):
        z = normal_quantile_exact(p)
        c.expect("NormalTail(1,%s)" % fmt(z, 16), mpf(p), "abs 7.5E-8", "Abramowitz and Stegun 26.2.17 error bound")
    for p in ("0.05", "0.01"):
        z = normal_quantile_exact(mpf(p) / 2)
        c.expect("NormalTail(2,%s)" % fmt(z, 16), mpf(p), "abs 1.5E-7", "twice the bound of 26.2.17")
    c.expect("NormalTail(2,20)", M("1e-20"), "rel 1E-15", "beyond |z| = 13 the fixed value 1E-20 (not doubled)")
    c.write()


def grubbs_case():
    table = json.load(open(os.path.join(REF, "grubbs_critical.json")))["one_sided"]
    c = Case("grubbs-kritische-werte", "Verteilungen", "Kritische Werte des Grubbs-Tests (einseitig)",
             "G(n, alpha) = (n-1)/sqrt(n) sqrt(t^2/(n-2+t^2)), t the upper alpha/n quantile of t with n-2 degrees "
             "of freedom (validation/reference/grubbs_critical.json), recomputed here at 50 digits")
    c.note("GrubbsCritical(n, P) approximates the one-sided Grubbs critical value at alpha = 1 - P by the",
           "published fourth-degree polynomial in c = A/n - B/sqrt(n) + C (one row of A, B, C, k0..k4 for",
           "each of 90, 95, 99 %). The approximation is the method: at 50 digits it differs from the exact",
           "value by D, and the tolerance is D rounded up to two significant digits (at least 1E-9 for the",
           "double arithmetic). The exact values are exact whenever two values cannot both exceed G, which",
           "holds for every n here up to those flagged in the reference file (there the Bonferroni value that",
           "Grubbs tables print, its size within alpha^2/2 of alpha).")
    for n in (3, 4, 5, 6, 7, 8, 10, 12, 15, 20, 25, 30, 40, 50, 60):
        for P in ("0.9", "0.95", "0.99"):
            alpha = "%.2g" % (1 - float(P))
            exact = grubbs_critical_exact(n, alpha)
            ref = table[alpha][str(n)]["G"]
            assert abs(exact - ref) < 1e-8 * exact, (n, P, exact, ref)
            d = abs(grubbs_critical_method(n, mpf(P)) - exact)
            c.expect("GrubbsCritical(%d,%s)" % (n, P), exact, "abs " + tol(max(d, M("1e-9"))),
                     "the approximation formula itself lies %s from the exact value" % mp.nstr(d, 2))
    c.expect("GrubbsCritical(2,0.95)", M("1e10"), "rel 1E-15", "fewer than three values: no value can be an outlier")
    c.write()



def range_quantile(n, P):
    """The P point of the range of n standard normal values: P(W <= w) =
    n * integral phi(x) (Phi(x + w) - Phi(x))^(n-1) dx."""
    with mp.workdps(25):
        def cdf(w):
            return n * mp.quad(lambda x: mp.npdf(x) * (mp.ncdf(x + w) - mp.ncdf(x)) ** (n - 1), [-12, -2, 0, 2, 12])
        return mp.findroot(lambda w: cdf(w) - mpf(P), 3.5)


def chart_constants_case():
    consts = json.load(open(os.path.join(REF, "shewhart_constants.json")))["constants"]
    c = Case("regelkarten-konstanten", "Kontrollkarten", "Faktoren der Spannweitenkarten",
             "D4 = 1 + 3 d3/d2 and d2 from validation/reference/shewhart_constants.json (numerical integration, about "
             "1E-9; the Shewhart range chart constants, e.g. ASTM STP 15D); the 97.5 % point of the range "
             "distribution by numerical integration at 25 digits (this case)")
    c.note("ControlFactor(n) is the factor of the upper control limit of the range charts: the Shewhart D4",
           "(upper 3-sigma limit of the range over the mean range), given to three decimals for n = 2 .. 10.",
           "WarningFactor(n) is the factor of the upper warning limit. Its definition is not stated with the",
           "table; this case takes it as the upper 2.5 % point of the range of n normal values over d2",
           "(w_0.975 / d2, the one-sided analogue of the 2-sigma warning limit), which reproduces the table",
           "to its three decimals for n = 2 .. 6. w_P solves n * int phi(x) (Phi(x + w) - Phi(x))^(n-1) dx = P.",
           "Both tables state three decimals: the agreement asked is half a unit of the third decimal, 0.0005.")
    # The program's tables as its specification prints them, n = 2 .. 10.
    table_d4 = [3.267, 2.575, 2.282, 2.115, 2.004, 1.924, 1.864, 1.816, 1.777]
    table_w = [2.809, 2.176, 1.935, 1.804, 1.721, 1.661, 1.616, 1.582, 1.553]
    keep = ("unverändert beibehalten, damit die Grenzen bestehender Karten bleiben, wie sie berechnet wurden; "
            "die Prüfung schlägt fehl, sobald das Programm einen anderen Wert liefert")
    for n in range(2, 11):
        d = consts[str(n)]
        c.expect("ControlFactor(%d)" % n, d["D4"], "abs 0.0005", "D4 = 1 + 3 d3/d2 with d3 = %.10f, d2 = %.10f; "
                 "a table of three decimals" % (d["d3"], d["d2"]))
        t = table_d4[n - 2]
        if abs(t - d["D4"]) > 0.0005:
            c.known(t, "Die Tabelle des Programms hat %s, D4 = %s ergibt gerundet %.3f; die obere Kontrollgrenze "
                    "liegt %.2f %% höher als mit dem exakten Faktor, weit unter der Unsicherheit einer mittleren "
                    "Spannweite aus 20 Spannweiten; %s" % (t, mp.nstr(d["D4"], 8), d["D4"],
                                                        100 * (t - d["D4"]) / d["D4"], keep))
    for n in range(2, 11):
        d2 = consts[str(n)]["d2"]
        w = range_quantile(n, "0.975")
        c.expect("WarningFactor(%d)" % n, w / d2, "abs 0.0005",
                 "w_0.975 = %s, d2 = %.10f; a table of three decimals" % (mp.nstr(w, 10), d2))
        t = table_w[n - 2]
        if abs(t - w / d2) > 0.0005:
            c.known(t, "Die Tabelle des Programms hat %s, w_0,975/d2 = %s ergibt gerundet %.3f; die Herleitung der "
                    "Tabelle ist nicht angegeben (siehe note), die obere Warngrenze liegt %.2f %% tiefer als mit "
                    "w_0,975/d2; %s" % (t, mp.nstr(w / d2, 8), float(w / d2), 100 * (w / d2 - t) / (w / d2), keep))
    c.write()


CASES = [t_case, f_case, normal_case, grubbs_case, chart_constants_case]

if __name__ == "__main__":
    for make in CASES:
        make()
