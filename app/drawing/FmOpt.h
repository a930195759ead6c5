#pragma once
// The drawing settings dialog: the fifteen numeric drawing settings of the configuration file
// (section "DISPLAY" of ConfigPath), read when it shows and written by "적 용", and the display
// switches of the three drawing windows, which its opener sets before and reads after the modal
// loop. A borderless modal dialog; its opener frees it after reading it.

#include <QDialog>
#include <QString>

#include "ui_FmOpt.h"

class TFOpt : public QDialog, public Ui::FOpt {
    Q_OBJECT
public:
    explicit TFOpt(QWidget* owner = nullptr);

    QString ConfigPath; // set by the opener before showing

    void FormShow();
    void btnPrjNewClick(QObject* Sender);  // "적 용": write the fifteen keys, close with OK
    void btnPrjOpenClick(QObject* Sender); // "취 소": close with Cancel, nothing written
    void AdvPanel1MouseDown(Qt::MouseButton Button, int X, int Y);

    // The fifteen keys in the order they are read and written, with the readers' defaults.
    struct TSettingKey {
        const char* Key;
        const char* Default;
    };
    static const TSettingKey SettingKeys[15];

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The edit of SettingKeys[i] (a line edit or a spin edit) as text, and back.
    QString KeyText(int i) const;
    void SetKeyText(int i, const QString& text);
    QWidget* KeyEdit(int i) const;
};
