#pragma once
// Small form parts of the main window that Qt lacks in the shape the program uses: dock sites
// with a corner panel, splitters that ask before they move, the five-panel status bar with its
// clock, and a radio group with an item index.

#include <QFrame>
#include <QGroupBox>
#include <QSplitter>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class QProgressBar;
class QTimer;
class QButtonGroup;

// A panel that hosts one docked window, filling it, with an optional small corner panel kept at
// its top right in front of the docked window.
class TDockPanel : public QFrame {
    Q_OBJECT
public:
    explicit TDockPanel(QWidget* parent = nullptr);

    // Asked when a docked window would leave this panel for newTarget; allow starts true.
    std::function<void(TDockPanel* sender, QWidget* client, TDockPanel* newTarget, bool& allow)> OnUnDock;

    void SetCornerPanel(QWidget* corner);

    // Moves client into target. A window docked elsewhere leaves its panel only when that
    // panel's OnUnDock allows it; false (nothing moved) otherwise. The client is shown and the
    // target's layout is run, so the client has its new size when this returns.
    static bool Dock(QWidget* client, TDockPanel* target);
    // The panel a window is docked in, or null.
    static TDockPanel* SiteOf(const QWidget* client);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceCorner();

    QWidget* FClient = nullptr;
    QWidget* FCorner = nullptr;
};

class TAdvSplitter;

// A splitter whose drags are checked before they move it: no pane may become smaller than
// MinPaneSize, and OnCanResize may refuse the new size of the watched pane (ResizedPane).
class TAdvSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit TAdvSplitter(QWidget* parent = nullptr);

    int MinPaneSize = 50;
    int ResizedPane = 1;
    std::function<void(TAdvSplitter* sender, int& newSize, bool& accept)> OnCanResize;

    // Moves handle index (1 = between panes 0 and 1) to pos (splitter coordinates, as
    // QSplitter::moveSplitter takes it) if the check allows; true when it moved.
    bool TryMoveSplitter(int pos, int index);

protected:
    QSplitterHandle* createHandle() override;
};

// The status bar: panel 0 text (500 px), panel 1 text (1 px), panel 2 a text panel that acts as a
// button (171 px), panel 3 a progress bar taking the rest, panel 4 a clock "hh:mm:ss  " (100 px,
// right-aligned) that the bar runs itself.
class TOfficeStatusBar : public QFrame {
    Q_OBJECT
public:
    explicit TOfficeStatusBar(QWidget* parent = nullptr);

    static constexpr int PanelCount = 5;
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString& text);
    QProgressBar* Progress() const { return FProgress; }
    // Simulates the user's click on a panel (tests, and the panels' own mouse handling).
    void ClickPanel(int index);
    std::function<void(int index)> OnPanelClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Tick();
    std::vector<QLabel*> FLabels; // panels 0, 1, 2 and 4; panel 3 has none
    QProgressBar* FProgress;
    QTimer* FClock;
};

// A group of radio buttons chosen by item index (-1 none), like the class library's radio group.
// Setting ItemIndex from code fires nothing.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
public:
    explicit TRadioGroup(QWidget* parent = nullptr);
    QStringList Items() const { return FItems; }
    void SetItems(const QStringList& items);
    int ItemIndex() const;
    void SetItemIndex(int index);

private:
    QStringList FItems;
    int FItemIndex = -1;
    QButtonGroup* FButtons;
};
