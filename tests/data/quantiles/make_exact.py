"""Exact upper-tail quantiles of Student t, Fisher F and the normal
distribution with mpmath at 40 digits, for the levels and degrees of
freedom of t_quantiles.json and f_quantiles.json. Those tables (scipy)
are good to about 2E-11 only (t(1, 0.025) = tan(0.475 pi) = 12.7062047361747,
they give 12.7062047364321), too coarse to check a program to 1E-12.
Writes exact_quantiles.json; run with python3 (mpmath needed).
"""
import json
import mpmath as mp

mp.mp.dps = 40

src_t = json.load(open('t_quantiles.json'))
src_f = json.load(open('f_quantiles.json'))


def t_tail(f, t):
    return mp.betainc(mp.mpf(f) / 2, mp.mpf(1) / 2, 0, f / (f + t * t), regularized=True) / 2


def f_tail(f1, f2, x):
    return mp.betainc(mp.mpf(f2) / 2, mp.mpf(f1) / 2, 0, f2 / (f2 + f1 * x), regularized=True)


def z(p):
    return mp.sqrt(2) * mp.erfinv(1 - 2 * mp.mpf(p))


out = {'about': 'P(X > q) = p; t[f][p], f[p][f1][f2], z[p]; mpmath 40 digits (make_exact.py)',
       't': {}, 'f': {}, 'z': {}}
for f, row in src_t['quantiles'].items():
    out['t'][f] = {}
    for p, approx in row.items():
        q = mp.findroot(lambda t: t_tail(int(f), t) - mp.mpf(p), approx)
        out['t'][f][p] = float(q)
for p in src_t['normal_z_upper_quantiles']:
    out['z'][p] = float(z(p))
for p, byf1 in src_f['quantiles'].items():
    out['f'][p] = {}
    for f1, byf2 in byf1.items():
        out['f'][p][f1] = {}
        for f2, approx in byf2.items():
            q = mp.findroot(lambda x: f_tail(int(f1), int(f2), x) - mp.mpf(p), approx)
            out['f'][p][f1][f2] = float(q)
json.dump(out, open('exact_quantiles.json', 'w'), indent=1)
