#!/usr/bin/env python3
"""Writes every case file of validation/cases from its derivation
(Python 3 with mpmath)."""

import cases_calibration
import cases_charts
import cases_din
import cases_distributions
import cases_method_comparison
import cases_nist
import cases_procedures
import cases_qc_uncertainty

if __name__ == "__main__":
    cases_nist.norris()
    cases_nist.pontius()
    cases_nist.noint1()
    cases_din.din_calibration()
    cases_din.din_blank()
    cases_din.din_confidence()
    cases_din.neitzel_blank()
    for k in (2, 3):
        for p2 in (95, 99):
            cases_din.neitzel_calibration(k, p2)
    cases_distributions.t_case()
    cases_distributions.f_case()
    cases_distributions.normal_case()
    cases_distributions.grubbs_case()
    cases_distributions.chart_constants_case()
    cases_calibration.linear_with_outlier()
    cases_calibration.second_degree()
    cases_calibration.falling()
    for make in cases_procedures.CASES + cases_charts.CASES + cases_qc_uncertainty.CASES:
        make()
    cases_method_comparison.method_comparison()
