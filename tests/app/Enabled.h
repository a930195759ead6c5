#pragma once
// Whether a window's commands (menu actions, buttons, any widget) can be used.

#include <gtest/gtest.h>

#include <QString>
#include <string>

// Success when every item is enabled; the failure names those that are not.
// Use: EXPECT_TRUE(AllEnabled(Window->pmAbout, Window->btnClose));
template <class... Items>
::testing::AssertionResult AllEnabled(const Items*... items) {
    QString disabled;
    const auto check = [&](const auto* item) {
        if (!item->isEnabled()) disabled += QLatin1Char(' ') + item->objectName();
    };
    (check(items), ...);
    if (disabled.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "disabled:" << disabled.toStdString();
}
