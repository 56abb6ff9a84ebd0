"""Worked control chart cases: limits of the pre-period and of completed
periods, manual limits, and every out-of-control rule triggered once and
once just not."""

import datetime

import plain
from casefile import Case
from charts import judge, limit_line, limit_set, recalculate, small_decimals
from zamref import Fr, fmt, mpf

HAND = "hand calculation (exact fractions and 50-digit arithmetic, validation/derive/cases_charts.py)"
POS = ["kLimCentre", "kLimSd", "kLimUpperExcl", "kLimUpperCtrl", "kLimUpperWarn", "kLimLowerWarn", "kLimLowerCtrl",
       "kLimLowerExcl"]
KIND = {"mwk": 1, "wdk": 2, "bwk": 3, "spk": 4, "swk": 5}


def dates(count, start=datetime.datetime(2026, 2, 2, 8, 30)):
    return [(start + datetime.timedelta(days=i)).strftime("%d.%m.%y  %H:%M") for i in range(count)]


def chart_text(title, ext, state, auto, L, p, n, pre, data, limits, parameter="Blei [µg/l]",
               measured="Intensität [cps]", pre_org=None, rules=None):
    kind = KIND[ext]
    lines = plain.head(title, ["Handrechnung", parameter, measured, str(kind)])
    lines += ["[PARAMS]", str(state), str(auto), str(L), "" if state == 2 else str(p), str(n) if kind >= 4 else "",
              "111" if kind <= 3 else "011"]
    if pre:
        lines += ["[PREPERIOD]"] + list(pre)
    if pre_org:
        lines += ["[PREPERIOD_ORG]"] + ["^".join(row) for row in pre_org]
    if data:
        lines += ["[DATA]"] + ["%s^%s^Validierung^" % (v, d) for v, d in zip(data, dates(len(data)))]
    if limits:
        lines += ["[LIMITS]"] + list(limits)
    if rules:
        lines += ["[RULEPACK]"] + list(rules)
    lines += plain.PROTOCOL
    return plain.text(lines)


def expect_limits(c, index, ls, start, kind):
    c.expect("LIMITS[%d].start" % index, start, "exact")
    for name, v in zip(POS, ls[:8]):
        if kind >= 4 and name in ("kLimLowerWarn", "kLimLowerCtrl", "kLimLowerExcl"):
            c.expect("LIMITS[%d].%s" % (index, name), 0, "abs 0", "lower limits of a range chart are 0")
            continue
        d = small_decimals(v)
        c.expect("LIMITS[%d].%s" % (index, name), v, "abs 5E-%d" % (d + 1),
                 "written with %d decimals (FormatSmall: 5 - trunc(log10|v|))" % d)
    c.expect("LIMITS[%d].kLimCount" % index, ls[8], "exact")


def limit_notes(c, label, values, ls, p, kind, n=None):
    if kind <= 3:
        c.note("%s: N = %d values, mean = %s, s = %s (divisor N - 1); control limits mean +- 3 s = %s / %s,"
               % (label, ls[8], fmt(ls[0]), fmt(ls[1]), fmt(ls[3]), fmt(ls[6])),
               "warning limits mean +- 2 s = %s / %s; exclusion: e = %s %% of the mean = %s, upper = max(UCL,"
               % (fmt(ls[4]), fmt(ls[5]), p, fmt(mpf(Fr(p)) * ls[0] / 100)),
               "mean + |e|) = %s, lower = min(LCL, mean - |e|) = %s." % (fmt(ls[2]), fmt(ls[7])))
    else:
        from charts import CONTROL, WARNING
        c.note("%s: N = %d ranges, mean range = %s; n = %d: control factor %s, warning factor %s:"
               % (label, ls[8], fmt(ls[0]), n, CONTROL[n], WARNING[n]),
               "UCL = %s, UWL = %s; exclusion: e = %s %% of the mean, upper = max(UCL, mean + e) = %s; lower limits 0."
               % (fmt(ls[3]), fmt(ls[4]), p, fmt(ls[2])))


def expect_judgement(c, pz, pa, dz, da):
    if pa:
        c.expect("JUDGE.P.aks", "".join(map(str, pa)), "exact", "out-of-control flag of every pre-period value")
        c.expect("JUDGE.P.zone", "".join(map(str, pz)), "exact", "zone code of every pre-period value")
    if da:
        c.expect("JUDGE.D.aks", "".join(map(str, da)), "exact", "out-of-control flag of every period value")
        c.expect("JUDGE.D.zone", "".join(map(str, dz)), "exact", "zone code of every period value")
    total = sum(pa) + sum(da)
    last = 0
    for i, a in enumerate(pa, start=1):
        if a:
            last = i
    for i, a in enumerate(da, start=1):
        if a:
            last = 100 + i
    c.expect("JUDGE.count", total, "exact")
    c.expect("JUDGE.last", last, "exact", "k for pre-period value k, 100 + i for period value i")


