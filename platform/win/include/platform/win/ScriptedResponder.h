#pragma once
// A responder for tests: records every request and answers from a queue. While it lives it is
// the installed responder; the previous one comes back when it is destroyed.

#include <deque>
#include <vector>

#include "platform/win/Responder.h"

namespace platform {

class TScriptedResponder {
public:
    TScriptedResponder();
    ~TScriptedResponder();
    TScriptedResponder(const TScriptedResponder&) = delete;
    TScriptedResponder& operator=(const TScriptedResponder&) = delete;

    // Queue the answers to the next requests; with an empty queue a message box gets its default
    // button and a dialog is cancelled.
    void AnswerButton(int button);
    void AnswerPath(const std::string& path);
    void AnswerCancel();

    const std::vector<TUserRequest>& Shown() const { return FShown; }
    // Texts of every request shown so far, in order.
    std::vector<std::string> Texts() const;
    // The button Enter would have answered each request with (DefaultButton; 0 for a dialog), in
    // order: a question's default is what a user who only presses Enter lays.
    std::vector<int> Defaults() const;
    void Clear() { FShown.clear(); }

private:
    TUserAnswer Respond(const TUserRequest& request);

    std::vector<TUserRequest> FShown;
    std::deque<TUserAnswer> FAnswers;
    TResponder FPrevious;
};

} // namespace platform
