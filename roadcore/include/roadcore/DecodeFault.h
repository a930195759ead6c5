#pragma once
// The refusal of a binary file (project or tunnel file) that could not be decoded, for the open's
// message: the byte offset where it goes wrong, the block or record, and what is wrong, in Korean
// (UTF-8).

#include <cstdint>
#include <string>

#include "roadcore/ByteReader.h"

namespace projectfile {

// "block N 번째 기록" for the record at index (from 0).
inline std::string NthRecord(const char* block, std::size_t index) {
    return std::string(block) + " " + std::to_string(index + 1) + " 번째 기록";
}

// Why a binary file was refused where it goes wrong: the byte offset, the block or record, and
// whether the file ends there (cut short) or holds a value no file of the program has.
template <class TResult>
class TDecodeFault {
public:
    TDecodeFault(const TByteReader& r, std::string* detail) : FReader(r), FDetail(detail) {}
    // A count read at offset that is negative or whose records, each at least its least size,
    // do not fit in the bytes after it: a file cut short (or a damaged count).
    TResult Count(std::size_t offset, const char* block, std::int32_t n) const {
        const std::string what = std::string(block) + "의 개수";
        if (FReader.RanShort()) return Tell(offset, what, "개수를 읽기 전에 파일이 끝납니다: 잘린 파일입니다");
        if (n < 0) return Tell(offset, what, "개수가 음수(" + std::to_string(n) + ")입니다");
        return Tell(offset, what,
                    std::to_string(n) + " 개의 기록이 파일에 남은 " + std::to_string(FReader.Left()) +
                        " 바이트에 들어가지 않습니다: 잘렸거나 개수가 손상된 파일입니다");
    }
    // A record or value begun at offset that could not be read.
    TResult Record(std::size_t offset, const std::string& what) const {
        return Tell(offset, what,
                    FReader.RanShort() ? "기록 중간에 파일이 끝납니다: 잘린 파일입니다"
                                       : "유한한 수가 아니거나 종류가 맞지 않는 값이 있습니다");
    }
    // A block of counted parts begun at offset that could not be read: cut short, or a count or
    // value damaged.
    TResult Block(std::size_t offset, const std::string& what) const {
        return Tell(offset, what,
                    FReader.RanShort() ? "중간에 파일이 끝납니다: 잘린 파일입니다"
                                       : "개수가 남은 바이트에 들어가지 않거나 유한한 수가 아닌 값이 있습니다");
    }
    TResult At(std::size_t offset, const std::string& what, const std::string& why) const {
        return Tell(offset, what, why);
    }

private:
    TResult Tell(std::size_t offset, const std::string& what, const std::string& why) const {
        if (FDetail) *FDetail = std::to_string(offset) + " 바이트 위치, " + what + ": " + why;
        return TResult::Malformed;
    }
    const TByteReader& FReader;
    std::string* FDetail;
};

} // namespace projectfile
