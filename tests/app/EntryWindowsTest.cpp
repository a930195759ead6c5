// The splash and about windows, the artwork, and the program's responder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <functional>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "AppFixture.h"
#include "Artwork.h"
#include "Entry.h"
#include "FmAbout.h"
#include "MessageResponder.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/MessageBox.h"
#include "splash.h"

namespace {

// SplashTickCount is shared state read by Timer1Timer, so it is zeroed first. Ticks before the
// main window shows only add to it. After ShowWindow, the count is zeroed again and two ticks are
// needed: the first leaves the splash up, and the second hides it and stops Timer1.
TEST_F(MainWindowFixture, SplashClosesOnTheSecondTickOnceTheMainWindowShows) {
    SplashTickCount = 0;
    QPointer<TSplashForm> splash = new TSplashForm(nullptr);
    splash->show();
    EXPECT_EQ(splash->lblVer->text(), "8.3.8.0");
    EXPECT_EQ(splash->Timer1->interval(), 5000);
    EXPECT_TRUE(splash->Timer1->isActive());
    EXPECT_EQ(splash->size(), QSize(548, 364));

    splash->Timer1Timer(); // main window not shown: only counts
    splash->Timer1Timer();
    EXPECT_TRUE(splash->isVisible());
    ShowWindow();
    // Zeroed again so that the two ticks below are counted from nothing, not from the two counted
    // while the main window was hidden.
    SplashTickCount = 0;
    splash->Timer1Timer(); // the first tick only counts
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(SplashTickCount, 1);
    splash->Timer1Timer();
    ASSERT_FALSE(splash.isNull());
    EXPECT_FALSE(splash->isVisible());
    EXPECT_FALSE(splash->Timer1->isActive());
    // The splash is only hidden at this point; the deferred deletion it posted on close is
    // delivered here, so the QPointer can be seen to turn null without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull()); // freed on close
}

// pmAboutClick blocks in the dialog's modal loop, so the check is queued beforehand with a zero
// timer. The timer fires inside that loop, finds the dialog as the active modal widget, checks its
// labels and clicks close. Two rounds show that each click builds a new dialog.
TEST_F(MainWindowFixture, AboutOpensFreshEachTimeWithTheVersion) {
    std::vector<QPointer<TFAbout>> opened;
    for (int i = 0; i < 2; ++i) {
        QTimer::singleShot(0, [&] {
            auto* about = qobject_cast<TFAbout*>(QApplication::activeModalWidget());
            // A failed ASSERT here returns only from the lambda, not from the test; the size check
            // after the loop catches a missing dialog.
            ASSERT_NE(about, nullptr);
            opened.emplace_back(about);
            EXPECT_EQ(about->lblBuild->text(), "8.3.8.0");
            EXPECT_EQ(about->AdvGlowButton2->text(), "닫 기");
            about->AdvGlowButton2->click();
        });
        Window->pmAboutClick(Window->pmAbout);
        // Delivers the closed dialog's deferred deletion, so each stored QPointer is null by the
        // checks below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[0].isNull());
    EXPECT_TRUE(opened[1].isNull());
}

TEST(Artwork, DarkPanelWithTheProgramName) {
    QImage image(548, 364, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintPanelArtwork(painter, image.size(), "8.3.8.0");
    painter.end();
    // 3948613 = 0x3C4045 (0x00BBGGRR): red 0x45, green 0x40, blue 0x3C.
    EXPECT_EQ(ColorFromBGR(3948613), QColor(0x45, 0x40, 0x3C));
    // 15780518 is 0xF0CAA6, read as 0x00BBGGRR: red 0xA6 = 166, green 0xCA = 202, blue 0xF0 = 240.
    EXPECT_EQ(ColorFromBGR(15780518), QColor(166, 202, 240)); // sky blue
    // A pixel two from the left edge and two above the bottom of the 364-high image; lightness
    // under 80 means the panel is dark there.
    const QColor corner = image.pixelColor(2, 362);
    EXPECT_LT(corner.lightness(), 80);
    // Counts near-white pixels in a 250 by 110 box (27,500 pixels) across the middle of the panel.
    int white = 0;
    for (int y = 60; y < 170; ++y)
        for (int x = 150; x < 400; ++x)
            if (image.pixelColor(x, y).lightness() > 230) ++white;
    EXPECT_GT(white, 500); // the program name is written across the middle
}

TEST(Fonts, AKoreanFamilyIsInstalled) {
    // Korean labels need a font with Hangul; the set-up installs fonts-nanum.
    const QStringList families = QFontDatabase::families(QFontDatabase::Korean);
    ASSERT_FALSE(families.isEmpty()) << "no font with Hangul: install fonts-nanum";
}

// Each "description|patterns" pair becomes one Qt filter. Every pattern is followed by its
// other-case form, so "*.ZPF" gives "*.ZPF *.zpf". "*.*" has no letters and stays single. Patterns
// joined by ";" are each doubled in place.
TEST(ProgramResponder, FiltersIgnoreCase) {
    EXPECT_EQ(QtNameFilters("도로 파일(*.ZPF)|*.ZPF|모든 파일(*.*)|*.*"),
              QStringList({"도로 파일(*.ZPF) (*.ZPF *.zpf)", "모든 파일(*.*) (*.*)"}));
    EXPECT_EQ(QtNameFilters("gsi files (aln*.gsi)|aln*.gsi"),
              QStringList({"gsi files (aln*.gsi) (aln*.gsi ALN*.GSI)"}));
    EXPECT_EQ(QtNameFilters("a|*.a;*.B"), QStringList({"a (*.a *.A *.B *.b)"}));
}

// MessageBoxA goes through the installed responder to a QMessageBox. The queued check reads the
// box inside its modal loop and answers No, so the call returns IDNO.
TEST(ProgramResponder, MessageBoxesHaveKoreanButtons) {
    ASSERT_TRUE(LoadKoreanTranslations()) << "qtbase_ko missing: install qt6-translations-l10n";
    InstallProgramResponder();
    QStringList texts;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "주의");
        EXPECT_EQ(box->text(), "프로그램을 종료 하시겠습니까 ?");
        // '&' is removed so the texts compare without their mnemonic markers.
        for (QAbstractButton* b : box->buttons())
            texts << b->text().remove('&');
        box->button(QMessageBox::No)->click();
    });
    const int answer =
        MessageBoxA(nullptr, "프로그램을 종료 하시겠습니까 ?", "주의", MB_YESNO | MB_TOPMOST | MB_TASKMODAL);
    // Takes away the responder installed above before the result is checked.
    platform::SetResponder(nullptr);
    EXPECT_EQ(answer, IDNO);
    // Qt's Korean translation gives the buttons with their shortcut letters.
    EXPECT_TRUE(texts.contains("예(Y)")) << texts.join(",").toStdString();
    EXPECT_TRUE(texts.contains("아니요(N)")) << texts.join(",").toStdString();
}

