#!/usr/bin/env python3
"""The station table of CoordPageFixture.StationTableOfEveryKindOfRow, row by row as it is saved.

The road: a straight north from (E 0, N 0), stations 0 to 100; an entering clothoid A 60, R 120
(30 m, turning right); a circle R 120 (30 m); a break in the stationing from 160 to 200; a straight
on the circle's end tangent to 250. The profile: +2 % from 10 to station 80, a vertical curve to
-2 % at 120, -2 % to the end. Stations: the element ends, the multiples of 20 and of 17, none in
the break; the end rows computed 0.00001 inside the plan. Edges 3 m left and 2 m right along the
right-hand normal (cos t, -sin t) of the azimuth t. The test keeps the printed lines and the
element end points; it does not run this script. Needs python3-mpmath.
"""
from mpmath import mp, mpf, quad, sin, cos

mp.dps = 40
A = mpf(60)
R = mpf(120)
LC = A * A / R  # clothoid length 30


def clothoid_local(l):
    """Clothoid point at length l: x along the start tangent, y to the right."""
    x = quad(lambda t: cos(t * t / (2 * A * A)), [0, l])
    y = quad(lambda t: sin(t * t / (2 * A * A)), [0, l])
    return x, y


def point(sta):
    """(E, N, azimuth) of the centre line at sta."""
    s = mpf(sta)
    if s <= 100:
        return mpf(0), s, mpf(0)
    if s <= 130:
        x, y = clothoid_local(s - 100)
        return y, 100 + x, (s - 100) ** 2 / (2 * A * A)
    x, y = clothoid_local(LC)
    e1, n1, t1 = y, 100 + x, LC * LC / (2 * A * A)
    ce, cn = e1 + R * cos(t1), n1 - R * sin(t1)  # centre to the right

    def on_arc(d):
        t = t1 + d / R
        return ce - R * cos(t), cn + R * sin(t), t

    if s <= 160:
        return on_arc(s - 130)
    e2, n2, t2 = on_arc(30)
    return e2 + (s - 200) * sin(t2), n2 + (s - 200) * cos(t2), t2


def elevation(sta):
    s = mpf(sta)
    if s <= 80:
        return 10 + mpf("0.02") * s
    if s <= 120:
        x = s - 80
        return mpf("11.6") + mpf("0.02") * x - mpf("0.04") / (2 * 40) * x * x
    return mpf("11.6") - mpf("0.02") * (s - 120)


def main():
    for sta in (130, 160, 250):
        e, n, t = point(sta)
        print("# end point at %d: E %s N %s azimuth %s" % (sta, mp.nstr(e, 18), mp.nstr(n, 18), t))

    def held(s):
        return 0 <= s <= 160 or 200 <= s <= 250

    stations = {0, 100, 130, 160, 200, 250}
    stations |= {20 * k for k in range(1, 13) if held(20 * k)}
    stations |= {17 * k for k in range(0, 15) if held(17 * k)}
    labels = {100: "BTC", 130: "ETC/BC"}
    for s in sorted(stations):
        x = mpf("0.00001") if s <= 0 else 250 - mpf("0.00001") if s >= 250 else mpf(s)
        e, n, t = point(x)
        z = elevation(x)
        ne, nn = cos(t), -sin(t)
        kind = "Line" if x <= 100 or x >= 200 else "Clothoid" if x <= 130 else "Circle"
        f = lambda v: "%.4f" % float(v)
        row = ["%dK+%07.3f" % (s // 1000, s % 1000), f(n), f(e), f(z), labels.get(s, kind),
               f(n - 3 * nn), f(e - 3 * ne), f(z), f(n + 2 * nn), f(e + 2 * ne), f(z)]
        print(",".join(row))


if __name__ == "__main__":
    main()
