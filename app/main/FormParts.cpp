/*
 * Custom widgets for the main window. TDockPanel hosts one docked window at a time and keeps a
 * corner widget pinned to its top right. TAdvSplitter installs handles that move panes only
 * through TryMoveSplitter, so a minimum pane size and an OnCanResize hook apply. TOfficeStatusBar
 * lays out five panels, one of them a progress bar and one a clock, and reports left clicks on
 * them by index. TRadioGroup is a group box of radio buttons addressed by index.
 */
#include "FormParts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QSplitterHandle>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------------------------
TDockPanel::TDockPanel(QWidget* parent) : QFrame(parent) {}

void TDockPanel::SetCornerPanel(QWidget* corner) {
    FCorner = corner;
    // Placement runs now and again on every resize, so the corner follows the right edge.
    PlaceCorner();
}

void TDockPanel::PlaceCorner() {
    if (!FCorner) return;
    // For example, a 400-wide panel with a 60-wide corner puts it at x = 340; raise keeps it above
    // a client docked later.
    FCorner->move(width() - FCorner->width(), 0);
    FCorner->raise();
}

void TDockPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    PlaceCorner();
}

TDockPanel* TDockPanel::SiteOf(const QWidget* client) {
    if (!client) return nullptr;
    auto* site = qobject_cast<TDockPanel*>(client->parentWidget());
    // A plain child of a dock panel that is not its recorded FClient gives null.
    return site && site->FClient == client ? site : nullptr;
}

// Returns true without change when the client is already in target, false on null arguments or a
// veto from the source's OnUnDock.
bool TDockPanel::Dock(QWidget* client, TDockPanel* target) {
    if (!client || !target) return false;
    TDockPanel* source = SiteOf(client);
    if (source == target) return true;
    if (source) {
        bool allow = true;
        // allow starts true; the handler can clear it to keep the window where it is, and is told
        // the destination.
        if (source->OnUnDock) source->OnUnDock(source, client, target, allow);
        if (!allow) return false;
        if (source->layout()) source->layout()->removeWidget(client);
        source->FClient = nullptr;
    }
    if (target->FClient && target->FClient != client) {
        // One window per site: a window still docked here leaves first.
        if (target->layout()) target->layout()->removeWidget(target->FClient);
        // Reparenting to null makes the evicted window a hidden top-level window until something
        // shows it again.
        target->FClient->setParent(nullptr);
    }
    if (!target->layout()) {
        auto* layout = new QVBoxLayout(target);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    // Flags are reset to a plain widget first so a former top-level window embeds as a child
    // instead of keeping its own frame.
    client->setWindowFlags(Qt::Widget);
    client->setParent(target);
    target->layout()->addWidget(client);
    target->FClient = client;
    // A reparented widget stays hidden until shown, and its new size is set only by a layout
    // pass: do both now so the caller can restore the view against the new width.
    client->show();
    // A page shown just now may still have its layouts pending (splitter sizes included):
    // settle them all before this panel's own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // activate applies the layout at once, so the client already has the panel's width when Dock
    // returns.
    target->layout()->activate();
    target->PlaceCorner();
    return true;
}

// ---------------------------------------------------------------------------------------------
namespace {

// Replaces the stock handle dragging, without calling the base handlers, so every move is checked
// by TryMoveSplitter.
class TAdvSplitterHandle : public QSplitterHandle {
public:
    TAdvSplitterHandle(Qt::Orientation orientation, TAdvSplitter* parent)
        : QSplitterHandle(orientation, parent), FSplitter(parent) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        FPressed = true;
        // The grab point inside the handle along the split axis is subtracted on each move so the
        // handle keeps that point under the cursor instead of jumping its edge to it.
        FOffset = Pick(event->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!FPressed) return;
        // The global cursor position is mapped into splitter coordinates, the frame moveSplitter
        // uses for pos.
        const QPoint inSplitter = FSplitter->mapFromGlobal(event->globalPosition().toPoint());
        FSplitter->TryMoveSplitter(Pick(inSplitter) - FOffset, FSplitter->indexOf(this));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) FPressed = false;
    }

private:
    int Pick(const QPoint& p) const { return orientation() == Qt::Horizontal ? p.x() : p.y(); }
    TAdvSplitter* FSplitter;
    bool FPressed = false;
    int FOffset = 0;
};

} // namespace

TAdvSplitter::TAdvSplitter(QWidget* parent) : QSplitter(parent) {
    setChildrenCollapsible(false);
}

QSplitterHandle* TAdvSplitter::createHandle() {
    return new TAdvSplitterHandle(orientation(), this);
}