// The open dialog shows every column of its file list whole, the date of change included.
TEST(ProgramResponder, FileDialogColumnsAreNotCut) {
    ASSERT_TRUE(LoadKoreanTranslations());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("a long road name of the project.ZPF")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    InstallProgramResponder();
    bool checked = false;
    // check is a std::function so that it can queue a copy of itself. It retries every 20 ms until
    // the dialog, its tree view and a listed row all exist.
    std::function<void()> check = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* list = dialog ? dialog->findChild<QTreeView*>() : nullptr;
        // The folder is listed by a thread of the file model: wait for its row.
        if (!list || !list->model() || list->model()->rowCount(list->rootIndex()) == 0) {
            QTimer::singleShot(20, check);
            return;
        }
        QCoreApplication::processEvents();
        const QHeaderView* header = list->header();
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c)) continue;
            // A visible column must be at least as wide as its content needs and must end inside
            // the viewport; either failure would cut its text.
            EXPECT_GE(header->sectionSize(c), static_cast<QAbstractItemView*>(list)->sizeHintForColumn(c)) << c;
            EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), list->viewport()->width()) << c;
        }
        checked = true;
        // Rejecting makes Execute return false, which is checked below.
        dialog->reject();
    };
    QTimer::singleShot(0, check);
    TOpenDialog open;
    open.Filter = QStringLiteral("도로 파일(*.ZPF)|*.ZPF");
    open.InitialDir = dir.path();
    EXPECT_FALSE(open.Execute());
    platform::SetResponder(nullptr);
    // Proves that the checks ran, rather than the dialog closing before a row appeared.
    EXPECT_TRUE(checked);
}

} // namespace

namespace {

// The factory throws before any window exists. RunApplication shows the message once, with caption
// "Rivo-R" and the error icon, returns 0 and leaves F1 null. Its message loop never turns.
TEST(Entry, AnExceptionWhileCreatingTheMainWindowIsShownAndEndsTheProgram) {
    ResetMainUnitGlobals();
    platform::TScriptedResponder responder;
    bool loopRan = false;
    const int result = RunApplication(
        *qApp,
        [&]() -> TF1* {
            // Would run as soon as a message loop turned.
            QTimer::singleShot(0, [&] { loopRan = true; });
            throw Exception("창을 만들 수 없습니다");
        },
        true);
    EXPECT_FALSE(loopRan);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(responder.Shown().size(), 1u);
    EXPECT_EQ(responder.Shown()[0].Text, "창을 만들 수 없습니다");
    EXPECT_EQ(responder.Shown()[0].Caption, "Rivo-R");
    EXPECT_TRUE(responder.Shown()[0].Flags & MB_ICONERROR);
    EXPECT_EQ(F1, nullptr);
    QCoreApplication::processEvents(); // the timer was alive: only the loop never ran
    EXPECT_TRUE(loopRan);

    // A thrown value that is not an Exception, here an int, still gives exactly one message, with
    // empty text.
    responder.Clear();
    RunApplication(
        *qApp, []() -> TF1* { throw 7; }, true);
    ASSERT_EQ(responder.Shown().size(), 1u);
    EXPECT_EQ(responder.Shown()[0].Text, "");
    // Closes any splash the two runs left among the top-level widgets before the globals are
    // reset.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TSplashForm*>(w)) w->close();
    ResetMainUnitGlobals();
}

} // namespace
