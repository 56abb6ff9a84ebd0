"""Expected results of the two hand-computed method comparison cases.

An implementation of its own, outside the program: exact fractions where
the arithmetic is rational (slopes, medians, ranks, means, sums of squares)
and mpmath at 40 digits for roots and quantiles. Run with python3 (mpmath
needed); the printed numbers are the ones in method_comparison_compute_test.

The t quantiles are exact (the t distribution's tail by the regularized
incomplete beta function, inverted by mpmath's root finder); the
Passing-Bablok interval takes the ranks of the published reference
results: the lower bound at rank (N - C + 1) / 2 rounded to a half (a half
rank the mean of its two neighbours), the upper one as far from the top.
"""
from fractions import Fraction as F
import mpmath as mp

mp.mp.dps = 40


def R(v):
    return mp.mpf(v.numerator) / v.denominator if isinstance(v, F) else mp.mpf(v)


def t_tail(f, t):
    return mp.betainc(mp.mpf(f) / 2, mp.mpf(1) / 2, 0, f / (f + t * t), regularized=True) / 2


def t_quantile(f, p):
    p = R(p)
    return mp.findroot(lambda t: t_tail(f, t) - p, z_quantile(p))


def z_quantile(p):
    return mp.sqrt(2) * mp.erfinv(1 - 2 * R(p))


def kolmogorov_quantile(p):
    p = R(p)
    tail = lambda k: 2 * mp.nsum(lambda j: (-1) ** (j - 1) * mp.exp(-2 * j * j * k * k), [1, mp.inf])
    return mp.findroot(lambda k: tail(k) - p, 1.3)


