"""Worked calibration cases (linear with an outlier, second degree better,
falling)."""

import plain
from casefile import Case
from procedures import calibration
from zamref import decimals_of, fmt

HAND = "hand calculation (exact fractions and 50-digit arithmetic, validation/derive/cases_calibration.py)"
STORED = "six-byte real (12 digits) less one digit for double arithmetic"
METHOD_T = ("t and F quantiles are the values of the documented search (bisection to a bracket below 0.0005, "
            "last midpoint), computed here independently; the exact quantiles are given beside them")


def half(d):
    return "abs %s" % ("5E-%d" % (d + 1))


def notes(c, xs, ys, o, p, k, m, p2, p3):
    lin, quad = o["lin"], o["quad"]
    c.note("Parameters: p = %s %%, k = %s, m = %s, p2 = %s %%, p3 = %s %%; n = %d points." % (p, k, m, p2, p3, o["n"]),
           METHOD_T + ".",
           "Linear fit (exact fractions): xmean = %s, ymean = %s, Qxx = %s, Qxy = %s,"
           % (fmt(lin.xmean), fmt(lin.ymean), fmt(lin.Qxx), fmt(lin.Qxy)),
           "b = Qxy/Qxx = %s, a = ymean - b xmean = %s, SSR = %s, sy = sqrt(SSR/(n-2)) = %s,"
           % (fmt(lin.b), fmt(lin.a), fmt(lin.SSR), fmt(lin.sy)),
           "sx0 = sy/|b| = %s, Vx0 = 100 sx0/|xmean| = %s %%, r = %s."
           % (fmt(lin.sx0), fmt(lin.vx0), fmt(lin.r)),
           "S = 1/n + xmean^2/Qxx = %s; t1 = t(n-2, alpha) = %s, t2 = t(n-2, alpha/2) = %s,"
           % (fmt(o["lin_S"]), fmt(o["lin_t1"], 10), fmt(o["lin_t2"], 10)),
           "t(n-2, alpha2) = %s, tq = t(n-2, alpha2/2) = %s." % (fmt(o["lin_tk"], 10), fmt(o["lin_tq"], 10)),
           "yp = a + sy t1 sqrt(1 + S) = %s, xp = 2 sx0 t1 sqrt(1 + S) = %s," % (fmt(o["lin_yp"]), fmt(o["lin_xp"])),
           "yk = a + sy t(n-2, alpha2) sqrt(1/m + S) = %s, xNG = sx0 t(n-2, alpha2) sqrt(1/m + S) = %s, xEG = %s."
           % (fmt(o["lin_yk"]), fmt(o["lin_xng"]), fmt(o["lin_xeg"])),
           "xBG: grid from xEG in steps h = %s, relative half width 100 tq sx0 sqrt(1/m + 1/n + (x-xmean)^2/Qxx)/x"
           % fmt(o["h"], 8),
           "interpolated at 100/k %%: xBG = %s." % fmt(o["lin_xbg"]),
           "Second degree (exact normal equations): Qx3 = %s, Qx4 = %s, Qx2y = %s, Sx2 = %s,"
           % (fmt(quad.Qx3), fmt(quad.Qx4), fmt(quad.Qx2y), fmt(quad.Sx2)),
           "a = %s, b = %s, c = %s, sy = sqrt(SSR/(n-3)) = %s, sx0 = sy/|b + 2c xmean| = %s, Vx0 = %s %%."
           % (fmt(quad.a), fmt(quad.b), fmt(quad.c), fmt(quad.sy), fmt(quad.sx0), fmt(quad.vx0)),
           "S = 1/n + q0 = %s; t(n-3, alpha) = %s, t(n-3, alpha/2) = %s, t(n-3, alpha2) = %s, t(n-3, alpha2/2) = %s;"
           % (fmt(o["quad_S"]), fmt(o["quad_t1"], 10), fmt(o["quad_t2"], 10), fmt(o["quad_tk"], 10),
              fmt(o["quad_tq"], 10)),
           "yp = %s, xp = 2 (yp - a)/b = %s, yk = %s, xNG = (yk - a)/b = %s, xBG = %s (usable: %s)."
           % (fmt(o["quad_yp"]), fmt(o["quad_xp"]), fmt(o["quad_yk"]), fmt(o["quad_xng"]), fmt(o["quad_xbg"]),
              "yes" if o["usable"] else "no"),
           "Mandel: DS^2 = (n-2) sy^2 - (n-3) sy2^2, PW = DS^2/sy2^2 = %s, P = F tail(1, n-3, PW) = %s,"
           % (fmt(o["PW"]), fmt(o["P"])),
           "F(1, n-3; alpha3) = %s: decision code \"%s\"." % (fmt(o["Fcrit"], 10), o["decision"]))
    for line in o["log_lin"]:
        c.note("Outlier search, line: " + line)
    for line in o["log_quad"]:
        c.note("Outlier search, second degree: " + line)


