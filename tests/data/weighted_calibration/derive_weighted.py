#!/usr/bin/env python3
"""Hand calculation of a weighted straight-line calibration, 50 digits.

Independent of the program: weighted least squares written out from the
normal equations, the limits found by iterating their defining equations,
Student quantiles by inverting the regularised incomplete beta function.
Run: python3 derive_weighted.py  (needs mpmath). The numbers it prints are
copied into tests/core/stats/weighted_limits_test.cpp and the validation
case kalibrierung-gewichtet.

Case: nine standards over nearly three decades, weighting 1/x, alpha of the
limits 1 % (P = 99 %), k = 3, m = 1; CI of a sample with P = 95 %.
"""
from mpmath import mp, mpf, sqrt, betainc, findroot

mp.dps = 50

X = [mpf(v) for v in ("0.005", "0.01", "0.02", "0.05", "0.1", "0.2", "0.5", "1", "2")]
Y = [mpf(v) for v in ("0.0192", "0.0143", "0.0581", "0.0876", "0.224", "0.371", "1.09", "1.96", "4.08")]
n = len(X)


def t_quantile(df, alpha):
    """upper alpha quantile of Student t with df degrees of freedom"""
    df = mpf(df)
    tail = lambda t: betainc(df / 2, mpf(1) / 2, 0, df / (df + t * t), regularized=True) / 2 - alpha
    return findroot(tail, mpf(3))


raw = [1 / x for x in X]
mean_raw = sum(raw) / n
w = [r / mean_raw for r in raw]  # mean 1, sum n
sw = sum(w)
xw = sum(wi * xi for wi, xi in zip(w, X)) / sw
yw = sum(wi * yi for wi, yi in zip(w, Y)) / sw
qxx = sum(wi * (xi - xw) ** 2 for wi, xi in zip(w, X))
qxy = sum(wi * (xi - xw) * (yi - yw) for wi, xi, yi in zip(w, X, Y))
b = qxy / qxx
a = yw - b * xw
sse = sum(wi * (yi - a - b * xi) ** 2 for wi, xi, yi in zip(w, X, Y))
se = sqrt(sse / (n - 2))


def weight_at(x):
    x = min(max(abs(x), min(X)), max(X))  # the nearest end outside the standards
    return (1 / x) / mean_raw


def spread(wm, d):
    return se / abs(b) * sqrt(1 / wm + 1 / sw + d * d / qxx)


def fixed(g, x):
    for _ in range(10000):
        nx = g(x)
        if abs(nx - x) < mpf(10) ** -45:
            return nx
        x = nx
    raise RuntimeError("no fixed point")


alpha = mpf("0.01")
tk = t_quantile(n - 2, alpha)
tq = t_quantile(n - 2, alpha / 2)
k, m = 3, 1
xng = fixed(lambda x: tk * spread(weight_at(x) * m, xw), tk * spread(m, xw))
xeg = fixed(lambda x: xng + tk * spread(weight_at(x) * m, xw), 2 * xng)
xbg = fixed(lambda x: k * tq * spread(weight_at(x) * m, x - xw), xeg)
t95 = t_quantile(n - 2, mpf("0.025"))

print("w", [mp.nstr(v, 20) for v in w])
print("xw", mp.nstr(xw, 20), "yw", mp.nstr(yw, 20), "qxx", mp.nstr(qxx, 20))
print("a", mp.nstr(a, 20), "b", mp.nstr(b, 20), "se", mp.nstr(se, 20))
print("tk", mp.nstr(tk, 20), "tq", mp.nstr(tq, 20), "t95", mp.nstr(t95, 20))
print("yk", mp.nstr(a + b * xng, 20), "xNG", mp.nstr(xng, 20), "xEG", mp.nstr(xeg, 20), "xBG", mp.nstr(xbg, 20))
for signal, reps in (("0.5", 2), ("3.0", 1)):
    y0 = mpf(signal)
    x0 = (y0 - a) / b
    w0 = weight_at(x0)
    sx0 = se / abs(b) * sqrt(1 / (w0 * reps) + 1 / sw + (y0 - yw) ** 2 / (b * b * qxx))
    print("signal", signal, "m", reps, "x", mp.nstr(x0, 20), "w0", mp.nstr(w0, 20), "sx0", mp.nstr(sx0, 20),
          "ci", mp.nstr(x0 - t95 * sx0, 20), mp.nstr(x0 + t95 * sx0, 20))
