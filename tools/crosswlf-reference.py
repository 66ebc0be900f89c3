#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fits the Cross-WLF data sets that a dump program writes, again, with SciPy, and compares.

    tools/crosswlf-reference.py build/default/tests/crosswlf_fit_dump

runs the program, fits every data set it writes with scipy.optimize.least_squares (trust-region
reflective, bounds on the parameters themselves, an analytic Jacobian that is first checked
against central differences) starting from the parameters the data were made from, and checks
that the program's estimates agree to 1e-6 relative. For data with noise, the standard errors,
the residual standard error, 1 - R² and AICc must agree as closely. Exits 1 on a disagreement,
77 (skipped) without SciPy.
"""

import math
import subprocess
import sys

try:
    import numpy as np
    from scipy.optimize import least_squares
except ImportError:
    print("crosswlf-reference: needs Debian's python3-scipy", file=sys.stderr)
    sys.exit(77)

TOLERANCE = 1e-6


def read_sets(text):
    sets, current = [], None
    for line in text.splitlines():
        key, *values = line.split()
        if key == "set":
            current = {"name": values[0], "free": values[1] == "free", "rows": []}
        elif key == "row":
            current["rows"].append([float(v) for v in values])
        elif key in ("d2", "a2"):
            current[key] = float(values[0])
        elif key in ("estimate", "error", "figures"):
            current[key] = [float(v) for v in values]
        elif key == "end":
            sets.append(current)
    return sets


class CrossWlf:
    """ln η = ln η0 − ln(1 + (η0·γ̇/τ*)^(1−n)), ln η0 = ln D1 − A1·(T − D2)/(A2 + T − D2), T in K."""

    def __init__(self, data, free):
        rows = np.array(data["rows"], dtype=np.longdouble)
        self.log_eta = np.log(rows[:, 0])
        self.log_rate = np.log(rows[:, 1])
        self.above = rows[:, 2] + np.longdouble("273.15") - np.longdouble(data["d2"])
        self.free = free
        self.fixed_a2 = np.longdouble(data["a2"])

    def unpack(self, p):
        n, tau, d1, a1 = p[:4]
        return n, tau, d1, a1, (p[4] if self.free else self.fixed_a2)

    def residuals(self, p):
        n, tau, d1, a1, a2 = self.unpack(p)
        log_eta0 = np.log(d1) - a1 * self.above / (a2 + self.above)
        s = log_eta0 + self.log_rate - np.log(tau)
        return self.log_eta - (log_eta0 - np.logaddexp(0, (1 - n) * s))

    def jacobian(self, p):
        n, tau, d1, a1, a2 = self.unpack(p)
        denominator = a2 + self.above
        log_eta0 = np.log(d1) - a1 * self.above / denominator
        s = log_eta0 + self.log_rate - np.log(tau)
        share = 1 / (1 + np.exp(-(1 - n) * s))  # x / (1 + x)
        per_log_eta0 = 1 - (1 - n) * share
        columns = [
            share * s,
            (1 - n) * share / tau,
            per_log_eta0 / d1,
            -per_log_eta0 * self.above / denominator,
        ]
        if self.free:
            columns.append(per_log_eta0 * a1 * self.above / denominator**2)
        return -np.column_stack(columns)


def double_precision(function):
    """The model in double, as SciPy works."""
    return lambda p: function(np.asarray(p, dtype=np.longdouble)).astype(float)


def cholesky_solve(matrix, vector):
    """Solves a small symmetric positive definite system in whatever precision it is given."""
    size = len(vector)
    lower = [[matrix[0][0] * 0] * size for _ in range(size)]
    for i in range(size):
        for j in range(i + 1):
            total = matrix[i][j] - sum(lower[i][k] * lower[j][k] for k in range(j))
            lower[i][j] = np.sqrt(total) if i == j else total / lower[j][j]
    y = []
    for i in range(size):
        y.append((vector[i] - sum(lower[i][k] * y[k] for k in range(i))) / lower[i][i])
    x = [None] * size
    for i in reversed(range(size)):
        x[i] = (y[i] - sum(lower[k][i] * x[k] for k in range(i + 1, size))) / lower[i][i]
    return x


def polished(model, start):
    """Gauss-Newton steps from SciPy's solution in 80-bit long double, with the columns scaled
    to unit length: double's sum of squares cannot place the minimum closer than about 1e-8
    along the directions the data hardly fix."""
    p = np.array(start, dtype=np.longdouble)
    for _ in range(3):
        jacobian, residuals = model.jacobian(p), model.residuals(p)
        scale = np.sqrt(np.sum(jacobian**2, axis=0))
        scaled = jacobian / scale
        step = cholesky_solve(scaled.T @ scaled, -(scaled.T @ residuals))
        p = p + np.array(step, dtype=np.longdouble) / scale
    return p


def central_differences(model, p):
    columns = []
    for j in range(len(p)):
        step = 1e-5 * abs(p[j])
        up, down = np.array(p, dtype=np.longdouble), np.array(p, dtype=np.longdouble)
        up[j] += step
        down[j] -= step
        columns.append((model.residuals(up) - model.residuals(down)) / (2 * step))
    return np.column_stack(columns)


largest = {"estimates": 0.0, "figures": 0.0}


def relative(a, b, kind="figures"):
    difference = abs(a - b) / max(abs(b), 1e-300)
    largest[kind] = max(largest[kind], difference)
    return difference


def check(data):
    model = CrossWlf(data, data["free"])
    truth = [0.252, 30800.0, 4.76e10, 25.7] + ([data["a2"]] if data["free"] else [])
    count = len(truth)
    analytic, numeric = model.jacobian(np.array(truth, dtype=np.longdouble)), central_differences(model, truth)
    if np.max(np.abs(analytic - numeric) / (np.abs(numeric) + 1e-8)) > 1e-5:
        return [f"the reference's analytic Jacobian disagrees with differences at {truth}"]

    lower = [0.0, 0.0, 0.0, 0.0] + ([-np.inf] if data["free"] else [])
    upper = [1.0] + [np.inf] * (count - 1)
    fit = least_squares(double_precision(model.residuals), truth, jac=double_precision(model.jacobian), bounds=(lower, upper), method="trf",
                        x_scale="jac", ftol=1e-15, xtol=1e-15, gtol=1e-15, max_nfev=10000)
    estimates = polished(model, fit.x)
    faults = []
    names = ["n", "tau*", "D1", "A1", "A2"][:count]
    for name, ours, theirs in zip(names, data["estimate"], estimates):
        if relative(ours, theirs, "estimates") > TOLERANCE:
            faults.append(f"{name} {ours!r} against {theirs!r}")
    if data["name"].startswith("noisy"):
        residuals = model.residuals(estimates)
        rows = len(residuals)
        squares = float(residuals @ residuals)
        rse = math.sqrt(squares / (rows - count))
        jacobian = model.jacobian(estimates).astype(float)
        errors = rse * np.sqrt(np.diag(np.linalg.inv(jacobian.T @ jacobian)))
        total = float(np.sum((model.log_eta - model.log_eta.mean()) ** 2))
        k = count + 1
        aicc = rows * math.log(2 * math.pi * squares / rows) + rows + 2 * k + 2 * k * (k + 1) / (rows - k - 1)
        r_squared, our_rse, our_aicc = data["figures"]
        expected = [(f"standard error of {n}", o, t) for n, o, t in zip(names, data["error"], errors)]
        expected += [("residual standard error", our_rse, rse), ("1 - R²", 1 - r_squared, squares / total),
                     ("AICc", our_aicc, aicc)]
        faults += [f"{name} {ours!r} against {theirs!r}" for name, ours, theirs in expected
                   if relative(ours, theirs) > TOLERANCE]
    return faults


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    dump = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
    sets = read_sets(dump)
    failed = 0
    for data in sets:
        faults = check(data)
        if faults:
            failed += 1
            print(f"{data['name']}: " + "; ".join(faults))
    print(f"crosswlf-reference: {len(sets) - failed} of {len(sets)} data sets agree to {TOLERANCE:g}; largest "
          f"relative difference {largest['estimates']:.2g} in the estimates, {largest['figures']:.2g} in the "
          "other figures")
    return 1 if failed or not sets else 0


if __name__ == "__main__":
    sys.exit(main())