class Segments:
    def __init__(self):
        self.values, self.parts = [], []

    def add(self, text, values, rule=None):
        first = len(self.values) + 1
        self.values.extend(values)
        self.parts.append((text, first, values, rule))


def rule_notes(c, seg, zones, aks, tag="D"):
    for text, first, values, rule in seg.parts:
        c.note("Values %s%d..%s%d (%s): %s -> AKS %s, zone %s."
               % (tag, first, tag, first + len(values) - 1, text, " ".join(values),
                  "".join(str(a) for a in aks[first - 1:first - 1 + len(values)]),
                  "".join(str(z) for z in zones[first - 1:first - 1 + len(values)])))
        if rule:
            i, why = rule
            k = first + i
            c.expect("JUDGE.%s%d.aks" % (tag, k), aks[k - 1], "exact", why)


def mean_pre_period():
    pre = ["25.3", "24.8", "25.6", "25.1", "24.9", "25.4", "25.0", "24.7", "25.5", "25.2",
           "24.6", "25.3", "25.1", "24.9", "25.7", "25.0", "25.2", "24.8", "25.4", "25.1"]
    ls = limit_set(pre, 5, 0, 1)
    pz, pa, _, _ = judge(1, 0, [limit_line(1, ls)], pre, [])
    c = Case("mittelwertkarte-vorperiode", "Kontrollkarten", "Mittelwertkarte: Grenzen aus der Vorperiode", HAND,
             "mittelwert.mwk")
    c.note("A mean chart with an open pre-period of 20 values (exclusion limit 5 % of the mean): evaluating it",
           "computes the limit set from the pre-period and judges the pre-period with it.")
    limit_notes(c, "Pre-period", pre, ls, 5, 1)
    c.note("The limits are written with FormatSmall and judged as written: %s." % limit_line(1, ls).strip(),
           "No pre-period value is out of control (no run of 7, no value beyond the warning limits twice in a",
           "row, no 10 of 11 on one side).")
    expect_limits(c, 1, ls, 1, 1)
    expect_judgement(c, pz, pa, [], [])
    c.data(chart_text("Mittelwertkarte Blei Vorperiode", "mwk", 0, 1, 20, 5, 0, pre, [], []))
    c.write()


def mean_rules():
    pre = ["9", "11"] * 10
    ls = limit_set(pre, 20, 0, 1)
    line = limit_line(1, ls)
    s = Segments()
    s.add("six rising, five rising steps: just not", ["9.5", "9.7", "9.9", "10.1", "10.3", "10.5"],
          (5, "six values rising in a row: no AKS"))
    s.add("a falling value, then six rising steps", ["9.6", "9.7", "9.8", "10.2", "10.4", "10.6", "10.8"],
          (6, "seven values rising in a row: AKS"))
    s.add("a falling value, then six falling in a row", ["9.4", "10.5", "10.3", "10.1", "9.9", "9.7", "9.5"],
          (6, "six values falling in a row: no AKS"))
    s.add("seven falling in a row", ["10.2", "10.1", "9.95", "9.85", "9.75", "9.65", "9.55"],
          (6, "seven values falling in a row: AKS"))
    s.add("a value equal to the upper control limit, later one above it",
          ["10.6", "9.8", "13.0779", "9.5", "10.5", "13.2", "9.5"],
          (2, "equal to the upper control limit (as written): not above it, no AKS"))
    c_above = len(s.values) - 1
    s.add("a value equal to the lower control limit, later one below it",
          ["10.5", "6.92206", "10.5", "9.5", "6.8", "10.5"],
          (1, "equal to the lower control limit: not below it, no AKS"))
    c_below = len(s.values) - 1
    s.add("two in a row beyond the warning limits (one above, one below), later a single one",
          ["9.5", "12.3", "7.7", "10.4", "12.2", "10.0"], (2, "second of two values in a row beyond the warning "
                                                           "limits: AKS"))
    single_warn = len(s.values) - 1
    s.add("ten of eleven above the centre line", ["10.2", "10.6", "10.3", "10.8", "10.4", "9.7", "10.5", "10.3",
                                                   "10.9", "10.4", "10.6"],
          (10, "ten of the last eleven values above the centre line: AKS"))
    s.add("a value below clears the window, then nine of eleven above",
          ["9.5", "10.3", "10.7", "10.4", "9.8", "10.6", "10.2", "10.8", "9.7", "10.5", "10.3", "10.6", "9.5"],
          (11, "nine of the last eleven above the centre line: no AKS"))
    pz, pa, dz, da = judge(1, 1, [line], pre, s.values)
    c = Case("mittelwertkarte-aks", "Kontrollkarten", "Mittelwertkarte: jede Außer-Kontroll-Regel", HAND,
             "mittelwert-aks.mwk")
    c.note("A mean chart with a closed pre-period (limit state 1, automatic recalculation off): the pre-period",
           "alternates 9 and 11, so its limit set (written when it was closed) is %s;" % line.strip(),
           "all %d period values are judged against it. The rules: 7 values in a row rising or falling, a value"
           % len(s.values),
           "beyond a control limit, 2 in a row beyond the warning limits (either side), 10 of 11 on one side of",
           "the centre line. Each is triggered once and missed once by the smallest step:")
    limit_notes(c, "Pre-period", pre, ls, 20, 1)
    rule_notes(c, s, dz, da)
    c.expect("JUDGE.D%d.aks" % c_above, 1, "exact", "above the upper control limit: AKS")
    c.expect("JUDGE.D%d.zone" % c_above, 1, "exact", "zone 1: above the upper control limit")
    c.expect("JUDGE.D%d.aks" % c_below, 1, "exact", "below the lower control limit: AKS")
    c.expect("JUDGE.D%d.zone" % c_below, 4, "exact", "zone 4: below the lower control limit")
    c.expect("JUDGE.D%d.aks" % single_warn, 0, "exact", "a single value beyond the warning limit: no AKS")
    c.expect("JUDGE.D%d.zone" % single_warn, 2, "exact", "zone 2: above the upper warning limit")
    expect_judgement(c, pz, pa, dz, da)
    c.data(chart_text("Mittelwertkarte AKS-Regeln", "mwk", 1, 0, 20, 20, 0, pre, s.values, [line]))
    c.write()


