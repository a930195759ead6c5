#pragma once
// The angle calculator, three pages: conversion of an angle between D.MMSS, degrees and radians;
// the azimuth of two points; the angle at the middle one of three points. Results in the general
// number format (up to 15 significant digits). A borderless, non-modal dialog; each opening is a
// new one, freed when closed.

#include <QDialog>

#include "ui_FmCalcAng.h"

class TfCalcAng : public QDialog, public Ui::fCalcAng {
    Q_OBJECT
public:
    explicit TfCalcAng(QWidget* owner = nullptr);

    void FormCreate();
    void AdvGlowButton4Click(QObject* Sender); // conversion "계 산"
    void AdvGlowButton3Click(QObject* Sender); // azimuth "계 산"
    void AdvGlowButton1Click(QObject* Sender); // three-point angle "계 산"
    void AdvGlowButton2Click(QObject* Sender); // "닫 기" of all three pages
    void AdvPanel1MouseDown(Qt::MouseButton Button, int X, int Y);
};
