#pragma once
// The program's start-up after the application object exists: the responder and translations,
// the splash window, the application title, the main window and the message loop. Split from
// main() so tests can run it with a main-window factory of their own.

#include <functional>

class QApplication;
class TF1;

// Runs the program: createMainForm builds the main window (the program passes one that makes
// a TF1). An exception that escapes is shown by the class library's exception display and ends
// the program without (or after) the message loop. Returns 0.
int RunApplication(QApplication& application, const std::function<TF1*()>& createMainForm,
                   bool runMessageLoop = true);
