#pragma once
// A fresh main window per test: the main unit's globals reset, the configuration file in a
// temporary folder, the initial drawing from the build, and a scripted responder.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "Fm1.h"
#include "fmPaintBox.h"
#include "platform/win/ScriptedResponder.h"
#include "roadcore/TRoad.h"

inline void ResetMainUnitGlobals() {
    F1 = nullptr;
    Road = nullptr;
    PlanView = ProfileView = XSectionView = nullptr;
    ViewsCreated = 0;
    FormShownOnce = 0;
    AllowUndock = 0;
    ActiveView = -1;
    GridBlockCopy = 0;
    XSScaleY = 10.0;
}

struct MainWindowFixture : ::testing::Test {
    QTemporaryDir Dir;
    std::unique_ptr<platform::TScriptedResponder> Responder;
    TF1* Window = nullptr;

    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        ResetMainUnitGlobals();
        Responder = std::make_unique<platform::TScriptedResponder>();
        Window = new TF1();
        F1 = Window;
        Window->ProgramDir = QStringLiteral(RIVO_PROGRAM_DIR);
        Window->ConfigPath = Dir.path() + QStringLiteral("/Rivo.cfg");
    }
    void TearDown() override {
        // Every question the window asked defaults to No: Enter alone lays or replaces nothing.
        const std::vector<int> defaults = Responder->Defaults();
        for (std::size_t i = 0; i < defaults.size(); ++i) {
            if ((Responder->Shown()[i].Flags & MB_TYPEMASK) == MB_YESNO) {
                EXPECT_EQ(defaults[i], IDNO) << Responder->Shown()[i].Text;
            }
        }
        if (Road) roadcore::DeleteTRoad(Road);
        delete Window;
        ResetMainUnitGlobals();
        Responder.reset();
    }
    // Writes the configuration file as a user would have left it (CR LF lines).
    void WriteConfig(const QByteArray& text) {
        QFile f(Window->ConfigPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray ReadConfig() const {
        QFile f(Window->ConfigPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void ShowWindow() {
        Window->show();
        QCoreApplication::processEvents();
    }
    // The message boxes shown so far (the dialogs left out).
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const platform::TUserRequest& r : Responder->Shown())
            if (r.Kind == platform::TRequestKind::MessageBox) out.push_back(r.Text);
        return out;
    }
};
