#pragma once
// The question a reader asks before a part of a file replaces what the road already holds:
// "주의", yes or no, on top and task-modal; true when the user answered yes.

#include "platform/win/MessageBox.h"

namespace fileask {

inline constexpr const char* PlanExists = "평면 선형이 있습니다.\n\n새로운 선형으로 교체 하겠습니까?";
inline constexpr const char* ProfileExists = "종단 선형이 있습니다.\n\n새로운 선형으로 교체 하겠습니까?";

inline bool AskReplace(const char* text) {
    return MessageBoxA(nullptr, text, "주의", MB_YESNO | MB_DEFBUTTON2 | MB_TOPMOST | MB_TASKMODAL) == IDYES;
}

} // namespace fileask
