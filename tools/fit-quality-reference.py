#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Expected fit quality figures for tests/engine/FitQualityTest.cpp, computed apart from the program.

The least-squares algebra is done in exact rational arithmetic on the full design matrix with its
column of ones (not the centred system the program uses); square roots, logarithms and exponentials
in 50-digit decimals; the t quantile by integrating Student's density with numpy's Gauss-Legendre
nodes. numpy also solves the same problems in double as a cross-check. The design columns are rounded to doubles where the program rounds them, so both start
from the same numbers.

    tools/fit-quality-reference.py | clang-format --assume-filename=h > tests/engine/FitQualityExpected.h
"""

import math
import sys
from decimal import Decimal, getcontext
from fractions import Fraction

import numpy as np

getcontext().prec = 50

DEFAULT = [
    (2.44, 100, 280), (2.04, 600, 280), (1.17, 3000, 280), (0.612, 10000, 280), (0.31, 30000, 280),
    (0.131, 100000, 280), (2.08, 100, 285), (1.8, 600, 285), (1.03, 3000, 285), (0.541, 10000, 285),
    (0.168, 60000, 285), (0.115, 100000, 285), (1.64, 100, 290), (1.61, 300, 290), (1.36, 1000, 290),
    (0.653, 6000, 290), (0.245, 30000, 290), (0.105, 100000, 290),
]

SAMPLE12 = [
    (2.44, 100, 280), (1.17, 3000, 280), (0.31, 30000, 280), (2.08, 100, 285), (1.03, 3000, 285),
    (0.168, 60000, 285), (1.64, 100, 290), (0.653, 6000, 290), (0.105, 100000, 290),
]


def generated(temperatures, shear_rates, a, wobble):
    """Rows from the model with a deterministic scatter, rounded to four significant digits."""
    rows = []
    k = 0
    for t in temperatures:
        for g in shear_rates:
            lg = math.log(g)
            ln_eta = a[0] + a[1] * lg + a[2] * lg * lg + a[3] * t + a[4] * t * t + a[5] * t * lg
            ln_eta += wobble * math.sin(1.7 * k + 0.3)
            rows.append((float(f"{math.exp(ln_eta):.4g}"), g, t))
            k += 1
    return rows


# Four temperatures 0.4 °C apart: T and T² are nearly the same column once centred.
COLLINEAR = generated([250.0, 250.4, 250.8, 251.2], [10, 100, 1000, 10000],
                      (-3.0, -0.2, -0.01, 0.01, -0.00005, 0.0004), 0.02)

# Forty rows over a wide range of temperatures and shear rates.
WIDE = generated([150, 180, 210, 240, 270, 300, 330, 360], [0.5, 20, 700, 30000, 900000],
                 (2.5, -0.25, -0.012, -0.02, 0.00002, 0.0003), 0.05)

CASES = [("default", DEFAULT), ("sample12", SAMPLE12), ("nearly collinear", COLLINEAR), ("forty rows", WIDE)]


def design(rows):
    """The design rows as the program stores them: each column rounded to a double once."""
    out = []
    for eta, g, t in rows:
        ln_g = Decimal(float(g)).ln()
        td = Decimal(float(t))
        out.append([float(ln_g), float(ln_g * ln_g), float(t), float(td * td), float(ln_g * td),
                    float(Decimal(float(eta)).ln())])
    return out


def solve(matrix, rhs):
    """Exact Gauss-Jordan elimination over the rationals."""
    n = len(matrix)
    a = [row[:] + [b] for row, b in zip(matrix, rhs)]
    for k in range(n):
        p = next(i for i in range(k, n) if a[i][k] != 0)
        a[k], a[p] = a[p], a[k]
        for i in range(n):
            if i != k and a[i][k] != 0:
                f = a[i][k] / a[k][k]
                a[i] = [x - f * y for x, y in zip(a[i], a[k])]
    return [a[i][n] / a[i][i] for i in range(n)]


def inverse(matrix):
    n = len(matrix)
    columns = [solve(matrix, [Fraction(int(i == j)) for i in range(n)]) for j in range(n)]
    return [[columns[j][i] for j in range(n)] for i in range(n)]


def t_quantile(coverage, dof):
    """The t with P(|T| < t) = coverage, by bisection on the integral of the density."""
    nodes, weights = np.polynomial.legendre.leggauss(200)
    log_norm = math.lgamma((dof + 1) / 2) - math.lgamma(dof / 2) - 0.5 * math.log(dof * math.pi)

    def probability(t):
        x = (nodes + 1) * t / 2
        density = np.exp(log_norm - (dof + 1) / 2 * np.log1p(x * x / dof))
        return float(np.sum(weights * density)) * t

    low, high = 0.0, 64.0
    while high - low > 1e-15 * high:
        middle = (low + high) / 2
        low, high = (middle, high) if probability(middle) < coverage else (low, middle)
    return (low + high) / 2


def dec(x):
    return Decimal(x.numerator) / Decimal(x.denominator)


def figures(rows):
    d = design(rows)
    n = len(d)
    z = [[Fraction(1)] + [Fraction(v) for v in row[:5]] for row in d]
    y = [Fraction(row[5]) for row in d]
    m = [[sum(z[i][r] * z[i][c] for i in range(n)) for c in range(6)] for r in range(6)]
    beta = solve(m, [sum(z[i][r] * y[i] for i in range(n)) for r in range(6)])
    fitted = [sum(b * v for b, v in zip(beta, zi)) for zi in z]
    ss_res = sum((yi - fi) ** 2 for yi, fi in zip(y, fitted))
    mean_y = sum(y) / n
    ss_tot = sum((yi - mean_y) ** 2 for yi in y)
    dof = n - 6
    m_inv = inverse(m)
    s2 = ss_res / dof
    se = [(dec(s2 * m_inv[j][j])).sqrt() for j in range(6)]

    means = [sum(zi[c] for zi in z) / n for c in range(1, 6)]
    centred = [[sum((zi[r + 1] - means[r]) * (zi[c + 1] - means[c]) for zi in z) for c in range(5)]
               for r in range(5)]
    centred_inv = inverse(centred)

    def norm1(a):
        return max(sum(abs(a[r][c]) for r in range(5)) for c in range(5))

    percent = []
    for (eta, _, _), f in zip(rows, fitted):
        e = Decimal(float(eta))
        percent.append((e - dec(f).exp()) / e * 100)
    worst = max(range(n), key=lambda i: (abs(percent[i]), -i))

    # The same problem in double with numpy, columns scaled, as a sanity check of the above.
    zz = np.array([[float(v) for v in zi] for zi in z])
    scale = np.linalg.norm(zz, axis=0)
    b_np = np.linalg.lstsq(zz / scale, np.array([float(v) for v in y]), rcond=None)[0] / scale
    drift = max(abs(float(b) - bn) / abs(float(b)) for b, bn in zip(beta, b_np))
    print(f"numpy lstsq against the exact coefficients: {drift:.2e} relative", file=sys.stderr)

    return {
        "rSquared": 1 - dec(ss_res) / dec(ss_tot),
        "adjustedRSquared": 1 - dec(ss_res / dof) / dec(ss_tot / (n - 1)),
        "residualStandardError": dec(s2).sqrt(),
        "rmsDifferencePercent": (sum(p * p for p in percent) / n).sqrt(),
        "maxAbsDifferencePercent": abs(percent[worst]),
        "maxDifferenceRow": worst + 1,
        "coefficients": [dec(b) for b in beta],
        "standardErrors": se,
        "tQuantile": Decimal(repr(t_quantile(0.95, dof))),
        "conditionNumber": dec(norm1(centred) * norm1(centred_inv)),
    }


def literal(x):
    return f"{x:.21g}L"


def main():
    if sys.argv[1:] == ["--quantiles"]:
        for coverage, dof in ((0.95, 1), (0.95, 2), (0.95, 3), (0.95, 5), (0.95, 33), (0.99, 12), (0.99, 34)):
            print(f"{{{coverage}L, {dof}, {t_quantile(coverage, dof)!r}L}},")
        return
    out = ["// SPDX-License-Identifier: GPL-3.0-or-later",
           "// Generated by tools/fit-quality-reference.py; run it again to change the cases.",
           "#pragma once", "", '#include "FitQualityCase.h"', "",
           "inline const FitQualityCase FitQualityCases[] = {"]
    for name, rows in CASES:
        f = figures(rows)
        out.append(f'    {{"{name}",')
        out.append("     {" + ", ".join(f"{{{float(e)!r}, {float(g)!r}, {float(t)!r}}}" for e, g, t in rows) + "},")
        out.append("     {" + ", ".join(literal(f[k]) for k in (
            "rSquared", "adjustedRSquared", "residualStandardError", "rmsDifferencePercent",
            "maxAbsDifferencePercent")) + f", {f['maxDifferenceRow']},")
        out.append("      {" + ", ".join(literal(v) for v in f["coefficients"]) + "},")
        out.append("      {" + ", ".join(literal(v) for v in f["standardErrors"]) + "},")
        out.append(f"      {literal(f['tQuantile'])}, {literal(f['conditionNumber'])}}}}},")
    out.append("};")
    print("\n".join(out))


if __name__ == "__main__":
    main()
