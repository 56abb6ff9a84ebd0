"""DIN 32645 example and Neitzel (2003): detection, decision and
quantification limits, confidence half-width, blank value method."""

import csv
import functools
import json
import os

import plain
from casefile import Case
from zamref import (LinearFit, QuadFit, Fr, conf_half_linear, fmt, fr, mandel, mp, mpf, sqrt,
                    t_quantile_exact, t_quantile_method, xbg_exact_linear, xbg_search, xng_linear,
                    interpolation_bound)

REF = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reference")
PUBLISHED = {(v["key"], v["decimals"]): v for v in json.load(open(os.path.join(REF, "din32645_expected.json")))["values"]}
SRC_DIN = ("DIN 32645:2008, example (carbon in water), data as distributed with the R packages chemCal and "
           "envalysis; published result %s as cited in %s")
SRC_NEITZEL = ("Neitzel, V. (2003), CLB Chemie in Labor und Biotechnik 54(7) 242-246, data as distributed with "
               "the R package envalysis; published result %s as cited in %s")
SEARCH = "t(%d, %s) by the documented search lies within 0.0005 of the exact %s"


def load(name):
    rows = list(csv.DictReader(open(os.path.join(REF, name))))
    k = list(rows[0].keys())
    cal = [(r[k[0]], r[k[1]]) for r in rows if fr(r[k[0]]) != 0]
    blanks = [r[k[1]] for r in rows if fr(r[k[0]]) == 0]
    return [c[0] for c in cal], [c[1] for c in cal], blanks


def published(key, decimals):
    return PUBLISHED[(key, decimals)]


def up2(x):
    """A tolerance rounded up to two significant digits."""
    x = mpf(x)
    e = int(mp.floor(mp.log10(x))) - 1
    return mp.ceil(x / mpf(10) ** e) * mpf(10) ** e


def tol_text(x):
    return mp.nstr(up2(x), 2, min_fixed=-20, max_fixed=20) if up2(x) >= 1e-3 else "%.1E" % float(up2(x))


def xbg_sensitivity(f, m, t, k):
    """d ln xBG / d ln t of the exact quantification limit."""
    eps = mpf("1e-12")
    return (xbg_exact_linear(f, m, t * (1 + eps), k) / xbg_exact_linear(f, m, t, k) - 1) / eps


def klb_text(title, xs, ys, p, k, m, p2, p3):
    return plain.calibration(title, "DIN 32645", "Konzentration [mg/l]", "Signal [ ]", p, k, m, p2, p3, xs, ys)


def calibration_notes(c, f, q, p2, k):
    alpha2 = (100 - Fr(p2)) / 100
    t = t_quantile_exact(f.n - 2, alpha2)
    tq = t_quantile_exact(f.n - 2, alpha2 / 2)
    c.note("Linear fit by exact rational arithmetic of the %d calibration points: n = %d," % (f.n, f.n),
           "xmean = %s, Qxx = %s, a = %s, b = %s," % (fmt(f.xmean), fmt(f.Qxx), fmt(f.a), fmt(f.b)),
           "sy = sqrt(SSR/(n-2)) = %s, sx0 = sy/b = %s." % (fmt(f.sy), fmt(f.sx0)),
           "Detection limit (DIN 32645, m = 1): xNG = sx0 t(n-2, alpha) sqrt(1/m + 1/n + xmean^2/Qxx)",
           "with alpha = %s, exact t(%d, %s) = %s: xNG = %s, xEG = 2 xNG = %s."
           % (mp.nstr(mpf(alpha2), 3), f.n - 2, mp.nstr(mpf(alpha2), 3), fmt(t), fmt(xng_linear(f, 1, t)),
              fmt(2 * xng_linear(f, 1, t))),
           "Quantification limit: xBG = k t(n-2, alpha/2) sx0 sqrt(1/m + 1/n + (xBG - xmean)^2/Qxx),",
           "k = %d, exact t(%d, %s) = %s, solved by fixed-point iteration: xBG = %s."
           % (k, f.n - 2, mp.nstr(mpf(alpha2 / 2), 3), fmt(tq), fmt(xbg_exact_linear(f, 1, tq, k))))
    tm, _ = t_quantile_method(f.n - 2, alpha2)
    tqm, _ = t_quantile_method(f.n - 2, alpha2 / 2)
    xeg_m = 2 * xng_linear(f, 1, mpf(tm))
    xbg_m, h = xbg_search(lambda x: conf_half_linear(f, 1, mpf(tqm), x), f.xmin, f.xmax, f.n, xeg_m, 100 / mpf(k))
    c.note("The program's documented method: t by bisection (%s and %s), the quantification limit by a"
           % (fmt(mpf(tm), 10), fmt(mpf(tqm), 10)),
           "grid search from xEG in steps h = %s with linear interpolation of the relative half width;" % fmt(h, 6),
           "carried out at 50 digits this gives xNG = %s and xBG = %s." % (fmt(xng_linear(f, 1, mpf(tm))), fmt(xbg_m)))
    PW, P = mandel(f, q, 0.01)
    c.note("Mandel test: DS^2 = (n-2) sy^2 - (n-3) sy2^2, PW = DS^2 / sy2^2 = %s, P = %s (documented F tail)."
           % (fmt(PW, 8), fmt(P, 8)))
    return t, tq, h


