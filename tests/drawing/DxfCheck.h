#pragma once
// Runs the independent DXF check (dxf_check.py with ezdxf under Debian's /usr/bin/python3) on a
// file and returns its JSON report; the calling test fails when python3 or ezdxf is missing.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>
#include <string>

inline QJsonObject CheckWithEzdxf(const std::string& path) {
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(RIVO_DXF_CHECK_SCRIPT), QString::fromStdString(path)});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(process.readAllStandardOutput(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError);
    return doc.object();
}
