#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""numpy's lstsq alone on the 40 rows the fit benchmarks fit (the default data set's 18, then the
same again, from the first, 3 degrees warmer at 0.93 times the viscosity): the design matrix and
the logarithms are made once, outside the timing. Prints the median over 5 repetitions of the CPU nanoseconds per call.
Usage: numpy_lstsq.py DEFAULT_DATA_TSV"""
import sys
import time

import numpy as np

default = np.loadtxt(sys.argv[1], skiprows=1)
warmer = default * [0.93, 1.0, 1.0] + [0.0, 0.0, 3.0]
rows = np.vstack([default] + [warmer] * 3)[:40]
eta, rate, temperature = rows[:, 0], rows[:, 1], rows[:, 2]
g = np.log(rate)
design = np.column_stack([np.ones_like(g), g, g * g, temperature, temperature * temperature, temperature * g])
target = np.log(eta)

calls = 20000
per_call = []
for _ in range(5):
    start = time.process_time_ns()
    for _ in range(calls):
        np.linalg.lstsq(design, target, rcond=None)
    per_call.append((time.process_time_ns() - start) / calls)
print("%.0f" % sorted(per_call)[2])