def mean_periods():
    pre = ["50.2", "49.6", "50.5", "49.9", "50.1", "50.4", "49.7", "50.0", "50.3", "49.8",
           "50.6", "49.5", "50.2", "49.9", "50.1"]
    ls0 = limit_set(pre, 10, 0, 1)
    first = limit_line(1, ls0)
    data = ["50.4", "49.8", "50.9", "50.1", "49.5", "50.7", "50.2", "49.9", "50.6", "50.0",
            "49.7", "50.8", "50.3", "49.6", "50.5",
            "51.0", "50.2", "51.3", "50.6", "50.9", "51.5", "50.4", "51.1", "50.8", "51.2",
            "50.7", "51.4", "50.5", "51.0", "50.9",
            "51.6", "50.8", "51.2"]
    lines = recalculate(first, data, 15, 10, 0, 1)
    pz, pa, dz, da = judge(1, 1, lines, pre, data)
    c = Case("mittelwertkarte-perioden", "Kontrollkarten", "Mittelwertkarte: Grenzen jeder abgeschlossenen Periode",
             HAND, "mittelwert-perioden.mwk")
    c.note("A mean chart with a closed pre-period (its limit set %s), period length 15 and automatic"
           % first.strip(),
           "recalculation: every completed period gives the limits of the next one. With 33 values, the sets",
           "start at 1 (pre-period), 16 (from values 1..15) and 31 (from values 16..30).")
    limit_notes(c, "Values 1..15", data[:15], limit_set(data[:15], 10, 0, 1), 10, 1)
    limit_notes(c, "Values 16..30", data[15:30], limit_set(data[15:30], 10, 0, 1), 10, 1)
    expect_limits(c, 2, limit_set(data[:15], 10, 0, 1), 16, 1)
    expect_limits(c, 3, limit_set(data[15:30], 10, 0, 1), 31, 1)
    c.note("Values 16..30 are judged with the set from 1..15, values 31..33 with the set from 16..30.")
    expect_judgement(c, pz, pa, dz, da)
    c.data(chart_text("Mittelwertkarte Perioden", "mwk", 1, 1, 15, 10, 0, pre, data, [first]))
    c.write()


def recovery_target():
    line = "   1 100^^115^110^105^95^90^85^"
    s = Segments()
    s.add("seven rising in a row (trends count with manual limits)", ["96", "97", "98", "99", "101", "102", "103"],
          (6, "seven values rising in a row: AKS"))
    s.add("ten values above the target (no centre-line rule with manual limits)",
          ["101", "102", "101", "103", "102", "104", "101", "102", "103", "101"],
          (9, "ten of eleven above the target: no AKS with manual limits"))
    s.add("a value above the upper control limit", ["99", "111", "100"], (1, "above the upper control limit: AKS"))
    s.add("two in a row beyond the warning limits, then a single one", ["106", "94", "100", "106", "100"],
          (1, "second of two in a row beyond the warning limits: AKS"))
    s.add("beyond the lower exclusion limit", ["84", "100"], (0, "beyond the lower exclusion limit: AKS"))
    pz, pa, dz, da = judge(2, 2, [line], [], s.values)
    c = Case("wiederfindungskarte-ziel", "Kontrollkarten", "Wiederfindungsraten-Zielkarte mit Grenzen von Hand", HAND,
             "wiederfindung-ziel.wdk")
    c.note("A recovery rate chart with limits given by hand (limit state 2) and the target 100 %%: %s." % line.strip(),
           "The warning limits (105/95) lie inside the exclusion limits (115/85), so all rules apply except the",
           "centre-line windows (limit state 2 has no centre line rule); values beyond the exclusion limits are",
           "out of control as well.")
    rule_notes(c, s, dz, da)
    expect_judgement(c, pz, pa, dz, da)
    c.data(chart_text("Wiederfindungsrate Zielkarte", "wdk", 2, 0, 20, "", 0, [], s.values, [line],
                      parameter="Wiederfindung [%]", measured="Wiederfindung [%]"))
    c.write()