def expects(c, xs, ys, o, quad_limits=True):
    lin, quad = o["lin"], o["quad"]
    dx = max(decimals_of(x) for x in xs)
    d = "digits 11"
    c.expect("RESULTS.kDecision", o["decision"], "exact")
    c.expect("OUTLIERS[1]", o["marks_lin"], "exact")
    c.expect("OUTLIERS[2]", o["marks_quad"], "exact")
    for name, v in (("kXMean", lin.xmean), ("kYMean", lin.ymean), ("kLinA", lin.a), ("kLinB", lin.b),
                    ("kLinSy", lin.sy), ("kLinSx0", lin.sx0), ("kLinVx0", lin.vx0), ("kLinQxx", lin.Qxx),
                    ("kLinQxy", lin.Qxy), ("kLinT1", o["lin_t1"]), ("kLinT2", o["lin_t2"]), ("kLinTq", o["lin_tq"]),
                    ("kLinYp", o["lin_yp"]), ("kLinXp", o["lin_xp"]), ("kLinYk", o["lin_yk"]),
                    ("kLinXNG", o["lin_xng"]), ("kLinXEG", o["lin_xeg"]),
                    ("kQuadA", quad.a), ("kQuadB", quad.b), ("kQuadC", quad.c), ("kQuadSy", quad.sy),
                    ("kQuadSx0", quad.sx0), ("kQuadQx3", quad.Qx3), ("kQuadQx4", quad.Qx4),
                    ("kQuadT1", o["quad_t1"]), ("kQuadTq", o["quad_tq"]), ("kQuadYp", o["quad_yp"]),
                    ("kQuadYk", o["quad_yk"])):
        c.expect("RESNUM." + name, v, d, STORED if name in ("kXMean", "kLinA") else None)
    if quad_limits:
        c.expect("RESNUM.kQuadXp", o["quad_xp"], d)
        c.expect("RESNUM.kQuadXNG", o["quad_xng"], d)
        c.expect("RESNUM.kQuadXEG", o["quad_xeg"], d)
    c.expect("RESULTS.kLinR", lin.r, half(6), "shown with six decimals")
    c.expect("RESULTS.kLinXBG", o["lin_xbg"], half(dx + 2), "shown with dx + 2 decimals")
    if quad_limits:
        c.expect("RESULTS.kQuadXBG", o["quad_xbg"], half(dx + 2), "shown with dx + 2 decimals")
    c.expect("RESULTS.kMandelPW", o["PW_text"], "exact")
    c.expect("RESULTS.kMandelP", o["P_text"], "exact")
    c.expect("RESULTS.kMandelF", o["Fcrit_text"], "exact")


def case(name, title, xs, ys, p, k, m, p2, p3, what, quad_limits=True, xname="Konzentration [mg/l]",
         yname="Signal [mV]"):
    o = calibration(xs, ys, p, k, m, p2, p3)
    quad_limits = quad_limits and o["usable"]
    c = Case(name, "Kalibrierung", title, HAND, name + ".klb")
    c.note(what)
    notes(c, xs, ys, o, p, k, m, p2, p3)
    expects(c, xs, ys, o, quad_limits)
    c.data(plain.calibration(title[:50], "Handrechnung", xname, yname, p, k, m, p2, p3, xs, ys))
    c.write()
    return o


def linear_with_outlier():
    xs = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10"]
    ys = ["2.53", "4.46", "6.55", "8.47", "10.52", "13.10", "14.49", "16.56", "18.44", "20.53"]
    case("kalibrierung-linear-ausreisser", "Kalibrierung linear mit Ausreisser", xs, ys, 95, 3, 1, 95, 99,
         "A straight line y = 0.5 + 2 x with small scatter and point 6 raised by about 0.5: the outlier search\n"
         "of both fits marks point 6; the Mandel test finds no better second degree (decision \"1\").")


def second_degree():
    xs = ["0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0"]
    ys = ["0.212", "0.395", "0.569", "0.726", "0.868", "0.999", "1.115", "1.215"]
    case("kalibrierung-zweiter-grad", "Kalibrierung 2. Grades signifikant besser", xs, ys, 99, 4, 2, 99, 95,
         "A curved response (saturation): the second degree fits significantly better (decision \"2\"), with\n"
         "m = 2 replicate measurements for the limits and k = 4.")


def falling():
    xs = ["10", "20", "30", "40", "50", "60"]
    ys = ["9.1", "7.9", "7.1", "5.8", "5.1", "3.9"]
    case("kalibrierung-fallend", "Kalibrierung fallend", xs, ys, 95, 3, 1, 95, 99,
         "A falling calibration: the decision code ends in \"-\"; yp and yk lie below a (on the falling side),\n"
         "xp and xNG are taken as absolute values.")


CASES = [linear_with_outlier, second_degree, falling]

if __name__ == "__main__":
    for make in CASES:
        make()
