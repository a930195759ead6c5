/*
 * Tests the message-box, request and message functions when a TScriptedResponder is live.
 * MessageBoxA takes a queued button answer, or else the button its flags mark as default. Ask
 * takes a queued path, or else comes back not accepted. Each box shown is recorded with its text,
 * caption and flags. Responders nest, and the inner one takes the boxes while it lives.
 * SendMessageA calls the target's Dispatch at once and returns its result.
 */
#include <gtest/gtest.h>

#include "platform/win/MessageBox.h"
#include "platform/win/ScriptedResponder.h"
#include "platform/win/WindowMessage.h"

using namespace platform;

namespace {

TEST(Responder, ScriptedAnswersAndRecords) {
    TScriptedResponder responder;
    responder.AnswerButton(IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "프로그램을 종료 하시겠습니까 ?", "주의", MB_YESNO | MB_ICONQUESTION), IDNO);
    // Queue empty: the default button answers.
    EXPECT_EQ(MessageBoxA(nullptr, "q", "주의", MB_YESNO), IDYES);
    // MB_DEFBUTTON2 makes the second button, No, the answer once the queue is empty.
    EXPECT_EQ(MessageBoxA(nullptr, "q", "주의", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "done", "확인", MB_OK), IDOK);

    // The four boxes counted include the three answered by default.
    ASSERT_EQ(responder.Shown().size(), 4u);
    EXPECT_EQ(responder.Shown()[0].Text, "프로그램을 종료 하시겠습니까 ?");
    EXPECT_EQ(responder.Shown()[0].Caption, "주의");
    EXPECT_EQ(responder.Shown()[0].Flags, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(responder.Texts().back(), "done");

    TUserRequest open;
    open.Kind = TRequestKind::OpenFile;
    // The path is queued for the next request; the second Ask finds the queue empty.
    responder.AnswerPath("/tmp/a.zpf");
    TUserAnswer answer = Ask(open);
    EXPECT_TRUE(answer.Accepted);
    EXPECT_EQ(answer.Path, "/tmp/a.zpf");
    EXPECT_FALSE(Ask(open).Accepted); // nothing queued: cancelled
}

TEST(Responder, ScopesNest) {
    TScriptedResponder outer;
    {
        TScriptedResponder inner;
        MessageBoxA(nullptr, "inner", "", MB_OK);
        // The inner responder records the box while it lives.
        EXPECT_EQ(inner.Shown().size(), 1u);
    }
    MessageBoxA(nullptr, "outer", "", MB_OK);
    // Only "outer" is here, so the inner responder's box never reached the outer one.
    ASSERT_EQ(outer.Shown().size(), 1u);
    EXPECT_EQ(outer.Shown()[0].Text, "outer");
}

TEST(Responder, DefaultButtons) {
    EXPECT_EQ(DefaultButton(MB_OK), IDOK);
    EXPECT_EQ(DefaultButton(MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    // MB_DEFBUTTON3 on Yes/No/Cancel picks the third button, Cancel.
    EXPECT_EQ(DefaultButton(MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
    // Icon and modality bits leave the choice alone, and with no default flag the first button,
    // Yes, is chosen.
    EXPECT_EQ(DefaultButton(MB_YESNO | MB_ICONWARNING | MB_TASKMODAL), IDYES);
}

class TRecorder : public TMessageTarget {
public:
    LRESULT Dispatch(UINT msg, WPARAM, LPARAM lParam) override {
        LastMsg = msg;
        // lParam carries the address of the std::string the test passes, which this recorder reads
        // back.
        LastText = *reinterpret_cast<const std::string*>(lParam);
        return 5;
    }
    UINT LastMsg = 0;
    std::string LastText;
};

TEST(WindowMessage, DeliversSynchronously) {
    TRecorder target;
    const std::string text = "1.000,2.000,1";
    // Dispatch's 5 comes back as the result of SendMessageA.
    EXPECT_EQ(SendMessageA(&target, 2128, 0, reinterpret_cast<LPARAM>(&text)), 5);
    EXPECT_EQ(target.LastMsg, 2128u);
    EXPECT_EQ(target.LastText, text);
    // A null target gets no call and the result is 0.
    EXPECT_EQ(SendMessageA(nullptr, 2128, 0, 0), 0);
}

} // namespace