def expect_limit(c, quantity, pub, exact, t, f_deg, alpha_text, sens=1):
    tol = mpf(Fr(1, 2 * 10 ** pub["decimals"])) + abs(exact) * sens * mpf("0.0005") / t
    c.expect(quantity, pub["value"], "abs " + tol_text(tol),
             "published to %d decimals (half a unit: %s) plus the quantile search: %s; relative %s on the limit"
             % (pub["decimals"], mp.nstr(mpf(Fr(1, 2 * 10 ** pub["decimals"])), 2), SEARCH % (f_deg, alpha_text, fmt(t, 10)),
                mp.nstr(sens * mpf("0.0005") / t, 2)))


def expect_xbg(c, quantity, pub, f, tq, k, h, alpha_text):
    exact = xbg_exact_linear(f, 1, tq, k)
    sens = xbg_sensitivity(f, 1, tq, k)
    interp = interpolation_bound(lambda x: 100 * conf_half_linear(f, 1, tq, x) / x, exact, h)
    shown = mpf(Fr(1, 2 * 10 ** 4))
    tol = mpf(Fr(1, 2 * 10 ** pub["decimals"])) + shown + interp + abs(exact) * sens * mpf("0.0005") / tq
    c.expect(quantity, pub["value"], "abs " + tol_text(tol),
             "published to %d decimals (half a unit) and shown with dx + 2 = 4 (half a unit);\n"
             "the documented search interpolates the relative half width linearly over steps h = %s:\n"
             "h^2/8 max|rel''| / min|rel'| near the root bounds the interpolation error by %s;\n"
             "%s, which moves xBG by %s of it (d ln xBG / d ln t = %s)"
             % (pub["decimals"], fmt(h, 4), mp.nstr(interp, 2), SEARCH % (f.n - 2, alpha_text, fmt(tq, 10)),
                mp.nstr(sens * mpf("0.0005") / tq, 2), mp.nstr(sens, 4)))


def din_calibration():
    xs, ys, _ = load("din32645.csv")
    f, q = LinearFit(xs, ys), QuadFit(xs, ys)
    src = published("xNG_alpha0.01", 4)["source"]
    c = Case("din32645-kalibrierung", "Kalibrierung (DIN 32645)",
             "DIN 32645 Beispiel: Nachweis-, Erfassungs- und Bestimmungsgrenze aus der Kalibrierung",
             SRC_DIN % ("xNG 0.0698, xEG 0.14, xBG 0.212, a 2481, b 9662", src + "; zsteinmetz/envalysis@e2e79a04"),
             "din32645.klb")
    c.note("Parameters: p = 99 % (working range), k = 3, m = 1, p2 = 99 % (alpha = 0.01 for the limits),",
           "p3 = 99 % (Mandel). The 10 blank values of the example belong to the blank value method case.")
    t, tq, h = calibration_notes(c, f, q, 99, 3)
    c.expect("RESNUM.kLinA", published("a_intercept", 0)["value"], "abs 0.5",
             "published to 4 significant digits (exact: %s)" % fmt(f.a))
    c.expect("RESNUM.kLinB", published("b_slope", 0)["value"], "abs 0.5",
             "published to 4 significant digits (exact: %s)" % fmt(f.b))
    xng = xng_linear(f, 1, t)
    expect_limit(c, "RESNUM.kLinXNG", published("xNG_alpha0.01", 4), xng, t, 8, "0.01")
    expect_limit(c, "RESNUM.kLinXEG", published("xEG_alpha0.01", 2), 2 * xng, t, 8, "0.01")
    expect_xbg(c, "RESULTS.kLinXBG", published("xBG_alpha0.01_k3", 3), f, tq, 3, h, "0.005")
    c.expect("RESULTS.kDecision", "1", "exact", "Mandel P = 0.79 is not below alpha3 = 0.01: the line suffices")
    c.data(klb_text("DIN 32645 Beispiel", xs, ys, 99, 3, 1, 99, 99))
    c.write()


