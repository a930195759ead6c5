#pragma once
// Leica GSI-16 export of the road's alignment ("aln" files) and profile ("prf" files) for the
// instrument's road stake-out. One-way: nothing reads these files back.
//
// A GSI-16 word is 23 characters: a two-digit word index, four information characters, a sign and
// a 16-character data field. A line is a block of words separated by one blank; the first word of
// a block carries a leading "*"; every line here ends with one blank before CR LF. Numbers are
// written in millimetres: |value| x 1000 rounded to a whole number with leading zeros to 16
// digits, the sign in front ("+" for zero).
//
// Word indexes used: 41 job, 42 file kind, 43 coordinate kind, 11 station, 71 element type,
// 72 radius or parameter, 73 always zero, 74 second radius of an egg-shaped part, 81 easting,
// 82 northing, 83 elevation.

#include <QString>
#include <string>

namespace roadcore {
class TRoad;
}

namespace gsi {

// A numeric word: head (six characters, e.g. "81..10"), the sign of value and its millimetres.
std::string NumberWord(const char* head, double value);
// The job name (the file name's characters after its first three, up to the first "." after
// them) holds at most 8 characters of [0-9A-Za-z], as the published format gives the job word: a
// blank would split the word, a Hangul character is two bytes the instrument cannot show.
bool JobNameFits(const QString& fileName);
// The 16-character job field: the file name's characters after its first three, up to the first
// "." after them, right-aligned in a field of "0"s; a longer job keeps its first 16 bytes.
std::string JobField(const QString& fileName);

// The alignment file's text (CP949, CR LF). False, with text empty, when there is nothing to
// export (no road, no horizontal element), the job name does not fit (JobNameFits), a value does
// not fit its word's 16 digits, or the plan holds a kind that has no GSI element type
// (only "Line", "Circle", "Clothoid" and "ClothoidPart" have one: the instrument lays stations
// along the geometry, which the other kinds' stations do not follow).
bool AlignmentText(const roadcore::TRoad* road, const QString& fileName, std::string& text);
// The profile file's text. False, with text empty, without a road or vertical element, or when
// the job name or a value does not fit its word. A parabola whose vertical radius has no 16-digit
// word (equal or all but equal grades) is written as a straight.
bool ProfileText(const roadcore::TRoad* road, const QString& fileName, std::string& text);

} // namespace gsi
