#!/usr/bin/env python3
"""Reference values of the subway IP type (SubwayIPTest), computed from the railway formulas.

The derivation of the laid curve from the typed design radius R, transition length L, outer
offset A' and gauge D, and the stations, points and lengths of one IP's curve group, worked
independently of the program:
  - Rnd(x) rounds half away from zero to the millimetre, ties decided on the shortest decimal
    text of the value (Python's repr), so that R + D/2 = 400.7175 reads as a tie and rounds to
    400.718 although its binary value lies a hair below;
  - the clothoid end points (the local BC of a transition, and BC and EC in the plane) come from
    numeric quadrature of the exact Fresnel integrals, where the program uses a series: the
    tests allow a millimetre there;
  - angles by math.atan2, the D.MMSS angle by plain arithmetic on degrees.
The tests keep the printed numbers; they do not run this script. Needs python3-mpmath.
"""
import math
from decimal import ROUND_HALF_UP, Decimal

from mpmath import mp, mpf, quad, cos, sin

mp.dps = 30


def rnd(x):
    """Half away from zero to 0.001, on the shortest decimal text of x."""
    return float(Decimal(repr(x)).quantize(Decimal("0.001"), rounding=ROUND_HALF_UP))


def shift(L, S):
    """Shift of a transition of length L on a circle of radius S (four terms)."""
    t = L * L / (S * S)
    return L * L / (24.0 * S) * (1 - t / 112.0 + t * t / 21120.0 - t * t * t / 6451200.0)


def derive(R, L, a_outer, gauge):
    """Laid radius v, laid transition length L', parameter A and shift p."""
    R = abs(R)
    if R == 0:
        return 0.0, 0.0, 0.0, 0.0
    r0 = rnd(R + gauge / 2.0)
    s = r0 - L * L / (24.0 * r0)
    p = 0.0
    for _ in range(4):
        p = shift(L, s)
        s = r0 - p
    s, p = rnd(s), rnd(p)
    v = rnd(s - a_outer)
    q = rnd(R - v)
    lt = math.sqrt(24.0 * q * v)
    for _ in range(4):
        t = lt * lt / (v * v)
        lt = math.sqrt(24.0 * q * v / (1 - t / 112.0 + t * t / 21120.0 - t * t * t / 6451200.0))
    lt = rnd(lt)
    return v, lt, math.sqrt(abs(v * lt)), p


def clothoid_end(R, L):
    """Local (x along the start tangent, y across) of the end of a clothoid of length L that
    reaches radius |R| there: x = int cos(s^2 / 2A^2), y = int sin(s^2 / 2A^2), A^2 = |R| L."""
    a2 = mpf(abs(R)) * mpf(L)
    x = quad(lambda s: cos(s * s / (2 * a2)), [0, L])
    y = quad(lambda s: sin(s * s / (2 * a2)), [0, L])
    return float(x), float(y)


def azimuth(p, q):
    """Azimuth from p to q, points (E, N), clockwise from north in [0, 2 pi)."""
    a = math.atan2(q[0] - p[0], q[1] - p[1])
    return a + 2 * math.pi if a < 0 else a


def along(p, dist, az):
    return (p[0] + dist * math.sin(az), p[1] + dist * math.cos(az))


def clothoid_point(start, toward, R, L):
    """Plane end of the clothoid from start heading toward 'toward', turning right for R > 0."""
    x, y = clothoid_end(R, L)
    az = azimuth(start, toward)
    side = az + math.pi / 2 if R > 0 else az - math.pi / 2
    return along(along(start, x, az), y, side)


def deg_to_dms(deg):
    d = math.trunc(deg)
    m = math.trunc((deg - d) * 60)
    s = ((deg - d) * 60 - m) * 60
    return d + m / 100.0 + round(s, 2) / 10000.0


def dms_to_deg(dms):
    d = math.trunc(dms + 1e-9)
    m = math.trunc((dms - d) * 100 + 1e-7)
    return d + m / 60.0 + ((dms - d) * 100 - m) * 100 / 3600.0


