#!/usr/bin/env python3
"""Writes every case file of validation/cases from its derivation
(Python 3 with mpmath): every cases_*.py beside this file, each with the
list CASES of its case makers, so that a new procedure adds its own file."""

import glob
import importlib
import os

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for path in sorted(glob.glob(os.path.join(here, "cases_*.py"))):
        module = importlib.import_module(os.path.basename(path)[:-3])
        for make in module.CASES:
            make()
