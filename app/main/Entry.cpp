#include "Entry.h"

#include <QApplication>

#include "Fm1.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "splash.h"

int RunApplication(QApplication& application, const std::function<TF1*()>& createMainForm,
                   bool runMessageLoop) {
    try {
        auto* splash = new TSplashForm(nullptr);
        splash->show();
        splash->repaint();
        QApplication::processEvents();

        SetApplicationTitle(QStringLiteral("Rivo-R"));
        F1 = createMainForm();
        QObject::connect(F1, &TF1::Closed, &application, &QCoreApplication::quit);
        F1->show();
        splash->raise(); // stays above the main window until it closes
        if (runMessageLoop) application.exec();
    } catch (const Exception& error) {
        ShowException(error);
    } catch (...) {
        // Any other exception is shown as one of the class library's, with an empty message.
        ShowException(Exception(QString()));
    }
    return 0;
}
