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

// A record that starts where an element already read starts: the road keeps one element per
// start station, so the file cannot be laid as it stands.
inline const char* StartTakenText() {
    return "시작 측점에서 이미 앞의 요소가 시작합니다";
}

// A record the road's adder refuses for a reason the element check does not name.
inline const char* NotLaidText() {
    return "도로에 놓을 수 없는 요소입니다";
}

// Sets *detail when the caller asked for it.
inline void TellFault(std::string* detail, std::string text) {
    if (detail) *detail = std::move(text);
}

} // namespace roadcore