def blank_case(name, area, title, source, csvname, p, published_entry):
    xs, ys, blanks = load(csvname)
    f, q = LinearFit(xs, ys), QuadFit(xs, ys)
    alpha = (100 - Fr(p)) / 100
    nb = len(blanks)
    B = [fr(v) for v in blanks]
    mean = sum(B) / nb
    sl = sqrt(sum((v - mean) ** 2 for v in B) / (nb - 1))
    t = t_quantile_exact(nb - 1, alpha)
    xng = sl * t * mp.sqrt(1 + mpf(1) / nb) / mpf(f.b)
    tm, _ = t_quantile_method(nb - 1, alpha)
    c = Case(name, area, title, source, name + ".blw")
    c.note("Blank value method (DIN 32645): xNG = sL t(nL-1, alpha) sqrt(1/m + 1/nL) / b, m = 1, alpha = %s."
           % mp.nstr(mpf(alpha), 3),
           "The %d blank values: mean = %s, sL = %s; the slope b = %s of the linear calibration of the"
           % (nb, fmt(mean), fmt(sl), fmt(f.b)),
           "%d calibration points (exact fractions); exact t(%d, %s) = %s: xNG = %s (xEG = 2 xNG, xBG = k xNG)."
           % (f.n, nb - 1, mp.nstr(mpf(alpha), 3), fmt(t), fmt(xng)),
           "The documented search gives t = %s, hence xNG = %s." % (fmt(mpf(tm), 10), fmt(xng * mpf(tm) / t)),
           "The file is derived from the calibration: [RESNUM] holds the calibration's dx, dy, N, a, b and the",
           "second-degree a, b, c, computed exactly and written as 16-letter codes of the nearest doubles.")
    expect_limit(c, "RESNUM.kLinXNG", published_entry, xng, t, nb - 1, mp.nstr(mpf(alpha), 3))
    c.expect("RESNUM.kMean", mean, "digits 11", "mean of the blank values; six-byte real")
    c.expect("RESNUM.kSL", sl, "digits 11", "standard deviation of the blank values; six-byte real")
    PW, P = mandel(f, q, 0.01)
    indicator = "1" if P >= 0.01 else "2"
    c.data(plain.blank_value(title[:50], "DIN 32645", "Konzentration [mg/l]", "Signal [ ]", p, 1, 3,
                             "kalibrierung.klb", xs, ys, blanks, indicator, f, q,
                             max(len(x.split(".")[1]) if "." in x else 0 for x in xs),
                             max(len(y.split(".")[1]) if "." in y else 0 for y in ys)))
    c.write()


def din_blank():
    pub = published("xNG_blank_method_alpha0.01", 3)
    blank_case("din32645-blindwert", "Blindwertmethode (DIN 32645)",
               "DIN 32645 Beispiel: Nachweisgrenze nach der Leerwertmethode",
               SRC_DIN % ("xNG 0.053", pub["source"]), "din32645.csv", 99, pub)


def neitzel_blank():
    pub = published("neitzel_xNG_blank_method_alpha0.01", 3)
    blank_case("neitzel2003-blindwert", "Blindwertmethode (DIN 32645)",
               "Neitzel (2003): Nachweisgrenze nach der Leerwertmethode",
               SRC_NEITZEL % ("xNG 0.009", pub["source"]), "neitzel2003.csv", 99, pub)


