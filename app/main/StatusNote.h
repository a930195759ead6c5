#pragma once
// A word in the status bar's panel 0 about what a command did ("저장했습니다", "취소했습니다"):
// it stands until the user's next key or mouse press, so that it never speaks of a later command.

#include <QObject>
#include <QString>

class TOfficeStatusBar;

class TStatusNote : public QObject {
public:
    explicit TStatusNote(TOfficeStatusBar& bar);
    ~TStatusNote() override;
    TStatusNote(const TStatusNote&) = delete;
    TStatusNote& operator=(const TStatusNote&) = delete;

    // Panel 0 shows text; the next press puts back what it showed before.
    void Show(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PutBack();

    TOfficeStatusBar& FBar;
    QString FBefore;
    QString FNote;
    bool FStanding = false;
};