def curve_group(bp, ip, ep, R, L, a_outer, gauge, ip_sta, start_sta):
    """One IP between BP and EP (points (E, N)): stations, lengths and points as laid."""
    v, lt, A, p = derive(R, L, a_outer, gauge)
    # A turn to the right (clockwise: the cross product of BP->IP and BP->EP is negative) keeps
    # the radii positive.
    turn = (ip[0] - bp[0]) * (ep[1] - bp[1]) - (ip[1] - bp[1]) * (ep[0] - bp[0])
    sign = 1.0 if turn < 0 else -1.0
    r, rorg = sign * v, sign * abs(R)
    x1, y1 = clothoid_end(r, lt)
    x2, y2 = clothoid_end(r, lt)
    az1, az2 = azimuth(bp, ip), azimuth(ip, ep)
    d1, d2 = math.dist(bp, ip), math.dist(ip, ep)
    ia = abs(az1 - az2)
    if ia > math.pi:
        ia = 2 * math.pi - ia
    w = ia
    ia_dms = deg_to_dms(math.degrees(ia))
    t_org = rnd(abs(rorg) * math.tan(w / 2))
    arc_org = rnd(abs(rorg) * w)
    tau = lt / (2 * abs(r)) * 180 / math.pi
    X = rnd(lt * (1 - tau ** 2 / 32828 + tau ** 4 / 2328000000 - tau ** 6 / 331140000000000))
    lc = rnd(abs(r) * (dms_to_deg(ia_dms) - 2 * tau) * math.pi / 180)
    k = rnd(X - abs(r) * math.sin(math.radians(tau)))
    bc_org = rnd(ip_sta - t_org)
    ec_org = rnd(bc_org + arc_org)
    btc = rnd(bc_org - k)
    bc = rnd(bc_org + lt / 2 * abs(rorg) / abs(r))
    ec = rnd(bc + lc * abs(rorg) / abs(r))
    etc = rnd(ec_org + k)
    t1 = t2 = lt / (2 * abs(r))
    p1 = abs(r) * math.cos(t1) + y1 - abs(r)
    p2 = abs(r) * math.cos(t2) + y2 - abs(r)
    m1 = x1 - abs(r) * math.sin(t1)
    m2 = x2 - abs(r) * math.sin(t2)
    tl1 = m1 + (abs(r) + p1) * math.tan(w / 2) + (p2 - p1) / math.sin(w)
    tl2 = m2 + (abs(r) + p1) * math.tan(w / 2) - (p2 - p1) / math.tan(w)
    rl = abs(r) * (w - (t1 + t2))
    line_in, line_out = d1 - tl1, d2 - tl2
    btc_pt = tuple(rnd(c) for c in along(bp, line_in, az1))
    etc_pt = tuple(rnd(c) for c in along(ep, -line_out, az2))
    bc_pt = clothoid_point(btc_pt, ip, r, lt)
    ec_pt = clothoid_point(etc_pt, ip, -r, lt)
    return {
        "R": r, "CL": lt, "A": A, "IA": math.degrees(ia), "BCStaOrg": bc_org, "ECStaOrg": ec_org,
        "BTCSta": btc, "BCSta": bc, "ECSta": ec, "ETCSta": etc, "TL1": tl1, "TL2": tl2, "RL": rl,
        "LineLen": line_in, "EP LineLen": line_out, "BTC": btc_pt, "BC": bc_pt, "EC": ec_pt,
        "ETC": etc_pt, "end of the last straight": start_sta + etc + line_out,
    }


if __name__ == "__main__":
    print("Derivation (R, L, A', D -> v, L', A, p):")
    for R, L, ao, g in [(400, 60, 0.8, 1.435), (300, 60, 0.8, 1.435), (400, 60, 0, 0),
                        (250, 40, 0.9, 1.435), (0, 60, 0.8, 1.435), (400, 60, 0.8, 1.434)]:
        v, lt, A, p = derive(R, L, ao, g)
        print(f"  R {R} L {L} A' {ao} D {g}: v={v!r} L'={lt!r} A={A!r} p={p!r}")
    print("Right turn of 60 degrees, BP (E 0, N 0), IP1 (E 0, N 500) at station 500,")
    print("EP (E 433.0127019, N 750); R 400, L 60, A' 0.8, D 1.434; start station 0:")
    g = curve_group((0.0, 0.0), (0.0, 500.0), (433.0127019, 750.0), 400, 60, 0.8, 1.434, 500.0, 0.0)
    for key, value in g.items():
        print(f"  {key}: {value!r}")