def din_confidence():
    xs, ys, _ = load("din32645.csv")
    f, q = LinearFit(xs, ys), QuadFit(xs, ys)
    pub = published("inverse_CI_halfwidth_y3500_alpha0.01", 5)
    t = t_quantile_exact(8, Fr(5, 1000))
    x = (3500 - f.a) / f.b
    half = conf_half_linear(f, 1, t, x)
    tm, _ = t_quantile_method(8, Fr(5, 1000))
    c = Case("din32645-vertrauensbereich", "Probenanalyse (DIN 32645)",
             "DIN 32645 Beispiel: Vertrauensbereich eines Analysenergebnisses (y = 3500)",
             SRC_DIN % ("half-width 0.07434", pub["source"]), "din32645.pak")
    c.note("One sample measured once, y = 3500, on the linear calibration of the example (p = 99 %):",
           "x = (y - a) / b = %s; half width = t(8, 0.005) sx0 sqrt(1/m + 1/n + (x - xmean)^2/Qxx)" % fmt(x),
           "with exact t(8, 0.005) = %s: %s; with the documented search's t = %s: %s."
           % (fmt(t), fmt(half), fmt(mpf(tm), 10), fmt(half * mpf(tm) / t)),
           "The analysis file carries the calibration's 26 numbers in [RESNUM], computed exactly and written",
           "as 16-letter codes of the nearest doubles. The result line of row 1 is the caret list",
           "m ^ y ^ x f ^ dx f ^ R ^ lower ^ upper ^ x ^ dx (dilution f = 1), numbers with dx + 2 = 4 decimals.")
    tol = mpf(Fr(1, 2 * 10 ** 5)) + mpf(Fr(1, 2 * 10 ** 4)) + half * mpf("0.0005") / t
    c.expect("RESULTS.kFirstRow^4", pub["value"], "abs " + tol_text(tol),
             "published to 5 decimals, shown with 4 (half units 5E-6 + 5E-5); %s, relative %s"
             % (SEARCH % (8, "0.005", fmt(t, 10)), mp.nstr(mpf("0.0005") / t, 2)))
    c.expect("RESULTS.kFirstRow^3", x, "abs 5E-5", "x = (y - a)/b, shown with 4 decimals")
    c.data(plain.sample_analysis("DIN 32645 Probenanalyse", "DIN 32645", "Konzentration [mg/l]", "Signal [ ]", 99, 3,
                                 "1,0", "kalibrierung.klb", [("Probe 1", ["3500"], "")], f, q, 2, 0))
    c.write()


def neitzel_calibration(k, p2):
    xs, ys, _ = load("neitzel2003.csv")
    f, q = LinearFit(xs, ys), QuadFit(xs, ys)
    key = "neitzel_xBG_k%d_alpha%s" % (k, "0.05" if p2 == 95 else "0.01")
    pub = published(key, 3)
    name = "neitzel2003-xbg-k%d-p%d" % (k, p2)
    c = Case(name, "Kalibrierung (DIN 32645)",
             "Neitzel (2003): Bestimmungsgrenze k = %d, p = %d %%" % (k, p2),
             SRC_NEITZEL % ("xBG %s" % pub["value"], pub["source"]), "neitzel.klb")
    c.note("Parameters: p = 99 %%, k = %d, m = 1, p2 = %d %% (alpha for the limits), p3 = 99 %%." % (k, p2))
    t, tq, h = calibration_notes(c, f, q, p2, k)
    expect_xbg(c, "RESULTS.kLinXBG", pub, f, tq, k, h, "0.025" if p2 == 95 else "0.005")
    c.data(klb_text("Neitzel 2003", xs, ys, 99, k, 1, p2, 99))
    c.write()


CASES = [din_calibration, din_blank, din_confidence, neitzel_blank] + [
    functools.partial(neitzel_calibration, k, p2) for k in (2, 3) for p2 in (95, 99)]

if __name__ == "__main__":
    for make in CASES:
        make()
