#!/usr/bin/env python3
"""Reference values of the cubic-parabola transition tests (X 60, R 300), to 30 digits.

The cubic parabola y = x^3 / (6 R X) of abscissa length X reaching radius R is measured by the
first two terms of its arc-length series, s(x) = x + x^5 / (40 R^2 X^2). Printed: the length at
x = X, the end ordinate X^2 / (6 R) and the abscissa whose length is 30 (the root of s(x) = 30).
The tests keep the printed numbers; they do not run this script. Needs python3-mpmath.
"""
from mpmath import mp, mpf, findroot

mp.dps = 40


def length(x, R, X):
    return x + x**5 / (40 * R**2 * X**2)


if __name__ == "__main__":
    R, X = mpf(300), mpf(60)
    print(f"length at X: {mp.nstr(length(X, R, X), 30)}")
    print(f"end ordinate: {mp.nstr(X**2 / (6 * R), 30)}")
    x30 = findroot(lambda x: length(x, R, X) - 30, mpf(30))
    print(f"abscissa of length 30: {mp.nstr(x30, 30)}")