def recovery_exclusion_only():
    line = "   1 ^^110^110^110^90^90^90^"
    s = Segments()
    s.add("seven rising inside the limits", ["91", "93", "95", "97", "99", "101", "103"],
          (6, "seven rising: no AKS when only the exclusion limits count"))
    s.add("two in a row near the limits", ["109", "91"], (1, "two in a row near both limits: no AKS"))
    s.add("equal to the upper limit, then above", ["110", "100", "110.5"],
          (0, "equal to the upper exclusion limit: no AKS"))
    s.add("below the lower limit", ["89.9", "100"], (0, "below the lower exclusion limit: AKS"))
    pz, pa, dz, da = judge(2, 2, [line], [], s.values)
    c = Case("wiederfindungskarte-ausschluss", "Kontrollkarten",
             "Wiederfindungsraten-Karte: nur Ausschlussgrenzen (Warn- = Ausschlussgrenzen)", HAND,
             "wiederfindung-ausschluss.wdk")
    c.note("Limits by hand whose warning limits equal the exclusion limits (%s): the upper warning limit" % line.strip(),
           "is at least 0.999 times the upper and the lower at most 1.001 times the lower exclusion limit, so only",
           "the exclusion limits are real: a value is out of control exactly when it lies beyond them.")
    rule_notes(c, s, dz, da)
    c.expect("JUDGE.D12.aks", 1, "exact", "above the upper exclusion limit: AKS")
    expect_judgement(c, pz, pa, dz, da)
    c.data(chart_text("Wiederfindungsrate nur Ausschluss", "wdk", 2, 0, 20, "", 0, [], s.values, [line],
                      parameter="Wiederfindung [%]", measured="Wiederfindung [%]"))
    c.write()


def blank_chart():
    pre = ["0.004", "-0.002", "0.003", "0.001", "-0.001", "0.005", "0.000", "0.002", "-0.003", "0.004",
           "0.001", "0.003", "-0.002", "0.002", "0.000", "0.004", "0.001", "-0.001", "0.003", "0.002"]
    ls = limit_set(pre, 100, 0, 3)
    line = limit_line(1, ls)
    s = Segments()
    s.add("ten of eleven below the centre line", ["0.000", "-0.001", "0.001", "-0.002", "0.000", "0.003", "0.001",
                                                  "-0.001", "0.000", "0.001", "-0.002"],
          (10, "ten of the last eleven below the centre line: AKS"))
    s.add("a value above clears the window, then nine of eleven below",
          ["0.004", "0.000", "-0.001", "0.001", "0.003", "0.000", "-0.002", "0.001", "0.004", "0.000", "-0.001",
           "0.001"],
          (11, "nine of the last eleven below the centre line: no AKS"))
    s.add("a negative value below the lower control limit", ["0.004", "-0.008", "0.003"],
          (1, "below the lower control limit: AKS"))
    pz, pa, dz, da = judge(3, 1, [line], pre, s.values)
    c = Case("blindwertkarte", "Kontrollkarten", "Blindwertkarte: negative Werte, 10 von 11 unter der Mittellinie",
             HAND, "blindwert.bwk")
    c.note("A blank value chart (negative values allowed) with a closed pre-period; its limit set, written when",
           "it was closed, is %s (exclusion 100 %% of the mean); automatic recalculation off." % line.strip())
    limit_notes(c, "Pre-period", pre, ls, 100, 3)
    rule_notes(c, s, dz, da)
    expect_judgement(c, pz, pa, dz, da)
    c.data(chart_text("Blindwertkarte Nitrit", "bwk", 1, 0, 20, 100, 0, pre, s.values, [line],
                      parameter="Nitrit [mg/l]", measured="Extinktion [ ]"))
    c.write()


