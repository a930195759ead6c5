/*
 * Routes every user prompt through one process-wide replaceable function; with none installed, the
 * prompt goes to stderr and takes its default answer. TScriptedResponder installs itself when
 * built and puts back the previous responder when destroyed, so installs nest as a stack. It
 * records each request and answers from a queue. MessageBoxA turns its arguments into a request
 * and returns the chosen button.
 */
#include "platform/win/Responder.h"

#include <cstdio>

#include "platform/win/MessageBox.h"
#include "platform/win/ScriptedResponder.h"

namespace platform {
namespace {

// Any kind not listed falls through to the generic name.
const char* KindName(TRequestKind kind) {
    switch (kind) {
    case TRequestKind::MessageBox: return "message box";
    case TRequestKind::ShowMessage: return "message";
    case TRequestKind::OpenFile: return "open dialog";
    case TRequestKind::SaveFile: return "save dialog";
    case TRequestKind::SelectFolder: return "folder dialog";
    }
    return "request";
}

// Without a window there is nobody to ask: say what would have been shown and take the answer
// Enter would give (dialogs are cancelled).
TUserAnswer DefaultResponse(const TUserRequest& request) {
    std::fprintf(stderr, "[%s] %s: %s\n", KindName(request.Kind), request.Caption.c_str(),
                 request.Text.c_str());
    TUserAnswer answer;
    // Only Button is set for a message box; every dialog kind is refused through Accepted.
    if (request.Kind == TRequestKind::MessageBox) answer.Button = DefaultButton(request.Flags);
    if (request.Kind != TRequestKind::MessageBox && request.Kind != TRequestKind::ShowMessage)
        answer.Accepted = false;
    return answer;
}

// A function-local static, so it exists on first use whatever the order of static initialisation.
TResponder& Installed() {
    static TResponder responder;
    return responder;
}

} // namespace

// Returns the responder it replaces so that the caller can put it back later.
TResponder SetResponder(TResponder responder) {
    TResponder previous = std::move(Installed());
    Installed() = std::move(responder);
    return previous;
}

TUserAnswer Ask(const TUserRequest& request) {
    const TResponder& responder = Installed();
    return responder ? responder(request) : DefaultResponse(request);
}

// MB_YESNOCANCEL | MB_DEFBUTTON3 gives IDCANCEL, while MB_OKCANCEL | MB_DEFBUTTON3 gives IDOK,
// since two-button types test only for the second button. Every other box type gives IDOK.
int DefaultButton(UINT flags) {
    const bool second = (flags & MB_DEFMASK) == MB_DEFBUTTON2;
    const bool third = (flags & MB_DEFMASK) == MB_DEFBUTTON3;
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return second ? IDCANCEL : IDOK;
    case MB_YESNO: return second ? IDNO : IDYES;
    case MB_YESNOCANCEL: return third ? IDCANCEL : second ? IDNO : IDYES;
    default: return IDOK;
    }
}

TScriptedResponder::TScriptedResponder() {
    // The installed function calls back into this object until the destructor restores FPrevious.
    FPrevious = SetResponder([this](const TUserRequest& request) { return Respond(request); });
}

TScriptedResponder::~TScriptedResponder() { SetResponder(std::move(FPrevious)); }

// Answers are taken in queue order, one for each request that asks.
void TScriptedResponder::AnswerButton(int button) {
    TUserAnswer answer;
    answer.Button = button;
    FAnswers.push_back(answer);
}

void TScriptedResponder::AnswerPath(const std::string& path) {
    TUserAnswer answer;
    answer.Path = path;
    FAnswers.push_back(answer);
}

// Both fields are set, so one cancel serves a message box and a dialog alike.
void TScriptedResponder::AnswerCancel() {
    TUserAnswer answer;
    answer.Button = IDCANCEL;
    answer.Accepted = false;
    FAnswers.push_back(answer);
}

std::vector<std::string> TScriptedResponder::Texts() const {
    std::vector<std::string> texts;
    for (const TUserRequest& request : FShown) texts.push_back(request.Text);
    return texts;
}

// Requests other than message boxes record 0.
std::vector<int> TScriptedResponder::Defaults() const {
    std::vector<int> defaults;
    for (const TUserRequest& request : FShown)
        defaults.push_back(request.Kind == TRequestKind::MessageBox ? DefaultButton(request.Flags) : 0);
    return defaults;
}

TUserAnswer TScriptedResponder::Respond(const TUserRequest& request) {
    FShown.push_back(request);
    // A plain message has only OK: it takes no answer from the queue.
    if (request.Kind == TRequestKind::ShowMessage) return TUserAnswer{};
    // With the queue empty, the answer matches DefaultResponse, but nothing is printed.
    if (FAnswers.empty()) {
        TUserAnswer answer;
        if (request.Kind == TRequestKind::MessageBox) answer.Button = DefaultButton(request.Flags);
        else answer.Accepted = false;
        return answer;
    }
    // A queued answer is returned as it is, whatever the request's kind.
    TUserAnswer answer = FAnswers.front();
    FAnswers.pop_front();
    return answer;
}

} // namespace platform

// Null text or caption become empty; the window handle is not used.
int MessageBoxA(HWND, const char* text, const char* caption, UINT flags) {
    platform::TUserRequest request;
    request.Kind = platform::TRequestKind::MessageBox;
    request.Text = text ? text : "";
    request.Caption = caption ? caption : "";
    request.Flags = flags;
    return platform::Ask(request).Button;
}
