"""NIST StRD linear least squares: Norris, Pontius, NoInt1."""

import csv
import json
import math
import os

import plain
from casefile import Case
from zamref import LinearFit, QuadFit, fmt, mp, mpf, sqrt

REF = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reference")
NIST = "NIST Statistical Reference Datasets, Linear Least Squares Regression, %s (%s), certified values"
STORE = ("stored as a six-byte real (40-bit significand: relative rounding at most 2^-40 = 9.1E-13, "
         "12 digits)")


def load(name):
    rows = list(csv.DictReader(open(os.path.join(REF, name))))
    return [r["x"] for r in rows], [r["y"] for r in rows]


def certified():
    return json.load(open(os.path.join(REF, "certified.json")))


def digits_after(loss):
    """Digits a double keeps after `loss` digits of cancellation, less one
    for the rounding of the sums, at most the 11 a stored value supports
    with one digit for the double arithmetic."""
    return min(11, math.floor(15.95 - loss) - 1)


def lg(big, small):
    return float(mp.log10(abs(mpf(big)) / abs(mpf(small))))


def norris():
    xs, ys = load("norris.csv")
    cert = certified()["Norris"]
    f = LinearFit(xs, ys)
    assert abs(mpf(f.a) - cert["B"][0]) < 1e-14 and abs(mpf(f.b) - cert["B"][1]) < 1e-14
    loss_a = lg(f.b * f.xmean, f.a)
    loss_sy = lg(max(abs(y) for y in f.ys), f.sy)
    c = Case("nist-norris", "Regression (NIST StRD)", "Norris: Gerade, 36 Punkte",
             NIST % ("Norris", cert["nist_page"]), "norris.klb")
    c.note("Data: the 36 (x, y) pairs of the NIST file, as printed there; lower difficulty.",
           "Certified: B0 = %s, B1 = %s, residual SD = %s, R^2 = %s."
           % (cert["B"][0], cert["B"][1], cert["residual_sd"], cert["r_squared"]),
           "Cross-check by exact rational arithmetic of the same data (fractions): a = %s, b = %s,"
           % (fmt(f.a, 18), fmt(f.b, 18)),
           "sy = sqrt(SSR / 34) = %s, r = Qxy / sqrt(Qxx Qyy) = %s; all equal the certified values to"
           % (fmt(f.sy, 18), fmt(f.r, 18)),
           "their 15 digits.",
           "Agreement: the slope comes from two-pass sums of deviations (no cancellation). The intercept",
           "a = ymean - b xmean cancels log10(|b xmean| / |a|) = %.2f digits; the residuals cancel" % loss_a,
           "log10(max|y| / sy) = %.2f digits against y." % loss_sy)
    c.expect("RESNUM.kLinB", cert["B"][1], "digits 11",
             "%s; one digit for the double-precision sums of the fit" % STORE)
    c.expect("RESNUM.kLinA", cert["B"][0], "digits %d" % digits_after(loss_a),
             "%s; a = ymean - b xmean cancels %.1f digits of 15.9" % (STORE, loss_a))
    c.expect("RESNUM.kLinSy", cert["residual_sd"], "digits %d" % digits_after(loss_sy),
             "%s; residuals cancel %.1f digits of 15.9" % (STORE, loss_sy))
    c.expect("RESULTS.kLinR", sqrt(cert["r_squared"]), "abs 5E-7",
             "r = sqrt(R^2) of the certified R^2; shown with six decimals")
    c.expect("RESNUM.kN", 36, "exact")
    c.data(plain.calibration("NIST StRD Norris", "NIST StRD", "x [ ]", "y [ ]", 95, 3, 1, 95, 99, xs, ys))
    c.write()


