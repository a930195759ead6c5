#include "StatusNote.h"

#include <QApplication>
#include <QEvent>

#include "FormParts.h"

TStatusNote::TStatusNote(TOfficeStatusBar& bar) : QObject(&bar), FBar(bar) {}

TStatusNote::~TStatusNote() {
    if (FStanding) qApp->removeEventFilter(this);
}

void TStatusNote::Show(const QString& text) {
    if (!FStanding) {
        FBefore = FBar.PanelText(0);
        // Watched only while a note stands: every event of the program passes the filter.
        qApp->installEventFilter(this);
        FStanding = true;
    }
    FNote = text;
    FBar.SetPanelText(0, text);
}

void TStatusNote::PutBack() {
    qApp->removeEventFilter(this);
    FStanding = false;
    // A mouse position written over the note since is newer than the text it replaced.
    if (FBar.PanelText(0) == FNote) FBar.SetPanelText(0, FBefore);
}

bool TStatusNote::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
        PutBack();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
