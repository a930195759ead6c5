#pragma once
// Text records of the horizontal elements: a keyword line, then comma-separated values with no
// blanks. Internal to the library.

#include <cstdint>
#include <iosfwd>

#include "roadcore/THSegment.h"

namespace roadcore {

// m: how far the written station factor may move an element's end station from the one it
// states. Six decimals leave up to 5e-7 of the factor, 2.5 mm at the end of a 5 km arc.
constexpr double TolStaMultDrift = 1e-7;

// Line end of the library's text files (CR LF, as on the platform the files come from).
constexpr const char* RecordLineEnd = "\r\n";

// Writes one data line value by value: "," before every value but the first. Numbers are
// formatted here, in fixed notation, whatever locale the stream carries.
class TRecordWriter {
public:
    // Sets fixed notation with `precision` decimals on the stream (and leaves it so).
    TRecordWriter(std::ostream& os, int precision);
    void Num(double v);               // `precision` decimals
    void Num(double v, int decimals); // an explicit number of decimals
    void Int(std::int32_t v);
    // The element's station factor IOStaMult: 6 decimals, or as many more (up to 12) as keep
    // what the rounding moves its end station within TolStaMultDrift.
    void StaMult(const THSegment& s);
    void Dms(double azimuth);          // radians written as packed D.MMSS with 6 decimals
    void LineEnd();                    // ends the line; the next value starts a new line
    void Keyword(const char* keyword); // the keyword line

private:
    void Separator();
    std::ostream& os_;
    int precision_;
    bool first_ = true;
};

// Reads one data line value by value: before every value but the first one separator, the next
// non-blank character whatever it is. A value that cannot be read leaves the target unchanged
// and the stream failed (the file reader decides).
class TRecordReader {
public:
    explicit TRecordReader(std::istream& is) : is_(is) {}
    void Num(double& v);
    void Int(std::int32_t& v);
    void Dms(double& azimuth); // packed D.MMSS in the record, radians in the element
    // Starts a new line: skips exactly one character (the line end), takes no separator before
    // the next value.
    void SkipLineEnd();

private:
    void Separator();
    std::istream& is_;
    bool first_ = true;
};

// The optional trailing ",IOStaMult" of a record read with readMult: taken when the next
// non-blank character is ","; otherwise the stream is set back (and its error state cleared) so
// that the next record's keyword is read next. IOStaMultSet becomes 1. A stream already failed
// by the record is left failed.
void ReadOptionalStaMult(std::istream& is, THSegment& seg);

// The start of every kind's record: the keyword line, then StaS, X1, Y1, StaE, X2, Y2. The
// reader takes the six values (the file reader has taken the keyword).
void PrintRecordStart(const THSegment& s, TRecordWriter& w);
void ReadRecordStart(THSegment& s, TRecordReader& r);
// The transition values that follow the start in the clothoid-family records: Azimuth (D.MMSS),
// Radius, Xc, Yc, ParamA, TransType.
void PrintTransitionValues(const THSegment& s, TRecordWriter& w);
void ReadTransitionValues(THSegment& s, TRecordReader& r);

// The records of the plain kinds, shared by the kinds that write the same layout.
void PrintLineRecord(const THSegment& s, std::ostream& os, int precision);
void ReadLineRecord(THSegment& s, std::istream& is, bool readMult);
void PrintClothoidRecord(const THSegment& s, std::ostream& os, int precision);
void ReadClothoidRecord(THSegment& s, std::istream& is, bool readMult);

} // namespace roadcore