def pontius():
    xs, ys = load("pontius.csv")
    cert = certified()["Pontius"]
    q = QuadFit(xs, ys)
    for got, want in zip((q.a, q.b, q.c), cert["B"]):
        assert abs(mpf(got) / want - 1) < 1e-14
    X = q.xs
    n = q.n
    sum_y = sum(q.ys)
    loss_D = lg(q.Qx3 ** 2, q.Qx3 ** 2 - q.Qx4 * q.Qxx)
    loss_cn = lg(q.Qx3 * q.Qxy, q.Qx3 * q.Qxy - q.Qx2y * q.Qxx)
    loss_c = loss_D + loss_cn
    loss_a = loss_c + lg(sum_y, q.a * n)
    loss_sy = loss_c + lg(max(abs(y) for y in q.ys), q.sy)
    c = Case("nist-pontius", "Regression (NIST StRD)", "Pontius: Polynom 2. Grades, 40 Punkte",
             NIST % ("Pontius", cert["nist_page"]), "pontius.klb")
    c.note("Data: the 40 (x, y) pairs of the NIST file (load cell deflection); lower difficulty.",
           "Certified: B0 = %s, B1 = %s, B2 = %s, residual SD = %s."
           % (cert["B"][0], cert["B"][1], cert["B"][2], cert["residual_sd"]),
           "Cross-check by exact rational arithmetic: a = %s, b = %s, c = %s, sy = %s."
           % (fmt(q.a, 18), fmt(q.b, 18), fmt(q.c, 18), fmt(q.sy, 18)),
           "Agreement: the second-degree fit is documented through raw power sums: Qx4 = Sx4 - (Sx2)^2/n,",
           "Qx3, Qx2y alike, D = Qx3^2 - Qx4 Qxx, c = (Qx3 Qxy - Qx2y Qxx) / D, b = (Qxy - Qx3 c) / Qxx,",
           "a = (Sy - b Sx - c Sx2) / n. With these data D cancels %.2f digits and the numerator of c" % loss_D,
           "%.2f (exact values of both terms compared), so c and b keep 15.95 - %.2f digits at best;" % (loss_cn, loss_c),
           "a cancels %.2f more (Sy against n a), the residuals %.2f more (max|y| against sy)."
           % (lg(sum_y, q.a * n), lg(max(abs(y) for y in q.ys), q.sy)),
           "Each tolerance is floor(15.95 - loss) - 1 digits (one for the rounding of the sums),",
           "at most 11 (the stored six-byte real holds 12).")
    why = "second-degree fit from raw power sums loses %.1f digits (see notes); %s"
    c.expect("RESNUM.kQuadC", cert["B"][2], "digits %d" % digits_after(loss_c), why % (loss_c, STORE))
    c.expect("RESNUM.kQuadB", cert["B"][1], "digits %d" % digits_after(loss_c), why % (loss_c, STORE))
    c.expect("RESNUM.kQuadA", cert["B"][0], "digits %d" % digits_after(loss_a), why % (loss_a, STORE))
    c.expect("RESNUM.kQuadSy", cert["residual_sd"], "digits %d" % digits_after(loss_sy), why % (loss_sy, STORE))
    c.data(plain.calibration("NIST StRD Pontius", "NIST StRD", "Last [ ]", "Auslenkung [ ]", 95, 3, 1, 95, 99,
                             xs, ys))
    c.write()


def noint1():
    xs, ys = load("noint1.csv")
    cert = certified()["NoInt1"]
    f = LinearFit(xs, ys)
    assert f.a == 70 and f.b == 1 and f.SSR == 0
    c = Case("nist-noint1", "Regression (NIST StRD)", "NoInt1: exakte Gerade y = x + 70, Reststandardabweichung 0",
             NIST % ("NoInt1", cert["nist_page"]), "noint1.klb")
    c.note("Data: the 11 (x, y) pairs of the NIST file: x = 60 .. 70, y = 130 .. 140.",
           "NIST certifies the fit without intercept (B1 = %s); the program fits with an intercept," % cert["B"][0],
           "and with an intercept the data lie exactly on y = 70 + 1 x (every residual is 0).",
           "So: a = 70, b = 1, sy = 0 exactly (integer data: every sum is exact in double precision);",
           "sx0 = sy / b = 0. The second-degree fit is the same line (c = 0, sy = 0), so DS^2 = 0 < 1E-8:",
           "Mandel PW = 0, P = 1 and the decision code is \"1\" (the linear function suffices).")
    c.expect("RESNUM.kLinA", 70, "digits 11", "integer data: exact sums; " + STORE)
    c.expect("RESNUM.kLinB", 1, "digits 11", "integer data: exact sums; " + STORE)
    c.expect("RESNUM.kLinSy", 0, "abs 0",
             "a residual SD below 1E-10 of the data scale is stored as exactly 0")
    c.expect("RESNUM.kLinSx0", 0, "abs 0", "sx0 = sy / |b| = 0")
    c.expect("RESNUM.kQuadSy", 0, "abs 0", "the second-degree fit reproduces the line exactly")
    c.expect("RESULTS.kMandelPW", " = 0.00", "exact", "DS^2 below 1E-8 gives PW = 0 (two decimals below 10)")
    c.expect("RESULTS.kDecision", "1", "exact", "P = 1 >= alpha3")
    c.data(plain.calibration("NIST StRD NoInt1", "NIST StRD", "x [ ]", "y [ ]", 95, 3, 1, 95, 99, xs, ys))
    c.write()


CASES = [norris, pontius, noint1]

if __name__ == "__main__":
    for make in CASES:
        make()
