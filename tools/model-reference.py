#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fits the data sets that a dump program writes, again, with SciPy, and compares.

    tools/model-reference.py build/default/tests/model_fit_dump

runs the program, fits every data set it writes with scipy.optimize.least_squares (trust-region
reflective, bounds on the parameters themselves, an analytic Jacobian that is first checked
against central differences) starting from the parameters the data were made from, with each
row's residual weighted by the square root of its weight and the rows left out dropped, and
checks that the program's estimates agree to 1e-6 relative. For data with noise, the standard
errors, the residual standard error, 1 - R² and AICc must agree as closely. Exits 1 on a
disagreement, 77 (skipped) without SciPy.

Each model the program fits has a class here, named in MODELS by the model's name: its ln η and
the slopes of ln η per unit of each parameter, and the bounds of each parameter.
"""

import math
import subprocess
import sys

try:
    import numpy as np
    from scipy.optimize import least_squares
except ImportError:
    print("model-reference: needs Debian's python3-scipy", file=sys.stderr)
    sys.exit(77)

TOLERANCE = 1e-6


class CrossWlf:
    """ln η = ln η0 − ln(1 + (η0·γ̇/τ*)^(1−n)), ln η0 = ln D1 − A1·(T − D2)/(A2 + T − D2), T in K."""

    bounds = {"n": (0.0, 1.0), "τ*": (0.0, np.inf), "D1": (0.0, np.inf), "A1": (0.0, np.inf),
              "A2": (-np.inf, np.inf)}

    @staticmethod
    def log_viscosity(p, log_rate, kelvin):
        above = kelvin - p["D2"]
        log_eta0 = np.log(p["D1"]) - p["A1"] * above / (p["A2"] + above)
        s = log_eta0 + log_rate - np.log(p["τ*"])
        return log_eta0 - np.logaddexp(0, (1 - p["n"]) * s)

    @staticmethod
    def slopes(p, log_rate, kelvin):
        above = kelvin - p["D2"]
        denominator = p["A2"] + above
        log_eta0 = np.log(p["D1"]) - p["A1"] * above / denominator
        s = log_eta0 + log_rate - np.log(p["τ*"])
        share = 1 / (1 + np.exp(-(1 - p["n"]) * s))  # x / (1 + x)
        per_log_eta0 = 1 - (1 - p["n"]) * share
        return {"n": share * s, "τ*": (1 - p["n"]) * share / p["τ*"], "D1": per_log_eta0 / p["D1"],
                "A1": -per_log_eta0 * above / denominator,
                "A2": per_log_eta0 * p["A1"] * above / denominator**2}


MODELS = {"Cross-WLF": CrossWlf}


def read_sets(text):
    sets, current = [], None
    for line in text.splitlines():
        key, *values = line.split()
        if key == "set":
            current = {"name": values[0], "model": values[1], "parameters": [], "rows": []}
        elif key == "parameter":
            current["parameters"].append((values[0], values[1] == "fitted", float(values[2])))
        elif key == "row":
            current["rows"].append([float(v) for v in values])
        elif key in ("estimate", "error", "figures"):
            current[key] = [float(v) for v in values]
        elif key == "end":
            sets.append(current)
    return sets


class WeightedFit:
    """The residuals √w·(ln η − ln η model) of the rows in the fit, in the fitted parameters."""

    def __init__(self, data):
        self.model = MODELS[data["model"]]
        rows = np.array([row for row in data["rows"] if row[4] == 1], dtype=np.longdouble)
        self.log_eta = np.log(rows[:, 0])
        self.log_rate = np.log(rows[:, 1])
        self.kelvin = rows[:, 2] + np.longdouble("273.15")
        self.weight = rows[:, 3]
        self.fixed = {name: np.longdouble(value) for name, fitted, value in data["parameters"] if not fitted}
        self.names = [name for name, fitted, _ in data["parameters"] if fitted]

    def values(self, x):
        return {**self.fixed, **dict(zip(self.names, x))}

    def residuals(self, x):
        return np.sqrt(self.weight) * (self.log_eta - self.model.log_viscosity(self.values(x), self.log_rate, self.kelvin))

    def jacobian(self, x):
        slopes = self.model.slopes(self.values(x), self.log_rate, self.kelvin)
        return -np.sqrt(self.weight)[:, None] * np.column_stack([slopes[name] for name in self.names])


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


def polished(fit, start):
    """Gauss-Newton steps from SciPy's solution in 80-bit long double, with the columns scaled
    to unit length: double's sum of squares cannot place the minimum closer than about 1e-8
    along the directions the data hardly fix."""
    p = np.array(start, dtype=np.longdouble)
    for _ in range(3):
        jacobian, residuals = fit.jacobian(p), fit.residuals(p)
        scale = np.sqrt(np.sum(jacobian**2, axis=0))
        scaled = jacobian / scale
        step = cholesky_solve(scaled.T @ scaled, -(scaled.T @ residuals))
        p = p + np.array(step, dtype=np.longdouble) / scale
    return p


def central_differences(fit, p):
    columns = []
    for j in range(len(p)):
        step = 1e-5 * abs(p[j])
        up, down = np.array(p, dtype=np.longdouble), np.array(p, dtype=np.longdouble)
        up[j] += step
        down[j] -= step
        columns.append((fit.residuals(up) - fit.residuals(down)) / (2 * step))
    return np.column_stack(columns)


largest = {"estimates": 0.0, "figures": 0.0}


def relative(a, b, kind="figures"):
    difference = abs(a - b) / max(abs(b), 1e-300)
    largest[kind] = max(largest[kind], difference)
    return difference


def check(data):
    fit = WeightedFit(data)
    truth = [value for _, fitted, value in data["parameters"] if fitted]
    count = len(truth)
    analytic, numeric = fit.jacobian(np.array(truth, dtype=np.longdouble)), central_differences(fit, truth)
    if np.max(np.abs(analytic - numeric) / (np.abs(numeric) + 1e-8)) > 1e-5:
        return [f"the reference's analytic Jacobian disagrees with differences at {truth}"]

    lower = [fit.model.bounds[name][0] for name in fit.names]
    upper = [fit.model.bounds[name][1] for name in fit.names]
    solution = least_squares(double_precision(fit.residuals), truth, jac=double_precision(fit.jacobian),
                             bounds=(lower, upper), method="trf", x_scale="jac", ftol=1e-15, xtol=1e-15,
                             gtol=1e-15, max_nfev=10000)
    estimates = polished(fit, solution.x)
    faults = []
    for name, ours, theirs in zip(fit.names, data["estimate"], estimates):
        if relative(ours, theirs, "estimates") > TOLERANCE:
            faults.append(f"{name} {ours!r} against {theirs!r}")
    if data["name"].startswith("noisy"):
        residuals = fit.residuals(estimates)
        rows = len(residuals)
        squares = float(residuals @ residuals)
        rse = math.sqrt(squares / (rows - count))
        jacobian = fit.jacobian(estimates).astype(float)
        errors = rse * np.sqrt(np.diag(np.linalg.inv(jacobian.T @ jacobian)))
        mean = np.sum(fit.weight * fit.log_eta) / np.sum(fit.weight)
        total = float(np.sum(fit.weight * (fit.log_eta - mean) ** 2))
        k = count + 1
        aicc = rows * math.log(2 * math.pi * squares / rows) + rows + 2 * k + 2 * k * (k + 1) / (rows - k - 1)
        r_squared, our_rse, our_aicc = data["figures"]
        expected = [(f"standard error of {n}", o, t) for n, o, t in zip(fit.names, data["error"], errors)]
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
    print(f"model-reference: {len(sets) - failed} of {len(sets)} data sets agree to {TOLERANCE:g}; largest "
          f"relative difference {largest['estimates']:.2g} in the estimates, {largest['figures']:.2g} in the "
          "other figures")
    return 1 if failed or not sets else 0


if __name__ == "__main__":
    sys.exit(main())
