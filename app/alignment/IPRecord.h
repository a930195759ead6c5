#pragma once
// tagIP: one point of an IP table of the clothoid (egg-shaped) or cubic-parabola IP type, from BP
// to EP. The table reading fills Name to A2; the alignment computation fills the rest, and the IP
// reports print the record.
//
// Lengths and coordinates in m; N northing, E easting. The key points of a curve group, in station
// order: BTC (start of the entering transition), BC (start of the arc), EC (end of the arc), ETC
// (end of the leaving transition); without transitions BTC = BC and EC = ETC. The stations of BC,
// EC and ETC are not stored: BC = StaBTC + CL1, EC = BC + RL, ETC = EC + CL2.

#include <QString>
#include <initializer_list>
#include <vector>

// The type of an IP of the clothoid or cubic-parabola table, derived from its filled cells. The
// records hold it as its text (TypeText); these are the one place the texts are written, so that
// code compares types, never texts.
enum class TIPCurve { None, Line, Arc, Clothoid, Egg, Cubic };

// The text of a type; the empty text for None.
inline QString IPTypeText(TIPCurve type) {
    switch (type) {
    case TIPCurve::Line:
        return QStringLiteral("직선");
    case TIPCurve::Arc:
        return QStringLiteral("단곡선");
    case TIPCurve::Clothoid:
        return QStringLiteral("클로소이드");
    case TIPCurve::Egg:
        return QStringLiteral("난형곡선");
    case TIPCurve::Cubic:
        return QStringLiteral("3차포물선");
    case TIPCurve::None:
        break;
    }
    return {};
}

// The type a text names; None for any other text, the empty one included.
inline TIPCurve IPTypeOf(const QString& text) {
    for (TIPCurve t : {TIPCurve::Line, TIPCurve::Arc, TIPCurve::Clothoid, TIPCurve::Egg, TIPCurve::Cubic})
        if (text == IPTypeText(t)) return t;
    return TIPCurve::None;
}

// The computed curve group that the records of both IP tables hold (tagIP here, the subway type's
// tagIPSub): the arc, the tangent lengths and the key points.
struct TIPCurveGroup {
    double RL = 0.0;  // arc length
    double TL1 = 0.0; // tangent length IP -> BTC
    double TL2 = 0.0; // tangent length IP -> ETC
    double BCE = 0.0;
    double BTCE = 0.0;
    double ECE = 0.0;
    double ETCE = 0.0;
    double BCN = 0.0;
    double BTCN = 0.0;
    double ECN = 0.0;
    double ETCN = 0.0;

    // Before a pass computes it again.
    void ClearCurveGroup() { *this = TIPCurveGroup(); }
};

struct tagIP : TIPCurveGroup {
    QString Name;     // point name as typed ("BP", the IP names, "EP")
    QString TypeText; // IPTypeText of the row's type, or empty
    double N = 0.0;
    double E = 0.0;
    double R = 0.0;       // radius: a magnitude as read, signed by the computation (positive turns right)
    double R2 = 0.0;      // second radius of an egg-shaped curve, magnitude
    double A1 = 0.0;      // entering clothoid parameter; cubic-parabola type: the abscissa X
    double A2 = 0.0;      // leaving clothoid parameter; cubic-parabola type: always 0
    double LineLen = 0.0; // straight from the previous element's end to BTC
    double CL1 = 0.0;     // entering transition length
    double CL2 = 0.0;     // leaving transition length
    double StaBTC = 0.0;  // station of BTC; BP: the start station; EP: the end station
    // How finely the row was typed: half a unit of the last decimal of its cells (m), 0 for a
    // value known exactly. The pass allows what they explain of its curves' fit.
    double PointTol = 0.0;  // the coarser of N and E
    double RadiusTol = 0.0; // the coarser of R and R2
    double ParamTol = 0.0;  // the coarser of A1 and A2
};

using TIPList = std::vector<tagIP>;
