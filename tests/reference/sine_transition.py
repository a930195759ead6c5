#!/usr/bin/env python3
"""Reference values of the sine-transition tests (X 60, R 300), to 25 digits.

The curvature rises from 0 to 1/R along a half cosine wave over the abscissa length X:
    y(x) = (x^2/4 - X^2/(2 pi^2) (1 - cos(pi x / X))) / R   (to the right of the tangent),
and the length is the first two terms of the arc-length series, closed at x = X:
    s(X) = X + X^3/(24 R^2) - X^3/(4 pi^2 R^2) + X^3/(16 pi^2 R^2).
The tests keep the printed numbers; they do not run this script. Needs python3-mpmath.
"""
from mpmath import mp, mpf, cos, pi

mp.dps = 40


def end_length(R, X):
    return X + X**3 / (24 * R**2) - X**3 / (4 * pi**2 * R**2) + X**3 / (16 * pi**2 * R**2)


def ordinate(x, R, X):
    return (x**2 / 4 - X**2 / (2 * pi**2) * (1 - cos(pi * x / X))) / R


if __name__ == "__main__":
    R, X = mpf(300), mpf(60)
    print(f"length at X: {mp.nstr(end_length(R, X), 25)}")
    print(f"end ordinate (right of the tangent): {mp.nstr(ordinate(X, R, X), 25)}")