def range_chart():
    pre = ["2.1", "3.4", "1.8", "2.9", "2.5", "3.1", "1.6", "2.7", "3.3", "2.2", "2.8", "1.9", "3.0", "2.4", "2.6"]
    ls0 = limit_set(pre, 50, 2, 4)
    first = limit_line(1, ls0)
    period1 = ["2.3", "3.0", "1.9", "2.6", "3.5", "2.0", "2.8", "2.2", "3.1", "1.7", "2.9", "2.4", "3.2", "2.1",
               "2.5"]
    s = Segments()
    s.add("six above the mean range", ["2.9", "3.0", "2.7", "3.3", "2.8", "3.1"],
          (5, "six values in a row above the mean range: no AKS"))
    s.add("a value below, then seven above", ["1.5", "2.9", "3.2", "2.7", "3.4", "2.8", "3.0", "2.9"],
          (7, "seven values in a row above the mean range: AKS"))
    s.add("above the upper control limit", ["1.4", "9.5", "1.6"], (1, "above the upper control limit: AKS"))
    data = period1 + s.values
    lines = recalculate(first, data, 15, 50, 2, 4)
    s.values = data
    s.parts = [(t, f + 15, v, r) for t, f, v, r in s.parts]
    pz, pa, dz, da = judge(4, 1, lines, pre, data)
    c = Case("spannweitenkarte", "Kontrollkarten", "Spannweitenkarte (n = 2): Grenzen der Periode und Regeln", HAND,
             "spannweite.spk")
    c.note("A range chart (relative ranges R in %% of duplicate determinations, n = 2) with a closed pre-period"
           " (%s)," % first.strip(),
           "period length 15 and automatic recalculation: values 16.. are judged with the set from values 1..15,",
           "which evaluating the file computes. Range charts have only upper limits; their rules are 7 in a row",
           "rising or falling, above the control limit, and 7 in a row above the mean range (no warning-limit",
           "pair and no 10 of 11).")
    ls1 = limit_set(period1, 50, 2, 4)
    limit_notes(c, "Values 1..15", period1, ls1, 50, 4, n=2)
    expect_limits(c, 2, ls1, 16, 4)
    rule_notes(c, s, dz, da)
    expect_judgement(c, pz, pa, dz, da)
    c.data(chart_text("Spannweitenkarte Zink", "spk", 1, 1, 15, 50, 2, pre, data, [first],
                      parameter="Zink [mg/l]"))
    c.write()


def extended_range_chart():
    rows = [["10.2", "10.5", "10.3"], ["9.8", "10.1", "10.0"], ["10.4", "10.4", "10.6"], ["10.0", "10.6", "10.2"],
            ["9.9", "10.2", "10.6"], ["10.1", "10.8", "10.3"], ["10.2", "10.9", "10.4"], ["9.7", "10.4", "10.0"],
            ["10.3", "11.0", "10.5"], ["10.0", "10.7", "10.2"], ["9.8", "9.9", "10.0"], ["10.1", "10.2", "10.2"],
            ["10.0", "10.1", "10.0"], ["10.3", "10.4", "10.3"], ["9.9", "10.2", "10.0"]]
    from zamref import fixed
    org, pre, ranges = [], [], []
    for row in rows:
        v = sorted((Fr(x) for x in row))
        texts = sorted(row, key=lambda t: Fr(t))
        mean = sum(v) / 3
        R = (v[-1] - v[0]) * 100 / mean
        ranges.append(R)
        pre.append(fixed(2, R))
        org.append(texts)
    ls = limit_set(pre, 50, 3, 5)
    pz, pa, _, _ = judge(5, 0, [limit_line(1, ls)], pre, [])
    assert pa == [0] * 9 + [1] + [0] * 5, pa
    c = Case("erweiterte-spannweitenkarte", "Kontrollkarten",
             "Erweiterte Spannweitenkarte (n = 3): Grenzen aus der Vorperiode", HAND, "erw-spannweite.swk")
    c.note("An extended range chart keeps the single values of every row ([PREPERIOD_ORG], sorted) and their",
           "relative range R = (max - min) 100 / mean with two decimals ([PREPERIOD], written by the entry); the",
           "evaluation computes the limits from the written R. Rows and R:")
    for row, R, t in zip(org, ranges, pre):
        c.note("  %s: R = %s -> %s" % (" ".join(row), fmt(R, 10), t))
    limit_notes(c, "Pre-period", pre, ls, 50, 5, n=3)
    c.note("Rows 4..10 have R above the mean range, rows 3 and 11 below it: the seventh value in a row above",
           "the mean range (row 10) is out of control; six in a row (row 9) are not.")
    c.expect("JUDGE.P9.aks", 0, "exact", "six values in a row above the mean range: no AKS")
    c.expect("JUDGE.P10.aks", 1, "exact", "seven values in a row above the mean range: AKS")
    expect_limits(c, 1, ls, 1, 5)
    expect_judgement(c, pz, pa, [], [])
    c.data(chart_text("Erweiterte Spannweitenkarte Chrom", "swk", 0, 1, 15, 50, 3, pre, [], [],
                      parameter="Chrom [µg/l]", pre_org=org))
    c.write()


