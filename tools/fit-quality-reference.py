#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Expected fit quality figures for tests/engine/FitQualityTest.cpp, computed apart from the program.

The least-squares algebra is done in exact rational arithmetic on the full design matrix with its
column of ones (not the centred system the program uses); square roots, logarithms and exponentials
and the t quantile in 50-digit decimals, so that the output is the same on every machine. numpy
also solves the same problems in double as a cross-check. The design columns are rounded to
doubles where the program rounds them, so both start from the same numbers. The default data set
is read from tests/data/default-data.tsv.

    tools/fit-quality-reference.py tests/engine/FitQualityExpected.h

writes the header, formatted by clang-format as the repository's C++ files are; without a file
name it prints it unformatted. The test fit_quality_expected_regenerated checks that the committed
header is what this makes. Exits 77 (skipped) without numpy, or without clang-format when it
writes the file.
"""

import math
import shutil
import subprocess
import sys
from decimal import Decimal, getcontext
from fractions import Fraction
from pathlib import Path

try:
    import numpy as np
except ImportError:
    print("fit-quality-reference: needs Debian's python3-numpy", file=sys.stderr)
    sys.exit(77)

getcontext().prec = 50

REPOSITORY = Path(__file__).resolve().parent.parent


def read_data_set(path):
    """The rows of a tab-separated data file whose first line names the columns."""
    lines = path.read_text(encoding="ascii").splitlines()[1:]
    return [tuple(float(field) for field in line.split("\t")) for line in lines]


DEFAULT = read_data_set(REPOSITORY / "tests" / "data" / "default-data.tsv")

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


def arctangent(x):
    """atan x in decimals: the argument halved until the series converges quickly."""
    halvings = 0
    while abs(x) > Decimal("0.1"):
        x = x / (1 + (1 + x * x).sqrt())
        halvings += 1
    total, power, n = Decimal(0), x, 1
    while abs(power) > Decimal(10) ** -60:
        total += power / n
        power *= -x * x
        n += 2
    return total * 2**halvings


PI = 4 * arctangent(Decimal(1))


def two_sided_probability(t, dof):
    """P(|T| < t) for Student's t with dof degrees of freedom, by the finite series in θ = atan(t/√dof)."""
    sine = t / (dof + t * t).sqrt()
    cosine_squared = Decimal(dof) / (dof + t * t)
    term, total = Decimal(1), Decimal(0)
    if dof % 2 == 0:
        for k in range(1, dof // 2 + 1):
            total += term
            term *= cosine_squared * (2 * k - 1) / (2 * k)
        return sine * total
    for k in range(1, (dof - 1) // 2 + 1):
        total += term
        term *= cosine_squared * (2 * k) / (2 * k + 1)
    theta = arctangent(t / Decimal(dof).sqrt())
    return 2 / PI * (theta + sine * cosine_squared.sqrt() * total)


def t_quantile(coverage, dof):
    """The t with P(|T| < t) = coverage, by bisection in 50-digit decimals."""
    coverage = Decimal(repr(coverage))
    low, high = Decimal(0), Decimal(64)
    while high - low > Decimal(10) ** -40 * high:
        middle = (low + high) / 2
        low, high = (middle, high) if two_sided_probability(middle, dof) < coverage else (low, middle)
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
        "tQuantile": t_quantile(0.95, dof),
        "conditionNumber": dec(norm1(centred) * norm1(centred_inv)),
    }


def literal(x):
    return f"{x:.21g}L"


def main():
    if sys.argv[1:] == ["--quantiles"]:
        for coverage, dof in ((0.95, 1), (0.95, 2), (0.95, 3), (0.95, 5), (0.95, 33), (0.99, 12), (0.99, 34)):
            print(f"{{{coverage}L, {dof}, {literal(t_quantile(coverage, dof))}}},")
        return
    out = ["// SPDX-License-Identifier: GPL-3.0-or-later",
           "// Generated by tools/fit-quality-reference.py; run it again to change the cases.",
           "#pragma once", "", '#include "tests/engine/FitQualityCase.h"', "",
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
    text = "\n".join(out) + "\n"
    if len(sys.argv) == 1:
        sys.stdout.write(text)
        return
    if shutil.which("clang-format") is None:
        print("fit-quality-reference: needs clang-format (Debian package clang-format)", file=sys.stderr)
        sys.exit(77)
    # Formatted as the file it becomes, with the repository's .clang-format.
    formatted = subprocess.run(["clang-format", f"--assume-filename={REPOSITORY / 'tests/engine/FitQualityExpected.h'}"],
                               input=text, capture_output=True, text=True, check=True).stdout
    Path(sys.argv[1]).write_text(formatted)


if __name__ == "__main__":
    main()
