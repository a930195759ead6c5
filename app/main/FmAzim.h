#pragma once
// The azimuth of two points: start and end northing and easting in, the azimuth from the start
// to the end point (clockwise from north) out in degrees and in packed D.MMSS. A borderless,
// non-modal dialog on top of other windows; each opening is a new one, freed when closed.

#include <QDialog>

#include "ui_FmAzim.h"

class TFAzim : public QDialog, public Ui::FAzim {
    Q_OBJECT
public:
    explicit TFAzim(QWidget* owner = nullptr);

    void AdvGlowButton1Click(QObject* Sender); // "계 산"
    void AdvGlowButton2Click(QObject* Sender); // "닫 기"
    void AdvPanel1MouseDown(Qt::MouseButton Button, int X, int Y);
};
