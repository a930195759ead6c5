#pragma once
// Plain messages, the common file dialogs and the handler guards. All of them ask the user
// through the responder of platform/win (Responder.h): the program installs one that shows Qt
// dialogs, tests script the answers with platform::TScriptedResponder.

#include <QString>
#include <exception>
#include <stdexcept>
#include <utility>

// The class library's simple message dialog: the text, the application title as caption, one
// OK button (the "Error - " messages).
void ShowMessage(const QString& text);

// The class library's default display of an exception that reaches the event loop: a message
// box with the exception's message, the application title as caption and an error icon.
void ShowException(const std::exception& error);

// The application title shown as the caption of plain messages ("Rivo-R" once the entry set
// it; the application's display name before).
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// Options of the file dialogs that the program sets.
enum TOpenOption : unsigned {
    ofOverwritePrompt = 1u << 0, // save: ask before replacing an existing file (always on here)
    ofFileMustExist = 1u << 1,   // open: accept only an existing file
};

// The open dialog as the program drives it: set the fields, Execute, read FileName and
// FilterIndex. Filter is the class library's "description|pattern|description|pattern" text,
// patterns separated by ';' and matched without regard to case. FilterIndex counts from 1.
class TOpenDialog {
public:
    virtual ~TOpenDialog() = default;

    QString Title;
    QString Filter;
    int FilterIndex = 1;
    QString DefaultExt; // with or without a leading point; appended to a name without extension
    QString FileName;   // in: initial name; out: the chosen path
    QString InitialDir; // empty: the folder of the file last chosen in an open or save dialog
    unsigned Options = 0;

    // True when the user chose a file; FileName then holds it and FilterIndex the first filter,
    // starting with the one shown, whose patterns match the name. Where no file has the chosen
    // name, an existing one whose extension differs only in case is taken instead; a save asks
    // before replacing it (AskReplaceFile), and a "No" counts as cancelling. Cancelling, an
    // empty answer or, with ofFileMustExist, a path where no file exists gives false and changes
    // nothing.
    bool Execute();

protected:
    virtual bool IsSave() const { return false; }
};

// The save dialog: always asks before replacing an existing file (the program's rule for every
// save), so ofOverwritePrompt is implied.
class TSaveDialog : public TOpenDialog {
protected:
    bool IsSave() const override { return true; }
};

// The folder dialog: Directory in (initial folder) and out (the chosen folder).
class TFolderDialog {
public:
    QString Title;
    QString Directory;
    bool Execute();
};

namespace platform {

// The index (from 1) of the first filter whose patterns match the file name, trying first the
// filter at preferred; 0 when none does. Matching ignores case ("*.ZPF" matches "a.zpf").
int MatchFilterIndex(const QString& filter, const QString& fileName, int preferred = 1);

// The extension without its leading point ("dxf" for ".dxf" and "dxf").
QString NormalizeDefaultExt(const QString& ext);

// The file a path names as a file system that ignores case would find it: path
// itself when a file is there, else an existing file in the same folder whose name differs only
// in the case of its extension ("road.zpf" for "road.ZPF"), else path.
QString ExistingFileIgnoringExtCase(const QString& path);

// Asks before a save replaces an existing file the save dialog did not ask about:
// path, a line break and "파일이 이미 있습니다. 바꾸시겠습니까?" (caption "주의", Yes and No, No the
// default).
// True when the user answers Yes.
bool AskReplaceFile(const QString& path);

} // namespace platform

// A handler with an "Error - NNNN" guard: runs body and turns any exception into the plain
// message "Error - " + number. Nothing escapes into Qt's event loop.
template <class F> void ErrorGuard(const char* number, F&& body) noexcept {
    try {
        std::forward<F>(body)();
    } catch (...) {
        try {
            ShowMessage(QStringLiteral("Error - ") + QLatin1String(number));
        } catch (...) {
        }
    }
}

// Every other handler that the event loop calls: an exception shows its message as the class
// library's default display does; nothing escapes into Qt's event loop.
template <class F> void HandlerGuard(F&& body) noexcept {
    try {
        std::forward<F>(body)();
    } catch (const std::exception& error) {
        try {
            ShowException(error);
        } catch (...) {
        }
    } catch (...) {
        try {
            ShowException(std::runtime_error(""));
        } catch (...) {
        }
    }
}
