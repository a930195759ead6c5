// The program entry.

#include <QApplication>
#include <QFont>
#include <clocale>

#include "Entry.h"
#include "Fm1.h"
#include "MessageResponder.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Qt sets the C library's locale from the environment: number text is always "C".
    std::setlocale(LC_NUMERIC, "C");
    LoadKoreanTranslations();
    InstallProgramResponder();
    // Latin letters and digits from DejaVu Sans, Hangul from NanumGothic: NanumGothic's small
    // full stop reads as a comma, which a coordinate must never do.
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("NanumGothic")});
    font.setPointSize(9);
    QApplication::setFont(font);
    // The loop ends when the main window closes, not when the splash does.
    application.setQuitOnLastWindowClosed(false);
    return RunApplication(application, [] { return new TF1(); });
}
