// Plain messages and the file dialogs reach the user through the responder, so a scripted
// responder sees every request and answers it.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/ScriptedResponder.h"

namespace {

using platform::TRequestKind;

// While the scripted responder lives, messages reach it and are recorded in order in Shown(). The
// caption is the application title set just before.
TEST(ShowMessage, GoesToTheResponderWithTheApplicationTitle) {
    platform::TScriptedResponder responder;
    SetApplicationTitle("Rivo-R");
    ShowMessage("Error - 0006");
    ASSERT_EQ(responder.Shown().size(), 1u);
    EXPECT_EQ(responder.Shown()[0].Kind, TRequestKind::ShowMessage);
    EXPECT_EQ(responder.Shown()[0].Text, "Error - 0006");
    EXPECT_EQ(responder.Shown()[0].Caption, "Rivo-R");
}

TEST(Guards, CatchEverythingAndReport) {
    platform::TScriptedResponder responder;
    bool after = false;
    // Every guard that catches an exception shows "Error - " followed by its code. This includes a
    // thrown int (472), which is not a standard exception.
    ErrorGuard("0017", [] { StrToFloat("x"); });
    ErrorGuard("0020", [] { throw 42; });
    // A body that throws nothing shows no message. Five guards therefore record only four
    // messages.
    ErrorGuard("0005", [&] { after = true; });
    // HandlerGuard shows the exception's own text as a message box, with no code. Here that is the
    // Korean conversion error for "1,5".
    HandlerGuard([] { StrToFloat("1,5"); });
    HandlerGuard([] { throw std::runtime_error("plain"); });
    EXPECT_TRUE(after);
    ASSERT_EQ(responder.Shown().size(), 4u);
    EXPECT_EQ(responder.Shown()[0].Text, "Error - 0017");
    EXPECT_EQ(responder.Shown()[1].Text, "Error - 0020");
    EXPECT_EQ(responder.Shown()[2].Kind, TRequestKind::MessageBox);
    EXPECT_EQ(responder.Shown()[2].Text, "'1,5'은(는) 올바른 숫자가 아닙니다.");
    EXPECT_EQ(responder.Shown()[3].Text, "plain");
}

// The answer is the 1-based index of the filter entry whose pattern matches the file name,
// ignoring case, and 0 when none matches.
TEST(FileDialogs, FilterMatchingIgnoresCaseAndPrefersTheShownFilter) {
    const QString filter = "도로 파일(*.ZPF)|*.ZPF|터널 파일(*.TPF)|*.TPF|종단 선형(*.ELE)|*.ELE";
    EXPECT_EQ(platform::MatchFilterIndex(filter, "/a/road.zpf"), 1);
    EXPECT_EQ(platform::MatchFilterIndex(filter, "/a/t.Tpf"), 2);
    EXPECT_EQ(platform::MatchFilterIndex(filter, "/a/x.ele"), 3);
    EXPECT_EQ(platform::MatchFilterIndex(filter, "/a/x.txt"), 0);
    const QString all = "VPT 파일(*.vpt)|*.vpt|VIP 파일(*.vip)|*.vip|모든 파일(*.*)|*.*";
    // "p.vip" matches both *.vip (entry 2) and *.* (entry 3). With entry 3 shown, that entry wins.
    // With entry 1 shown, which does not match, the first match, entry 2, wins.
    EXPECT_EQ(platform::MatchFilterIndex(all, "/a/p.vip", 3), 3);
    EXPECT_EQ(platform::MatchFilterIndex(all, "/a/p.vip", 1), 2);
    EXPECT_EQ(platform::MatchFilterIndex("gsi files (aln*.gsi)|aln*.gsi", "/d/ALN1.GSI"), 1);
    EXPECT_EQ(platform::MatchFilterIndex("gsi files (aln*.gsi)|aln*.gsi", "/d/prf1.gsi"), 0);
    // A semicolon separates several patterns within one entry.
    EXPECT_EQ(platform::MatchFilterIndex("a|*.a;*.b", "x.B"), 1);
}

TEST(FileDialogs, SaveAppendsTheNormalisedDefaultExtensionAndAsksBeforeOverwriting) {
    platform::TScriptedResponder responder;
    // The answers are used in order: a name without an extension, a name with ".txt", then a
    // cancel.
    responder.AnswerPath("/tmp/road");
    responder.AnswerPath("/tmp/road.txt");
    responder.AnswerCancel();
    TSaveDialog dialog;
    dialog.DefaultExt = ".ipt";
    dialog.Filter = "IPT 파일(*.ipt)|*.ipt|모든 파일(*.*)|*.*";
    ASSERT_TRUE(dialog.Execute());
    // The answer had no extension, so the default extension is added without its leading point.
    EXPECT_EQ(dialog.FileName, "/tmp/road.ipt");
    EXPECT_EQ(dialog.FilterIndex, 1);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "/tmp/road.txt");
    // ".txt" is kept rather than replaced, and only *.* matches it, which gives filter index 2.
    EXPECT_EQ(dialog.FilterIndex, 2);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "/tmp/road.txt"); // cancelling changes nothing

    ASSERT_EQ(responder.Shown().size(), 3u);
    const platform::TUserRequest& request = responder.Shown()[0];
    EXPECT_EQ(request.Kind, TRequestKind::SaveFile);
    EXPECT_EQ(request.DefaultExt, "ipt");
    EXPECT_EQ(request.Filter, "IPT 파일(*.ipt)|*.ipt|모든 파일(*.*)|*.*");
    // The overwrite prompt is in the request's flags even though the dialog's options never set
    // it.
    EXPECT_TRUE(request.Flags & ofOverwritePrompt);
}

