#pragma once
// The about window: the program's artwork, its build text and a close button. Opened modally by
// the application menu; frees itself when closed.

#include <QDialog>

#include "ui_FmAbout.h"

class TFAbout : public QDialog, public Ui::FAbout {
    Q_OBJECT
public:
    explicit TFAbout(QWidget* owner = nullptr);
    void FormCreate();
    void AdvGlowButton2Click(QObject* Sender);
};
