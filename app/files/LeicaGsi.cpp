// Leica GSI-16 alignment and profile files.

#include "LeicaGsi.h"

#include <cmath>
#include <string_view>

#include "platform/vcl/SysUtils.h"
#include "platform/win/Cp949.h"
#include "roadcore/THSegment.h"
#include "roadcore/TRoad.h"
#include "roadcore/TVSegment.h"

namespace gsi {

namespace {

constexpr std::size_t DataField = 16;
// m: an element shorter than this gets no line of its own.
constexpr double MinElementLength = 0.001;
// mm: a radius below this is no radius ("NON").
constexpr double NoRadiusMm = 0.00001;
// m: an egg-shaped part whose second radius equals the following circle's radius within this
// runs out into that circle.
constexpr double SameRadius = 0.001;

const std::string HeaderAlignment = " 42....+00000000HZALIGNM 43....+00000000STACOORD";
const std::string HeaderProfile = " 42....+000000000VALIGNM 43....+00000000STACOORD";
const std::string TypeStraight = "71....+00000000STRAIGHT";
const std::string TypeCurve = "71....+00000000000CURVE";
const std::string TypeSpiralIn = "71....+0000000000SPIRIN";
const std::string TypeSpiralOut = "71....+000000000SPIROUT";
const std::string TypeCurveIn = "71....+000000000CURVEIN";
const std::string TypeCurveOut = "71....+00000000CURVEOUT";
const std::string TypeParabola = "71....+00000000PARABOLA";
const std::string TypeEnd = "71....+0000000000000EOP";
const std::string NoRadius = "72....+0000000000000NON";
const std::string Zero73 = "73....+0000000000000000";
const char* const LineEnd = "\r\n";

bool SameKeyword(const char* typeName, const char* keyword) {
    return QString::fromLatin1(typeName).compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

// The millimetres of |value|, 16 digits.
std::string Digits(double value) {
    return FormatFloat(QStringLiteral("0000000000000000"), std::fabs(value) * 1000.0).toStdString();
}

std::string SignedWord(const char* head, double magnitude, double signSource) {
    return std::string(head) + (signSource < 0.0 ? "-" : "+") + Digits(magnitude);
}

// Words of one line, each followed by a blank, then the line end.
void PutLine(std::string& text, std::initializer_list<std::string> words) {
    for (const std::string& w : words) {
        text += w;
        text += ' ';
    }
    text += LineEnd;
}

std::string HeaderLine(const QString& fileName, const std::string& rest) {
    return "*41....+" + JobField(fileName) + rest;
}

// The 72 word of a value whose sign comes from signSource; NON below a hundredth of a micrometre.
std::string RadiusWord(double value, double signSource) {
    if (!std::isfinite(value) || std::fabs(value * 1000.0) < NoRadiusMm) return NoRadius;
    return SignedWord("72....", value, signSource);
}

enum class TEggDecision { None, In, Out };

// Every word of the text is a whole GSI-16 word: 23 characters, 24 with the block's "*". A value
// of more than 16 digits in millimetres, or a job name with a blank, would break the line.
bool WholeWords(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        std::string_view word(text.data() + start, end - start);
        if (word.substr(0, 2) == LineEnd) word.remove_prefix(2);
        if (!word.empty() && word.size() != DataField + 7 + (word.front() == '*' ? 1 : 0)) return false;
        start = end + 1;
    }
    return true;
}

// The published format gives the job at most 8 characters, letters and digits: a data pattern
// that checks GSI-16 files refuses anything else in word 41.
constexpr int MaxJobChars = 8;

bool IsAsciiAlnum(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// The job name: the file name's characters after its first three, up to the first "." after them.
QString JobName(const QString& fileName) {
    QString job = fileName.mid(3);
    const int dot = job.indexOf(QLatin1Char('.'));
    if (dot >= 0) job.truncate(dot);
    return job;
}

} // namespace

std::string NumberWord(const char* head, double value) {
    return SignedWord(head, value, value);
}

bool JobNameFits(const QString& fileName) {
    const QString job = JobName(fileName);
    if (job.size() > MaxJobChars) return false;
    for (const QChar c : job)
        if (!IsAsciiAlnum(c)) return false;
    return true;
}

std::string JobField(const QString& fileName) {
    const QString job = JobName(fileName);
    std::string bytes;
    if (!platform::Utf8ToCp949(job.toStdString(), bytes)) bytes = job.toLatin1().toStdString();
    bytes.resize(platform::Cp949FitLength(bytes, DataField));
    return std::string(DataField - bytes.size(), '0') + bytes;
}

bool AlignmentText(const roadcore::TRoad* road, const QString& fileName, std::string& text) {
    text.clear();
    if (!road || road->HSeg.empty() || !JobNameFits(fileName)) return false;
    const auto& segs = road->HSeg;
    for (const roadcore::THSegment* s : segs)
        if (!SameKeyword(s->TypeName, "Line") && !SameKeyword(s->TypeName, "Circle") &&
            !SameKeyword(s->TypeName, "Clothoid") && !SameKeyword(s->TypeName, "ClothoidPart"))
            return false;

    std::string out;
    PutLine(out, {HeaderLine(fileName, HeaderAlignment)});
    double endSta = 0.0, endE = 0.0, endN = 0.0;
    bool lastWritten = false;
    TEggDecision previousEgg = TEggDecision::None;
    const int n = static_cast<int>(segs.size());
    for (int k = 0; k < n; ++k) {
        const roadcore::THSegment& s = *segs[k];
        const bool last = k == n - 1;
        if (std::fabs(s.StaS - s.StaE) < MinElementLength) {
            endSta = s.StaE;
            endE = s.Y2;
            endN = s.X2;
            lastWritten = false;
            continue;
        }
        std::string type, radius = NoRadius, second;
        if (SameKeyword(s.TypeName, "Line")) {
            type = TypeStraight;
        } else if (SameKeyword(s.TypeName, "Circle")) {
            type = TypeCurve;
            radius = RadiusWord(s.Radius, s.Radius);
        } else if (SameKeyword(s.TypeName, "Clothoid")) {
            type = s.TransType == 1 ? TypeSpiralIn : TypeSpiralOut;
            radius = std::fabs(s.Radius * 1000.0) < NoRadiusMm ? NoRadius
                                                               : SignedWord("72....", s.ParamA, s.Radius);
        } else {
            TEggDecision decision;
            if (!last) {
                const roadcore::THSegment& next = *segs[k + 1];
                const bool intoOtherCircle =
                    SameKeyword(next.TypeName, "Circle") && std::fabs(next.Radius - s.Radius2) >= SameRadius;
                decision = intoOtherCircle ? TEggDecision::In : TEggDecision::Out;
            } else {
                decision = previousEgg == TEggDecision::In ? TEggDecision::Out : TEggDecision::In;
            }
            previousEgg = decision;
            type = decision == TEggDecision::In ? TypeCurveIn : TypeCurveOut;
            radius = RadiusWord(s.Radius, s.Radius);
            second = SignedWord("74....", s.Radius2, s.Radius);
        }
        if (second.empty())
            PutLine(out, {NumberWord("*11....", s.StaS), type, radius, Zero73, NumberWord("81..10", s.Y1),
                          NumberWord("82..10", s.X1)});
        else
            PutLine(out, {NumberWord("*11....", s.StaS), type, radius, Zero73, second,
                          NumberWord("81..10", s.Y1), NumberWord("82..10", s.X1)});
        lastWritten = true;
        if (last)
            PutLine(out, {NumberWord("*11....", s.StaE), TypeEnd, NoRadius, Zero73,
                          NumberWord("81..10", s.Y2), NumberWord("82..10", s.X2)});
    }
    if (!lastWritten)
        PutLine(out, {NumberWord("*11....", endSta), TypeEnd, NoRadius, Zero73, NumberWord("81..10", endE),
                      NumberWord("82..10", endN)});
    if (!WholeWords(out)) return false;
    text = std::move(out);
    return true;
}

bool ProfileText(const roadcore::TRoad* road, const QString& fileName, std::string& text) {
    text.clear();
    if (!road || road->VSeg.empty() || !JobNameFits(fileName)) return false;
    const auto& segs = road->VSeg;
    std::string out;
    PutLine(out, {HeaderLine(fileName, HeaderProfile)});
    double endSta = 0.0, endElev = 0.0;
    bool lastWritten = false;
    const int n = static_cast<int>(segs.size());
    for (int k = 0; k < n; ++k) {
        const roadcore::TVSegment& s = *segs[k];
        if (std::fabs(s.StaStart - s.StaEnd) < MinElementLength) {
            endSta = s.StaEnd;
            endElev = s.ElevEnd;
            lastWritten = false;
            continue;
        }
        bool line = SameKeyword(s.TypeName, "Line");
        std::string radius = NoRadius;
        if (!line) {
            // The vertical radius of the parabola: length over the change of grade (positive in a
            // sag, negative on a crest). Equal grades have none, and grades so near that the
            // radius does not fit the word's 16 digits differ by nothing the instrument can lay
            // out: such a curve is a straight.
            const double dg = s.Grade2Pct - s.GradePct;
            const double r = dg != 0.0 ? (s.StaEnd - s.StaStart) * 100.0 / dg : 0.0;
            if (dg != 0.0 && std::isfinite(r) && Digits(r).size() == DataField)
                radius = RadiusWord(r, r);
            else
                line = true;
        }
        PutLine(out, {NumberWord("*11....", s.StaStart), line ? TypeStraight : TypeParabola, radius,
                      NumberWord("83..10", s.ElevStart)});
        lastWritten = true;
        if (k == n - 1)
            PutLine(out,
                    {NumberWord("*11....", s.StaEnd), TypeEnd, NoRadius, NumberWord("83..10", s.ElevEnd)});
    }
    if (!lastWritten)
        PutLine(out, {NumberWord("*11....", endSta), TypeEnd, NoRadius, NumberWord("83..10", endElev)});
    if (!WholeWords(out)) return false;
    text = std::move(out);
    return true;
}

} // namespace gsi
