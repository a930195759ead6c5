/*
 * Delivers a message by calling the target's Dispatch directly; a null target answers 0.
 */
#include "platform/win/WindowMessage.h"

LRESULT SendMessageA(HWND target, UINT msg, WPARAM wParam, LPARAM lParam) {
    return target ? target->Dispatch(msg, wParam, lParam) : 0;
}
