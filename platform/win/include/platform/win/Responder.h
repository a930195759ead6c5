#pragma once
// Every question the program puts to the user (message boxes, plain messages, file and folder
// dialogs) passes through one responder. The program installs one that shows real dialogs;
// tests install a scripted one (ScriptedResponder.h) that records what was shown and answers
// from a queue. Text is UTF-8.

#include <functional>
#include <string>

#include "platform/win/WinTypes.h"

namespace platform {

enum class TRequestKind {
    MessageBox,   // MessageBoxA: Text, Caption, Flags; answer Button
    ShowMessage,  // a plain message with one OK button: Text
    OpenFile,     // open dialog: Caption (title), Filter, InitialPath, DefaultExt; answer Path
    SaveFile,     // save dialog: as OpenFile
    SelectFolder, // folder dialog: Caption, InitialPath; answer Path
};

struct TUserRequest {
    TRequestKind Kind = TRequestKind::MessageBox;
    std::string Text;
    std::string Caption;
    UINT Flags = 0;
    std::string Filter;
    std::string InitialPath;
    std::string DefaultExt;
};

struct TUserAnswer {
    int Button = IDOK;    // message boxes: IDOK, IDCANCEL, IDYES or IDNO
    bool Accepted = true; // dialogs: false when the user cancelled
    std::string Path;     // dialogs: the chosen file or folder
};

using TResponder = std::function<TUserAnswer(const TUserRequest&)>;

// Installs a responder and returns the one it replaces; an empty function restores the default,
// which writes the request to standard error and answers with the default button (or cancel).
TResponder SetResponder(TResponder responder);

// Puts a request to the installed responder.
TUserAnswer Ask(const TUserRequest& request);

// The button a message box of these flags answers when Enter is pressed.
int DefaultButton(UINT flags);

} // namespace platform