def westgard_judge(values, centre, sd):
    """The Westgard rules 1-2s, 1-3s, 2-2s, R-4s, 4-1s, 10-x on one chart's
    period values under one limit set, as the help documents them: zones
    centre +- k sd, a value on a zone line is inside, a value on the centre
    line is on no side; a rule marks the value that completes its pattern and
    every further one while it holds. (value number, rule) pairs in order."""
    x = [Fr(v) for v in values]
    m, s = Fr(centre), Fr(sd)

    def beyond(v, k):  # +1 above centre + k s, -1 below centre - k s, else 0
        return 1 if v > m + k * s else -1 if v < m - k * s else 0

    def side(v):
        return 1 if v > m else -1 if v < m else 0

    found = []
    for i, v in enumerate(x):
        rules = []
        if beyond(v, 2):
            rules.append("1-2s")
        if beyond(v, 3):
            rules.append("1-3s")
        if i >= 1 and beyond(v, 2) != 0 and beyond(v, 2) == beyond(x[i - 1], 2):
            rules.append("2-2s")
        if i >= 1 and beyond(v, 2) * beyond(x[i - 1], 2) == -1:
            rules.append("R-4s")
        if i >= 3 and beyond(v, 1) != 0 and all(beyond(w, 1) == beyond(v, 1) for w in x[i - 3:i]):
            rules.append("4-1s")
        if i >= 9 and side(v) != 0 and all(side(w) == side(v) for w in x[i - 9:i]):
            rules.append("10-x")
        found += [(i + 1, r) for r in rules]
    return found


def westgard_rules():
    pre = ["9", "11"] * 10
    ls = limit_set(pre, 20, 0, 1)
    line = limit_line(1, ls)
    # the limit set as stored: centre and standard deviation as the chart writes them
    fields = line[5:].split("^")
    centre, sd = fields[0].strip(), fields[1].strip()
    s = Segments()
    s.add("inside 2 s by the smallest step (1-2s just not)", ["10.5", "9.5", "12.05", "9.5"],
          (2, "12.05 is inside centre + 2 s = 12.05196: no rule"))
    s.add("beyond 2 s, inside 3 s (1-3s just not)", ["13.07", "9.5"], (0, "13.07 < centre + 3 s = 13.07794: 1-2s"))
    s.add("beyond 3 s", ["13.1", "9.5"], (0, "13.1: 1-2s and 1-3s"))
    s.add("two in a row beyond + 2 s", ["12.5", "12.6", "9.5"], (1, "second of two beyond + 2 s: 2-2s"))
    s.add("beyond + 2 s, then inside (2-2s just not)", ["12.5", "12.05", "9.5"], (1, "12.05 inside: no 2-2s"))
    s.add("beyond + 2 s, then beyond - 2 s", ["12.5", "7.5", "10.5"], (1, "7.5 < centre - 2 s = 7.94804: R-4s"))
    s.add("beyond + 2 s, then just inside - 2 s (R-4s just not)", ["12.5", "7.95", "10.5"],
          (1, "7.95 inside: no R-4s"))
    s.add("four in a row beyond + 1 s", ["11.5", "11.5", "11.5", "11.5", "9.5"],
          (3, "fourth beyond centre + 1 s = 11.02598: 4-1s"))
    s.add("three beyond + 1 s, the fourth just inside (4-1s just not)", ["11.5", "11.5", "11.5", "11.02", "9.5"],
          (3, "11.02 inside 1 s: no 4-1s"))
    s.add("ten in a row above the centre line", ["10.5"] * 10 + ["9.5"], (9, "tenth above the centre line: 10-x"))
    s.add("nine above, the tenth on the centre line (10-x just not)", ["10.5"] * 9 + ["10.0", "9.5"],
          (9, "on the centre line is on no side: no 10-x"))
    found = westgard_judge(s.values, centre, sd)
    text = " ".join("R;%d;%s" % (k, r) for k, r in found)
    c = Case("westgard-regeln", "Kontrollkarten", "Mittelwertkarte: jede Westgard-Regel des Regelwerks", HAND,
             "westgard.mwk")
    c.note("The mean chart of mittelwertkarte-aks (pre-period alternating 9 and 11, limit state 1, automatic",
           "recalculation off) with the rule pack Westgard chosen ([RULEPACK]: the six rules of the pack, no",
           "additional rules, no partner). Limit set %s: centre %s, standard deviation %s as stored;" % (
               line.strip(), centre, sd),
           "zones centre +- 1, 2, 3 s = %s/%s, %s/%s, %s/%s." % tuple(
               fmt(Fr(centre) + k * Fr(sd), 7) for k in (1, -1, 2, -2, 3, -3)),
           "Conventions (help page of the rule packs): on a zone line is inside, on the centre line is on no",
           "side, a rule marks the value that completes its pattern. Each rule is triggered once and missed",
           "once by the smallest step:")
    for label, first, values, (offset, why) in s.parts:
        c.note("  D%d..D%d %s: %s -> D%d %s" % (first, first + len(values) - 1, label, " ".join(values),
                                                first + offset, why))
    c.note("Violations (value number, rule): " + text)
    c.expect("RULES", text, "exact", "every violation of the pack in order of the values, as zam-cli judge "
             "--rules prints them")
    c.expect("RULES.count", len(found), "exact")
    c.data(chart_text("Mittelwertkarte Westgard-Regeln", "mwk", 1, 0, 20, 20, 0, pre, s.values, [line],
                      rules=["westgard", "1-2s^1-3s^2-2s^R-4s^4-1s^10-x", "0", "0", ""]))
    c.write()


