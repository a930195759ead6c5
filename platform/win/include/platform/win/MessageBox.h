#pragma once
// MessageBoxA as the program calls it; shown by the installed responder (Responder.h).

#include "platform/win/WinTypes.h"

// text and caption are UTF-8. Returns IDOK, IDCANCEL, IDYES or IDNO.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT flags);
