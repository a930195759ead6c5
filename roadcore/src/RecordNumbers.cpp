#include "RecordNumbers.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace roadcore {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The conversion of the classic reader for what it gathered: strtod in the "C" locale; nothing
// converted, or characters left over, is 0 and failed; an overflow is the largest finite value
// of its sign and failed; an underflow is the rounded value, not failed.
double ClassicConversion(const std::string& gathered, std::ios_base::iostate& err) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const char* start = gathered.c_str();
    char* stop = nullptr;
    const double v = strtod_l(start, &stop, cLocale);
    constexpr double Inf = std::numeric_limits<double>::infinity();
    if (stop == start || *stop != '\0') {
        err = std::ios_base::failbit;
        return 0.0;
    }
    if (v == Inf || v == -Inf) {
        err = std::ios_base::failbit;
        return v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    }
    return v;
}

// The characters of one number, on the stack unless the text is longer than any field the
// files hold.
class TGathered {
public:
    void Add(char c) {
        if (FCount < sizeof FShort) {
            FShort[FCount] = c;
        } else {
            if (FCount == sizeof FShort) FLong.assign(FShort, FCount);
            FLong += c;
        }
        ++FCount;
    }
    std::string_view View() const {
        return FCount <= sizeof FShort ? std::string_view(FShort, FCount) : std::string_view(FLong);
    }

private:
    char FShort[64];
    std::size_t FCount = 0;
    std::string FLong;
};

class TRecordNumGet : public std::num_get<char> {
protected:
    // Gathers the characters the classic reader takes (an optional sign, the digits with one
    // decimal point, after a digit one exponent mark with an optional sign and its digits; of
    // the leading zeros one is kept) and converts them. from_chars and strtod both round
    // correctly, so a text from_chars takes whole gives the same bits; anything else (nothing
    // gathered, a bare exponent mark, out of range) goes the classic way.
    iter_type do_get(iter_type in, iter_type end, std::ios_base&, std::ios_base::iostate& err,
                     double& v) const override {
        TGathered gathered;
        if (in != end && (*in == '+' || *in == '-')) {
            gathered.Add(*in);
            ++in;
        }
        bool mantissa = false, point = false, exponent = false;
        while (in != end && *in == '0') {
            if (!mantissa) gathered.Add('0');
            mantissa = true;
            ++in;
        }
        while (in != end) {
            const char c = *in;
            if (IsDigit(c)) {
                gathered.Add(c);
                mantissa = true;
            } else if (c == '.' && !point && !exponent) {
                gathered.Add('.');
                point = true;
            } else if ((c == 'e' || c == 'E') && !exponent && mantissa) {
                gathered.Add('e');
                exponent = true;
                if (++in == end) break;
                const char sign = *in;
                if (sign != '+' && sign != '-') continue;
                gathered.Add(sign);
            } else {
                break;
            }
            ++in;
        }

        const std::string_view text = gathered.View();
        const char* first = text.data();
        const char* last = first + text.size();
        if (first != last && *first == '+') ++first; // from_chars takes no '+'
        double x = 0.0;
        const auto r = std::from_chars(first, last, x);
        if (r.ec == std::errc() && r.ptr == last)
            v = x;
        else
            v = ClassicConversion(std::string(text), err);
        if (in == end) err |= std::ios_base::eofbit;
        return in;
    }
};

} // namespace

const std::locale& RecordNumberLocale() {
    static const std::locale locale(std::locale::classic(), new TRecordNumGet);
    return locale;
}

} // namespace roadcore
