#pragma once
// The data lines of the text records, checked field by field before an element reads them: a
// line holds its fields separated by ",", each one whole number text (blanks around it allowed),
// nothing more and nothing less. A hand edit that loses a comma, drops a digit into a letter or
// leaves a field out is then a refused file, not a shifted record. Internal to the library.

#include <string>
#include <string_view>

namespace roadcore {

// One whole decimal number: an optional sign, digits with at most one decimal point, an
// optional exponent, and a finite value; blanks and tabs around it are allowed.
bool IsNumberText(std::string_view field);
// One whole integer that fits 32 bits (sign and digits only), blanks around it allowed.
bool IsIntegerText(std::string_view field);

// The shape of one data line: its field count, and where given one more optional field at its
// end and the index of the field that must be an integer (-1: none).
struct TLineFields {
    int Count = 0;
    bool OptionalLast = false;
    int IntegerField = -1;
};

// The line's fields, checked against the shape and joined again by "," without blanks into out;
// optionalGiven tells whether the optional last field was there. False when a field is missing,
// extra, empty or no whole number of its kind, with *why (when given) telling which, in Korean.
bool CheckedFields(std::string_view line, const TLineFields& shape, std::string& out, bool& optionalGiven,
                   std::string* why = nullptr);

// The decimals of a number text: the digits after its point (before an exponent).
int DecimalsOf(std::string_view number);

} // namespace roadcore
