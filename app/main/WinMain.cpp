// The program entry: the application, the splash window, the main window and the message loop.

#include <QApplication>
#include <QFont>
#include <clocale>

#include "Fm1.h"
#include "MessageResponder.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "splash.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Qt sets the C library's locale from the environment: number text is always "C".
    std::setlocale(LC_NUMERIC, "C");
    try {
        LoadKoreanTranslations();
        InstallProgramResponder();
        QApplication::setFont(QFont(QStringLiteral("NanumGothic"), 9));
        application.setQuitOnLastWindowClosed(false);

        auto* splash = new TSplashForm(nullptr);
        splash->show();
        splash->repaint();
        QApplication::processEvents();

        SetApplicationTitle(QStringLiteral("Rivo-R"));
        F1 = new TF1();
        QObject::connect(F1, &TF1::Closed, &application, &QCoreApplication::quit);
        F1->show();
        splash->raise(); // stays above the main window until it closes
        application.exec();
    } catch (const Exception& error) {
        ShowException(error);
    } catch (const std::exception& error) {
        ShowException(Exception(QString()));
        (void)error;
    } catch (...) {
        ShowException(Exception(QString()));
    }
    return 0;
}
