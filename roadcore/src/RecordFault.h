#pragma once
// Why a file was refused at one of its element records, for the open's message: the part, the
// record's number in the file (from 1) and what disagrees, in Korean (UTF-8).

#include <string>

namespace roadcore {

inline std::string PlanRecordFault(std::size_t number, const std::string& what) {
    return "평면 선형 " + std::to_string(number) + " 번째 요소: " + what;
}

inline std::string ProfileRecordFault(std::size_t number, const std::string& what) {
    return "종단 선형 " + std::to_string(number) + " 번째 요소: " + what;
}

// Sets *detail when the caller asked for it.
inline void TellFault(std::string* detail, std::string text) {
    if (detail) *detail = std::move(text);
}

} // namespace roadcore
