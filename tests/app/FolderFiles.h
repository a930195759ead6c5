#pragma once
// A main window test that also writes and reads files of its own in the temporary folder, byte
// for byte. A file that cannot be opened reads as empty.

#include <gtest/gtest.h>

#include <QFile>
#include <initializer_list>
#include <string>

#include "AppFixture.h"
#include "FormParts.h"

struct FolderFixture : MainWindowFixture {
    QString Path(const char* name) const { return Dir.path() + QLatin1Char('/') + QLatin1String(name); }
    static void WriteBytes(const QString& path, const std::string& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // Writes a file of the folder and gives its path.
    QString WriteFile(const char* name, const std::string& bytes) const {
        const QString path = Path(name);
        WriteBytes(path, bytes);
        return path;
    }
    static std::string ReadBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    // The word in the status bar (a save that was done names its files there).
    std::string Note() const { return Window->AdvOfficeStatusBar1->PanelText(0).toStdString(); }
    // The word of a save that wrote the files of the folder named.
    std::string SavedNote(std::initializer_list<const char*> names) const {
        std::string list;
        for (const char* name : names)
            list += (list.empty() ? "" : ", ") + Path(name).toStdString();
        return "저장했습니다: " + list;
    }
    // The first n bytes of a file.
    static std::string Head(const QString& path, int n) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.read(n).toStdString() : std::string();
    }
};
