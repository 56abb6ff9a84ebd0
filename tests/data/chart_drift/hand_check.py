#!/usr/bin/env python3
"""EWMA and tabular CUSUM worked by hand, outside the program.

Case 1 is the textbook data set (target 10, sigma 1, 30 values); case 2 is
our own: a mean chart with a step at value 9 and a change of limit set at
value 13, and a value left out (the statistic holds it).

Every sum is exact (fractions); the EWMA limits need a square root, taken
in 40-digit decimals. Prints what the tests expect.
"""
from decimal import Decimal, getcontext
from fractions import Fraction as F

getcontext().prec = 40

MONTGOMERY = "9.45 7.99 9.29 11.66 12.16 10.18 8.04 11.46 9.20 10.34 9.03 11.47 10.51 9.40 10.08 " \
             "9.37 10.62 10.31 8.52 10.84 10.90 9.33 12.29 11.50 10.60 11.08 10.38 11.62 11.31 10.52"


def cusum(xs, target, sigma, k, h):
    """C+, C-, N+, N-, alarm per value; None in xs is a skipped value."""
    cp = cm = F(0)
    np_ = nm = 0
    rows = []
    for x in xs:
        if x is not None:
            cp = max(F(0), x - (target + k * sigma) + cp)
            cm = max(F(0), (target - k * sigma) - x + cm)
            np_ = np_ + 1 if cp > 0 else 0
            nm = nm + 1 if cm > 0 else 0
        rows.append((cp, cm, np_, nm, x is not None and (cp > h * sigma or cm > h * sigma)))
    return rows


def ewma(xs, target, sigma, lam, L):
    """z, lower, upper, alarm per value (exact time-varying limits)."""
    z = target
    i = 0
    rows = []
    for x in xs:
        if x is None:
            rows.append(rows[-1][:3] + (False,))
            continue
        i += 1
        z = lam * x + (1 - lam) * z
        var = Decimal(lam.numerator) / Decimal(lam.denominator) / (2 - Decimal(lam.numerator) / Decimal(lam.denominator))
        var *= 1 - (1 - Decimal(lam.numerator) / Decimal(lam.denominator)) ** (2 * i)
        half = Decimal(L.numerator) / Decimal(L.denominator) * Decimal(sigma.numerator) / Decimal(sigma.denominator) * var.sqrt()
        t = Decimal(target.numerator) / Decimal(target.denominator)
        zd = Decimal(z.numerator) / Decimal(z.denominator)
        rows.append((zd, t - half, t + half, zd > t + half or zd < t - half))
    return rows


def case1():
    xs = [F(v) for v in MONTGOMERY.split()]
    print("case 1: CUSUM k = 0.5, h = 5")
    rows = cusum(xs, F(10), F(1), F(1, 2), F(5))
    for i, (cp, cm, n1, n2, a) in enumerate(rows, 1):
        print(f"  {i:2} C+ {float(cp):.4f} C- {float(cm):.4f} N+ {n1} N- {n2} alarm {int(a)}")
    cp, _, n1, _, _ = rows[28]
    print(f"  value 29: C+ = {cp} = {float(cp)}, N+ = {n1}, shift after value {29 - n1}, "
          f"new mean = {float(10 + F(1, 2) + cp / n1):.6f}")
    print("case 1: EWMA lambda = 0.1, L = 2.7")
    for i, (z, lo, up, a) in enumerate(ewma(xs, F(10), F(1), F(1, 10), F(27, 10)), 1):
        print(f"  {i:2} z {z:.10f} lower {lo:.10f} upper {up:.10f} alarm {int(a)}")


def case2():
    # limit set 1 (values 1..12): mean 50, s 2; set 2 (from 13): mean 52, s 1.5; value 6 missing
    xs = [F(v) for v in "50 49 51 52 48".split()] + [None] + \
         [F(v) for v in "50 51 53 54 53 55 54 53 52 51 53 54".split()]
    sets = [(F(50), F(2))] * 12 + [(F(52), F(3, 2))] * 6
    print("case 2: CUSUM k = 0.5, h = 4 and EWMA lambda = 0.2, L = 3, each set from its start")
    for seg in ((0, 12), (12, 18)):
        target, sigma = sets[seg[0]]
        part = xs[seg[0]:seg[1]]
        for i, ((cp, cm, n1, n2, a), (z, lo, up, ea)) in enumerate(
                zip(cusum(part, target, sigma, F(1, 2), F(4)), ewma(part, target, sigma, F(1, 5), F(3))),
                seg[0] + 1):
            print(f"  {i:2} C+ {float(cp):.6f} C- {float(cm):.6f} N+ {n1} alarm {int(a)} | "
                  f"z {z:.10f} lower {lo:.10f} upper {up:.10f} alarm {int(ea)}")


if __name__ == "__main__":
    case1()
    case2()