def zone_rules_judge(values, centre, sd, pack):
    """Nelson's tests N1..N8 or the Western Electric rules WE1..WE4 on one
    chart's period values under one limit set, as the help pages document
    them (zones and conventions as for westgard_judge; "k of n" counts the
    window of the last n values and the marked value is one of the k; N3
    six values strictly rising or falling, N4 fourteen values alternating up
    and down, N7 fifteen within 1 s, the line counting as within, N8 eight
    beyond 1 s on either side). (value number, rule) pairs in order."""
    x = [Fr(v) for v in values]
    m, s = Fr(centre), Fr(sd)
    def beyond(v, k):
        return 1 if v > m + k * s else -1 if v < m - k * s else 0
    def side(v):
        return 1 if v > m else -1 if v < m else 0
    def k_of_n(i, k, n, z):
        b = beyond(x[i], z)
        if b == 0 or i < k - 1:
            return False
        w = x[max(0, i - n + 1):i + 1]
        return sum(1 for v in w if beyond(v, z) == b) >= k
    def run_side(i, n):
        return i >= n - 1 and side(x[i]) != 0 and all(side(w) == side(x[i]) for w in x[i - n + 1:i + 1])
    found = []
    for i, v in enumerate(x):
        r = []
        if pack == "nelson":
            if beyond(v, 3): r.append("N1")
            if run_side(i, 9): r.append("N2")
            if i >= 5:
                d = [x[j + 1] - x[j] for j in range(i - 5, i)]
                if all(t > 0 for t in d) or all(t < 0 for t in d): r.append("N3")
            if i >= 13:
                d = [x[j + 1] - x[j] for j in range(i - 13, i)]
                if all(t != 0 for t in d) and all((d[j] > 0) != (d[j + 1] > 0) for j in range(12)): r.append("N4")
            if k_of_n(i, 2, 3, 2): r.append("N5")
            if k_of_n(i, 4, 5, 1): r.append("N6")
            if i >= 14 and all(beyond(w, 1) == 0 for w in x[i - 14:i + 1]): r.append("N7")
            if i >= 7 and all(beyond(w, 1) != 0 for w in x[i - 7:i + 1]): r.append("N8")
        else:
            if beyond(v, 3): r.append("WE1")
            if k_of_n(i, 2, 3, 2): r.append("WE2")
            if k_of_n(i, 4, 5, 1): r.append("WE3")
            if run_side(i, 8): r.append("WE4")
        found += [(i + 1, t) for t in r]
    return found


