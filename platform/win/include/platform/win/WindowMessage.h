#pragma once
// Window messages between the program's windows: synchronous calls on the one UI thread.

#include "platform/win/WinTypes.h"

// Anything that receives window messages: the main window routes them in Dispatch.
class TMessageTarget {
public:
    virtual ~TMessageTarget() = default;
    virtual LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
};

// Delivers the message at once and returns the receiver's result; 0 when target is null.
LRESULT SendMessageA(HWND target, UINT msg, WPARAM wParam, LPARAM lParam);
