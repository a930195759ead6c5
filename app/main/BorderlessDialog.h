#pragma once
// What the program's borderless dialogs share: the window set-up (no frame, freed when closed,
// centred on the owner) and the caption strip, the top 30 pixels of the dialog's panel, by which
// the user drags the dialog as a framed window's caption.

#include <QPushButton>
#include <Qt>
#include <functional>
#include <initializer_list>
#include <utility>

#include "platform/vcl/Dialogs.h"

class QDialog;
class QLabel;
class QWidget;

// Height of the caption strip in pixels.
constexpr int CaptionStripHeight = 30;

// A frameless dialog of fixed size w x h, optionally on top of other windows, that frees itself
// when closed, centred on owner (on the screen when there is none).
void SetUpBorderlessDialog(QDialog* dialog, QWidget* owner, int w, int h, bool stayOnTop);

// The caption strip's look: the panels' dark caption colour (3948613) with light text.
void StyleCaptionStrip(QLabel* caption);

// True for a press at panel point (x, y) inside the strip: 0 < x < the form's width and
// 0 < y < 30. A press at y 30 or below, or on the panel's very edge, is no caption drag.
bool InCaptionStrip(int x, int y, int formWidth);

// The caption drag: the window manager moves form with the mouse from here on.
void StartCaptionDrag(QWidget* form);

// Calls onPress(button, x, y) for every mouse press on panel, in panel coordinates (presses on
// labels inside it reach the panel too), as the class library's OnMouseDown reaches a handler.
void BindPanelMouseDown(QWidget* panel, std::function<void(Qt::MouseButton, int, int)> onPress);

// The set-up every designed borderless dialog (its caption label lblCaption, its panel AdvPanel1)
// shares: SetUpBorderlessDialog, the caption strip's look, each button's click to its handler
// through HandlerGuard, and the panel's presses to the form's AdvPanel1MouseDown.
template <class TForm>
void SetUpBorderlessForm(TForm* form, QWidget* owner, int w, int h, bool stayOnTop,
                         std::initializer_list<std::pair<QPushButton*, void (TForm::*)(QObject*)>> buttons) {
    SetUpBorderlessDialog(form, owner, w, h, stayOnTop);
    StyleCaptionStrip(form->lblCaption);
    for (const auto& [button, handler] : buttons)
        QObject::connect(button, &QPushButton::clicked, form,
                         [form, button, handler] { HandlerGuard([&] { (form->*handler)(button); }); });
    BindPanelMouseDown(form->AdvPanel1,
                       [form](Qt::MouseButton b, int x, int y) { form->AdvPanel1MouseDown(b, x, y); });
}