def median(v):
    s = sorted(v)
    n = len(s)
    return s[n // 2] if n % 2 else (s[n // 2 - 1] + s[n // 2]) / 2


def mean(v):
    return sum(v) / len(v)


def passing_bablok(x, y, level):
    n = len(x)
    finite, vertical = [], 0
    for i in range(n):
        for j in range(i + 1, n):
            dx, dy = x[j] - x[i], y[j] - y[i]
            if dx == 0 and dy == 0:
                continue
            if dx == 0:
                vertical += 1
                continue
            if dy / dx == -1:
                continue
            finite.append(dy / dx)
    finite.sort()
    N = len(finite) + vertical
    K = sum(1 for s in finite if s < -1)
    at = lambda r: finite[r - 1] if 1 <= r <= len(finite) else None
    b = at((N + 1) // 2 + K) if N % 2 else (at(N // 2 + K) + at(N // 2 + 1 + K)) / 2
    C = z_quantile((1 - level) / 2) * mp.sqrt(mp.mpf(n * (n - 1) * (2 * n + 5)) / 18)
    # two times the ranks: (N - C + 1) / 2 and (N + C + 1) / 2, each rounded to a half
    twiceL = int(mp.floor(N - C + mp.mpf(1) / 2)) + 1
    twiceU = int(mp.floor(N + C + mp.mpf(1) / 2)) + 1
    half = lambda twice: (lambda lo, hi: None if lo is None or hi is None else (lo + hi) / 2)(
        at(twice // 2 + K), at((twice + 1) // 2 + K))
    M1, M2 = F(twiceL, 2), F(twiceU, 2)
    bL, bU = half(twiceL), half(twiceU)
    a = median([yy - b * xx for xx, yy in zip(x, y)])
    aL = median([yy - bU * xx for xx, yy in zip(x, y)])
    aU = median([yy - bL * xx for xx, yy in zip(x, y)])
    # cusum test
    r = [yy - b * xx - a for xx, yy in zip(x, y)]
    l = sum(1 for v in r if v > 0)
    L = sum(1 for v in r if v < 0)
    up, down = mp.sqrt(mp.mpf(L) / l), -mp.sqrt(mp.mpf(l) / L)
    order = sorted(range(n), key=lambda i: (x[i] + b * (y[i] - a), i))
    cusum, s = [], mp.mpf(0)
    for i in order:
        s += up if r[i] > 0 else down if r[i] < 0 else 0
        cusum.append(s)
    H = max(abs(c) for c in cusum)
    crit = kolmogorov_quantile(1 - level)
    return dict(N=N, K=K, C=C, M1=M1, M2=M2, b=b, bL=bL, bU=bU, a=a, aL=aL, aU=aU, above=l, below=L,
                order=order, cusum=cusum, H=H, stat=H / mp.sqrt(L + 1), crit=crit)


def pb_line_at(x, y, pb, x0):
    """The line's value at x0 and the range of g(s) = median(y - s (x - x0))
    over the slope's interval [bL, bU]. g is piecewise linear and bends only
    where two residuals swap order, at a pairwise slope: so g is evaluated
    at the ends and at every pairwise slope between them (exact fractions)."""
    g = lambda s: median([yy - s * (xx - x0) for xx, yy in zip(x, y)])
    n = len(x)
    inside = {(y[j] - y[i]) / (x[j] - x[i]) for i in range(n) for j in range(i + 1, n) if x[i] != x[j]}
    values = [g(s) for s in inside | {pb['bL'], pb['bU']} if pb['bL'] <= s <= pb['bU']]
    return pb['a'] + pb['b'] * x0, min(values), max(values)


def deming_line(x, y, lam):
    mx, my = mean(x), mean(y)
    sxx = sum((v - mx) ** 2 for v in x)
    syy = sum((v - my) ** 2 for v in y)
    sxy = sum((u - mx) * (v - my) for u, v in zip(x, y))
    u = R(syy - lam * sxx)
    b = (u + mp.sqrt(u * u + 4 * R(lam) * R(sxy) ** 2)) / (2 * R(sxy))
    return R(my) - b * R(mx), b


def deming(x, y, lam, level):
    n = len(x)
    a, b = deming_line(x, y, lam)
    pa, pb = [], []
    for i in range(n):
        ai, bi = deming_line(x[:i] + x[i + 1:], y[:i] + y[i + 1:], lam)
        pa.append(n * a - (n - 1) * ai)
        pb.append(n * b - (n - 1) * bi)
    ma, mb = mean(pa), mean(pb)
    va = sum((v - ma) ** 2 for v in pa) / (n * (n - 1))
    vb = sum((v - mb) ** 2 for v in pb) / (n * (n - 1))
    cab = sum((u - ma) * (v - mb) for u, v in zip(pa, pb)) / (n * (n - 1))
    t = t_quantile(n - 2, (1 - level) / 2)
    return dict(a=a, b=b, sa=mp.sqrt(va), sb=mp.sqrt(vb), cab=cab, t=t)


def deming_line_at(d, x0):
    x0 = R(x0)
    v = d['a'] + d['b'] * x0
    half = d['t'] * mp.sqrt(d['sa'] ** 2 + x0 * x0 * d['sb'] ** 2 + 2 * x0 * d['cab'])
    return v, v - half, v + half


def bland_altman(a, b, relative, level):
    n = len(a)
    m = [(u + v) / 2 for u, v in zip(a, b)]
    d = [(v - u) if not relative else 100 * (v - u) / ((u + v) / 2) for u, v in zip(a, b)]
    dm = mean(d)
    s = mp.sqrt(R(sum((v - dm) ** 2 for v in d) / (n - 1)))
    t = t_quantile(n - 1, (1 - level) / 2)
    half = t * s / mp.sqrt(n)
    loa_half = t * s * mp.sqrt(mp.mpf(1) / n + mp.mpf('1.96') ** 2 / (2 * (n - 1)))
    # straight line of the differences on the means
    mm = mean(m)
    qxx = sum((v - mm) ** 2 for v in m)
    qxy = sum((u - mm) * (v - dm) for u, v in zip(m, d))
    pb_ = qxy / qxx
    pa_ = dm - pb_ * mm
    sy = mp.sqrt(R(sum((v - pa_ - pb_ * u) ** 2 for u, v in zip(m, d)) / (n - 2)))
    t2 = t_quantile(n - 2, (1 - level) / 2)
    se = sy / mp.sqrt(R(qxx))
    dm, pb_, pa_ = R(dm), R(pb_), R(pa_)
    return dict(mean=dm, sd=s, t=t, lo=dm - half, hi=dm + half,
                loa_lo=dm - mp.mpf('1.96') * s, loa_hi=dm + mp.mpf('1.96') * s, loa_half=loa_half,
                p_slope=pb_, p_int=pa_, p_lo=pb_ - t2 * se, p_hi=pb_ + t2 * se, t2=t2)


def pooled(groups):
    ss, df = F(0), 0
    for g in groups:
        if len(g) > 1:
            m = mean(g)
            ss += sum((v - m) ** 2 for v in g)
            df += len(g) - 1
    return ss / df, df


def show(name, v):
    if isinstance(v, F):
        v = mp.mpf(v.numerator) / v.denominator
    print('%-28s %s' % (name, mp.nstr(v, 17)))


def report(x, y, lam, level, relative, levels, line):
    pb = passing_bablok(x, y, level)
    for k in ['N', 'K', 'C', 'M1', 'M2', 'b', 'bL', 'bU', 'a', 'aL', 'aU', 'above', 'below', 'H', 'stat', 'crit']:
        show('PB ' + k, pb[k])
    print('PB order', pb['order'])
    print('PB cusum', [mp.nstr(c, 10) for c in pb['cusum']])
    d = deming(x, y, lam, level)
    for k in ['a', 'b', 'sa', 'sb', 'cab', 't']:
        show('Deming ' + k, d[k])
    show('Deming aL', d['a'] - d['t'] * d['sa'])
    show('Deming aU', d['a'] + d['t'] * d['sa'])
    show('Deming bL', d['b'] - d['t'] * d['sb'])
    show('Deming bU', d['b'] + d['t'] * d['sb'])
    ba = bland_altman(x, y, relative, level)
    for k in ba:
        show('BA ' + k, ba[k])
    for x0 in levels:
        v, lo, hi = pb_line_at(x, y, pb, x0) if line == 'PB' else deming_line_at(d, x0)
        show('bias at %s' % x0, v - x0)
        show('  lower', lo - x0)
        show('  upper', hi - x0)


print('=== Case 1: ties, equal x, a slope of -1; lambda 1.5 typed; absolute; 95 %; PB bias')
x1 = [F(s) for s in '1.0 1.0 2.1 2.1 3.0 3.7 4.2 5.5 6.1 7.3 8.0 9.4'.split()]
y1 = [F(s) for s in '1.2 1.2 2.0 2.3 3.4 3.9 2.8 5.9 5.3 7.6 8.6 9.1'.split()]
report(x1, y1, F(3, 2), F(95, 100), False, [F(2), F(5), F(8)], 'PB')

print('=== Case 2: replicates, lambda from them, relative differences, 90 %, Deming bias')
a2 = [['10.2', '10.6'], ['14.9', '15.5'], ['20.4'], ['24.8', '25.6'], ['30.1', '29.5'], ['35.7', '36.3'],
      ['41.0', '39.8'], ['45.2', '46.0']]
b2 = [['10.9', '11.1'], ['16.0', '15.6'], ['21.0', '21.8'], ['26.9', '26.1', '26.5'], ['31.2', '31.8'],
      ['37.9', '37.3'], ['42.6', '43.0'], ['48.3', '47.5']]
A = [[F(s) for s in g] for g in a2]
B = [[F(s) for s in g] for g in b2]
vA, dfA = pooled(A)
vB, dfB = pooled(B)
show('var A', vA)
print('df A', dfA)
show('var B', vB)
print('df B', dfB)
lam = vB * mean([F(1, len(g)) for g in B]) / (vA * mean([F(1, len(g)) for g in A]))
show('lambda', lam)
x2 = [mean(g) for g in A]
y2 = [mean(g) for g in B]
print('pairs', [(str(u), str(v)) for u, v in zip(x2, y2)])
report(x2, y2, lam, F(90, 100), True, [F(10), F(40)], 'Deming')

print('=== Case 3: Bland and Altman (1986), peak flow, A = mini Wright, B = Wright (first readings)')
wright = [494, 395, 516, 434, 476, 557, 413, 442, 650, 433, 417, 656, 267, 478, 178, 423, 427]
mini = [512, 430, 520, 428, 500, 600, 364, 380, 658, 445, 432, 626, 260, 477, 259, 350, 451]
ba = bland_altman([F(v) for v in mini], [F(v) for v in wright], False, F(95, 100))
for k in ba:
    show('BA ' + k, ba[k])