PACK_CASES = {
    "nelson": ("nelson-regeln", "Mittelwertkarte: jeder Nelson-Test", "nelson.mwk", "Nelson",
               "N1^N2^N3^N4^N5^N6^N7^N8", [
        ("N1 just not: inside 3 s", ["10.2", "13.07", "9.8", "10.1", "9.9"]),
        ("N1: beyond 3 s", ["13.1", "9.9"]),
        ("breaker", ["8.7"]),
        ("N2: nine above", ["10.2", "10.4", "10.3", "10.6", "10.1", "10.5", "10.2", "10.4", "10.3"]),
        ("breaker", ["8.7"]),
        ("N2 just not: eight above", ["10.2", "10.4", "10.3", "10.6", "10.1", "10.5", "10.2", "10.4", "9.7"]),
        ("breaker", ["11.3"]),
        ("N3: six rising", ["9.2", "9.5", "9.8", "10.1", "10.4", "10.7"]),
        ("breaker", ["10.5"]),
        ("N3 just not: five rising, then equal", ["9.2", "9.5", "9.8", "10.1", "10.4", "10.4"]),
        ("breaker", ["8.7"]),
        ("N4: fourteen alternating", ["9.6", "10.4", "9.6", "11.2", "9.6", "10.4", "9.6", "10.4", "9.6", "11.2",
                                      "9.6", "10.4", "9.6", "10.4"]),
        ("N4 just not", ["10.5"]),
        ("breaker", ["8.7"]),
        ("N4 just not: thirteen alternating", ["9.6", "10.4", "9.6", "11.2", "9.6", "10.4", "9.6", "10.4", "9.6",
                                               "11.2", "9.6", "10.4", "9.6", "9.5"]),
        ("breaker", ["11.3"]),
        ("N5: two of three beyond + 2 s", ["12.3", "10.5", "12.4"]),
        ("breaker", ["8.7"]),
        ("N5 just not", ["10.5", "10.6", "12.3", "10.5", "10.6", "12.4"]),
        ("breaker", ["8.7"]),
        ("N6: four of five beyond + 1 s", ["11.3", "11.4", "10.5", "11.3", "11.4"]),
        ("breaker", ["8.7"]),
        ("N6 just not: three of five", ["11.3", "10.5", "11.4", "10.6", "11.3"]),
        ("breaker", ["8.7"]),
        ("N7: fifteen within 1 s", ["10.2", "9.8", "9.9", "10.3", "10.1", "9.7", "9.9", "10.4", "10.2", "9.8",
                                    "10.1", "9.6", "9.9", "10.3", "10.2"]),
        ("breaker", ["8.7"]),
        ("N7 just not: fourteen within", ["10.2", "9.8", "9.9", "10.3", "10.1", "9.7", "9.9", "10.4", "10.2", "9.8",
                                          "10.1", "9.6", "9.9", "10.3"]),
        ("breaker, the first of eight beyond 1 s", ["11.3"]),
        ("N8: eight beyond 1 s on both sides", ["8.7", "11.3", "8.7", "11.3", "8.7", "11.3", "8.7"]),
        ("within 1 s", ["10.3"]),
        ("N8 just not: seven beyond", ["11.3", "8.7", "11.3", "8.7", "11.3", "8.7", "11.3", "10.2"]),
    ]),
    "we": ("western-electric-regeln", "Mittelwertkarte: jede Western-Electric-Regel", "we.mwk",
           "Western Electric", "WE1^WE2^WE3^WE4", [
        ("WE1 just not: inside 3 s", ["10.2", "13.07", "9.8", "10.1", "9.6"]),
        ("WE1: beyond 3 s", ["13.1", "9.6"]),
        ("fillers", ["10.2", "9.7"]),
        ("WE2: two of three beyond + 2 s", ["12.3", "9.5", "12.4"]),
        ("fillers", ["9.6", "10.3", "9.5"]),
        ("WE2 just not: two beyond + 2 s four apart", ["12.3", "9.5", "9.6", "12.4"]),
        ("fillers", ["9.6", "10.3", "9.5"]),
        ("WE3: four of five beyond + 1 s", ["11.3", "11.4", "9.5", "11.3", "11.4"]),
        ("fillers", ["9.6", "10.3", "9.5"]),
        ("WE3 just not: three of five", ["11.3", "9.5", "11.4", "9.6", "11.3"]),
        ("fillers", ["9.6", "9.5"]),
        ("WE4: eight above the centre line", ["10.2", "10.4", "10.3", "10.6", "10.1", "10.5", "10.2", "10.4"]),
        ("fillers", ["9.6", "9.5"]),
        ("WE4 just not: seven above, the eighth on the centre line",
         ["10.2", "10.4", "10.3", "10.6", "10.1", "10.5", "10.2", "10.0", "9.6"]),
    ]),
}


def pack_rules(pack):
    name, title, file, label, rules, segments = PACK_CASES[pack]
    pre = ["9", "11"] * 10
    ls = limit_set(pre, 20, 0, 1)
    line = limit_line(1, ls)
    fields = line[5:].split("^")
    centre, sd = fields[0].strip(), fields[1].strip()
    values = []
    c = Case(name, "Kontrollkarten", title, HAND, file)
    c.note("The mean chart of mittelwertkarte-aks (pre-period alternating 9 and 11, limit state 1, automatic",
           "recalculation off) with the rule pack %s chosen ([RULEPACK]: every rule of the pack)." % label,
           "Limit set %s: centre %s, standard deviation %s as stored;" % (line.strip(), centre, sd),
           "zones centre +- 1, 2, 3 s = %s/%s, %s/%s, %s/%s." % tuple(
               fmt(Fr(centre) + k * Fr(sd), 7) for k in (1, -1, 2, -2, 3, -3)),
           "Conventions (help pages of the rule packs): on a zone line is inside, on the centre line is on no",
           "side, a rule marks the value that completes its pattern. Each rule is triggered once and missed",
           "once by the smallest step; the other values only separate the segments:")
    for text, v in segments:
        c.note("  D%d..D%d %s: %s" % (len(values) + 1, len(values) + len(v), text, " ".join(v)))
        values += v
    found = zone_rules_judge(values, centre, sd, pack)
    text = " ".join("R;%d;%s" % (k, r) for k, r in found)
    c.note("Violations (value number, rule): " + text)
    c.expect("RULES", text, "exact", "every violation of the pack in order of the values, as zam-cli judge "
             "--rules prints them")
    c.expect("RULES.count", len(found), "exact")
    c.data(chart_text("Mittelwertkarte %s" % label, "mwk", 1, 0, 20, 20, 0, pre, values, [line],
                      rules=[pack, rules, "0", "0", ""]))
    c.write()


def nelson_rules():
    pack_rules("nelson")


def western_electric_rules():
    pack_rules("we")


CASES = [mean_pre_period, mean_rules, mean_periods, recovery_target, recovery_exclusion_only, blank_chart,
         range_chart, extended_range_chart, westgard_rules,
         nelson_rules, western_electric_rules]

if __name__ == "__main__":
    for make in CASES:
        make()
