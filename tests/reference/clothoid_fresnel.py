#!/usr/bin/env python3
"""Exact clothoid points for the transition tests, to 25 digits.

The clothoid of parameter A with zero curvature at the origin and tangent along +x:
    x(s) = int_0^s cos(t^2 / (2 A^2)) dt,  y(s) = int_0^s sin(t^2 / (2 A^2)) dt,
with the tangent turn tau = s^2 / (2 A^2). The tests keep the printed numbers; they do not
run this script. Needs python3-mpmath.
"""
from mpmath import mp, mpf, quad, cos, sin, sqrt, pi, findroot

mp.dps = 40


def clothoid(A, s):
    A = mpf(A)
    s = mpf(s)
    x = quad(lambda t: cos(t * t / (2 * A * A)), [0, s / 2, s])
    y = quad(lambda t: sin(t * t / (2 * A * A)), [0, s / 2, s])
    return x, y


def length_at_abscissa(A, x):
    """Length s along the clothoid whose point has abscissa x (the subway transition's stationing)."""
    return findroot(lambda s: clothoid(A, s)[0] - mpf(x), mpf(x))


def show(label, A, s):
    x, y = clothoid(A, s)
    print(f"{label}: A={A} s={mp.nstr(mpf(s), 20)} x={mp.nstr(x, 25)} y={mp.nstr(y, 25)}")


if __name__ == "__main__":
    # Turns of loop ramps: A = 100 at tau 1.0, 1.2, 1.5, pi/2 and 2.0 rad.
    for tau in ("1.0", "1.2", "1.5", "pi/2", "2.0"):
        t = pi / 2 if tau == "pi/2" else mpf(tau)
        show(f"tau {tau}", 100, 100 * sqrt(2 * t))
    # Lengths along a clothoid of A = 100 used by the element tests.
    for s in ("25", "50", "100", "150", "175", "200"):
        show(f"s {s}", 100, s)
    # Egg-shaped part: A^2 = 7000, lengths 70 and 140 from the origin (R 100 -> R 50).
    for s in ("70", "105", "140"):
        show(f"egg s {s}", sqrt(7000), s)
    # A = sqrt(20000) (R 200 after 100 m), lengths 50, 75 and 100; A = 100 at length 37.5.
    for s in ("50", "75", "100"):
        show(f"A^2 20000 s {s}", sqrt(20000), s)
    show("s 37.5", 100, "37.5")
    # geocalc's CalcBCC: R 50, L 150 (A^2 = 7500, tau 1.5); R 300, L 75 (A 150); R 250, L 160 (A 200).
    show("bcc R50 L150", sqrt(7500), 150)
    show("bcc R300 L75", 150, 75)
    show("bcc R250 L160", 200, 160)
    # Subway transition, A = 100, stationed by abscissa: the points at abscissas 25 and 50.
    for x in ("25", "50"):
        s = length_at_abscissa(100, x)
        show(f"abscissa {x}", 100, s)
