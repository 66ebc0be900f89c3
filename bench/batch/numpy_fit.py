#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The straightforward way to do what viscofit-batch does, for comparison: read each data file,
fit the model by least squares with numpy's lstsq and write a report of the same shape beside it
(NAME.np.txt). Usage: numpy_fit.py FILE..."""
import sys

import numpy as np

HEADING = b"      Shear Rate     Temperature   Viscosity   Viscosity(Calc.) Difference\r\n"
UNITS = b"        1/sec             \x81\x8e        gf.s/cm2      gf.s/cm2          %\r\n"
NAMES = ("A0 ", "A1 ", "A11", "A2 ", "A22", "A12")


def measurements(path):
    rows = []
    with open(path, encoding="utf-8") as data:
        for line in data:
            fields = line.replace(";", " ").replace(",", " ").split()
            if not fields or fields[0].startswith("#"):
                continue
            try:
                rows.append([float(field) for field in fields])
            except ValueError:
                continue  # the column names
    return np.array(rows)


def fit(path):
    rows = measurements(path)
    eta, rate, temperature = rows[:, 0], rows[:, 1], rows[:, 2]
    log_rate = np.log(rate)
    design = np.column_stack(
        [np.ones_like(log_rate), log_rate, log_rate * log_rate, temperature, temperature * temperature,
         temperature * log_rate])
    coefficients = np.linalg.lstsq(design, np.log(eta), rcond=None)[0]
    fitted = np.exp(design @ coefficients)
    difference = (eta - fitted) / eta * 100
    lines = [b"\r\n", b"\r\n", HEADING, UNITS]
    for row in zip(rate, temperature, eta, fitted, difference):
        lines.append(("   %12.1f  %12.1f  %12.4f  %12.4f  %12.2f\r\n" % row).encode())
    lines += [b"\r\n", b"\r\n"]
    for name, value in zip(NAMES, coefficients):
        lines.append(("              %s = %.15g\r\n" % (name, value)).encode())
    with open(path.rsplit(".", 1)[0] + ".np.txt", "wb") as report:
        report.write(b"".join(lines))


for name in sys.argv[1:]:
    fit(name)