TEST(FileDialogs, OpenThatMustExistRefusesAMissingFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.path() + "/a.rod";
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    platform::TScriptedResponder responder;
    responder.AnswerPath((dir.path() + "/missing.rod").toStdString());
    responder.AnswerPath(existing.toStdString());
    TOpenDialog dialog;
    dialog.Options = ofFileMustExist;
    dialog.Filter = "평면 선형 파일(*.rod)|*.rod|모든 파일(*.*)|*.*";
    // With ofFileMustExist, a path that does not exist makes Execute fail and leaves FileName
    // empty.
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(dialog.FileName.isEmpty());
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, existing);
    EXPECT_EQ(responder.Shown()[0].Kind, TRequestKind::OpenFile);
    EXPECT_EQ(responder.Shown()[0].Flags, unsigned(ofFileMustExist));

    // Without the option a file that does not exist yet is a valid answer.
    responder.AnswerPath("/nowhere/new");
    TOpenDialog open;
    open.DefaultExt = "ZPF";
    ASSERT_TRUE(open.Execute());
    // The default extension is added in the case it was given, "ZPF".
    EXPECT_EQ(open.FileName, "/nowhere/new.ZPF");
}

TEST(FileDialogs, StartInTheFolderOfTheLastChosenFile) {
    platform::TScriptedResponder responder;
    responder.AnswerPath("/data/roads/a.rod");
    TOpenDialog open;
    ASSERT_TRUE(open.Execute());
    responder.AnswerCancel();
    TSaveDialog save;
    EXPECT_FALSE(save.Execute());
    // A dialog that names its own folder or a whole path keeps it.
    responder.AnswerCancel();
    TOpenDialog named;
    named.InitialDir = "/elsewhere";
    EXPECT_FALSE(named.Execute());
    responder.AnswerPath("/out/b.dxf");
    TSaveDialog withPath;
    withPath.FileName = "/keep/c.dxf";
    ASSERT_TRUE(withPath.Execute());
    responder.AnswerCancel();
    TSaveDialog bare;
    bare.FileName = "d.dxf";
    EXPECT_FALSE(bare.Execute());

    ASSERT_EQ(responder.Shown().size(), 5u);
    // The save dialog starts in the folder of the file the open dialog chose before it, across
    // dialog types.
    EXPECT_EQ(responder.Shown()[1].InitialPath, "/data/roads");
    EXPECT_EQ(responder.Shown()[2].InitialPath, "/elsewhere");
    EXPECT_EQ(responder.Shown()[3].InitialPath, "/keep/c.dxf");
    // A bare name is joined to the folder of the last chosen file. Here that is "/out", from the
    // answer at 566.
    EXPECT_EQ(responder.Shown()[4].InitialPath, "/out/d.dxf");
}

TEST(FolderDialog, AnswersTheFolderWithoutTrailingSeparator) {
    platform::TScriptedResponder responder;
    responder.AnswerPath("/data/out/");
    TFolderDialog dialog;
    dialog.Directory = "/data";
    ASSERT_TRUE(dialog.Execute());
    // The trailing separator of the answer is removed.
    EXPECT_EQ(dialog.Directory, "/data/out");
    EXPECT_EQ(responder.Shown()[0].Kind, TRequestKind::SelectFolder);
    // The request starts at the Directory the dialog was given.
    EXPECT_EQ(responder.Shown()[0].InitialPath, "/data");
    EXPECT_FALSE(dialog.Execute()); // empty queue: cancelled
    EXPECT_EQ(dialog.Directory, "/data/out");
}

} // namespace