bool TAdvSplitter::TryMoveSplitter(int pos, int index) {
    // Handle 0 has no pane before it, so only indices 1 to count()-1 can move.
    if (index < 1 || index >= count()) return false;
    const bool horizontal = orientation() == Qt::Horizontal;
    const QRect before = widget(index - 1)->geometry();
    const QRect after = widget(index)->geometry();
    const int beforeStart = horizontal ? before.left() : before.top();
    const int afterEnd = horizontal ? after.right() + 1 : after.bottom() + 1;
    // Example: the pane before starts at 0, the pane after ends at 600, the handle is 5 wide and
    // pos is 200, so newBefore = 200 and newAfter = 600 - 205 = 395; both must reach MinPaneSize.
    const int newBefore = pos - beforeStart;
    const int newAfter = afterEnd - (pos + handleWidth());
    if (newBefore < MinPaneSize || newAfter < MinPaneSize) return false;
    int newSize = ResizedPane == index - 1 ? newBefore : newAfter;
    bool accept = true;
    // OnCanResize is asked only when ResizedPane is one of the two panes beside this handle;
    // otherwise the move is accepted unasked.
    if (OnCanResize && (ResizedPane == index - 1 || ResizedPane == index)) OnCanResize(this, newSize, accept);
    if (!accept) return false;
    moveSplitter(pos, index);
    return true;
}

// ---------------------------------------------------------------------------------------------
TOfficeStatusBar::TOfficeStatusBar(QWidget* parent)
    : QFrame(parent), FProgress(new QProgressBar(this)), FClock(new QTimer(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // Widths by panel index; the -1 for slot 3 is never read because that slot is the stretching
    // progress bar.
    const int widths[] = {500, 1, 171, -1, 100};
    for (int i = 0; i < PanelCount; ++i) {
        if (i == 3) {
            // A click on the progress panel reaches OnPanelClick too (it cancels long work).
            FProgress->installEventFilter(this);
            FProgress->setTextVisible(false);
            FProgress->setMaximumHeight(14);
            layout->addWidget(FProgress, 1);
            // The null entry keeps FLabels indices equal to panel indices, so text calls on index
            // 3 do nothing.
            FLabels.push_back(nullptr);
            continue;
        }
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFixedWidth(widths[i]);
        panel->setContentsMargins(4, 0, 4, 0);
        if (i == 4) panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The bar watches its own panels; eventFilter turns a left-button release into that
        // panel's index.
        panel->installEventFilter(this);
        layout->addWidget(panel);
        FLabels.push_back(panel);
    }
    FLabels[2]->setCursor(Qt::PointingHandCursor);
    FLabels[2]->setAlignment(Qt::AlignCenter);
    connect(FClock, &QTimer::timeout, this, &TOfficeStatusBar::Tick);
    FClock->start(1000);
    // An immediate tick fills the clock instead of leaving it blank for the first second.
    Tick();
}

QString TOfficeStatusBar::PanelText(int index) const {
    // Out-of-range indices and the progress slot give an empty string.
    if (index < 0 || index >= PanelCount || !FLabels[index]) return QString();
    return FLabels[index]->text();
}

void TOfficeStatusBar::SetPanelText(int index, const QString& text) {
    if (index < 0 || index >= PanelCount || !FLabels[index]) return;
    FLabels[index]->setText(text);
}

void TOfficeStatusBar::ClickPanel(int index) {
    if (OnPanelClick) OnPanelClick(index);
}

bool TOfficeStatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < PanelCount; ++i)
            if (FLabels[i] == watched) ClickPanel(i);
        if (watched == FProgress) ClickPanel(3);
    }
    // The release is not consumed: after reporting, it goes on to the base filter so the panel
    // still receives it.
    return QFrame::eventFilter(watched, event);
}

void TOfficeStatusBar::Tick() {
    // Panel 4 is the right-aligned clock, refreshed each second by FClock.
    FLabels[4]->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss  ")));
}

// ---------------------------------------------------------------------------------------------
TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), FButtons(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);
}

void TRadioGroup::SetItems(const QStringList& items) {
    // Old buttons are removed and deleted first so the new ids 0 to n-1 match positions in the new
    // list.
    for (QAbstractButton* b : FButtons->buttons()) {
        FButtons->removeButton(b);
        delete b;
    }
    FItems = items;
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], this);
        FButtons->addButton(radio, i);
        layout()->addWidget(radio);
    }
    // Reapplies the stored index, so a choice set before the items existed takes effect now.
    SetItemIndex(FItemIndex);
}

int TRadioGroup::ItemIndex() const {
    const int checked = FButtons->checkedId();
    // With no buttons the stored index is returned; with buttons but none checked, -1. E.g.
    // SetItemIndex(2) before SetItems reads back 2, but after SetItems with two items no button 2
    // exists, so -1.
    return checked >= 0 ? checked : (FButtons->buttons().isEmpty() ? FItemIndex : -1);
}

void TRadioGroup::SetItemIndex(int index) {
    FItemIndex = index;
    if (QAbstractButton* b = FButtons->button(index)) {
        // Blocking the group hides this programmatic change from the group's signals; the button's
        // own toggled signal still fires.
        const QSignalBlocker block(FButtons);
        b->setChecked(true);
    }
}
