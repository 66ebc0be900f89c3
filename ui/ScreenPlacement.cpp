// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ScreenPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace viscofit::ui {

namespace {

// Centres a window in its screen's available area and shrinks it to fit there with its frame.
// PlaceWithinScreen does this at once with the frame size known so far, then leaves a
// PlaceWhenFramed filter on the window, which repeats it once when the visible window moves or
// resizes with a frame.
QSize FrameExtent(const QWidget* window) {
    return window->frameGeometry().size() - window->geometry().size();
}

void Place(QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = FrameExtent(window);
    // The minimum size is applied last and wins: 600 available less a frame of 30 leaves 570, but
    // a minimum height of 580 stays 580.
    window->resize(window->size().boundedTo(area.size() - frame).expandedTo(window->minimumSize()));
    const QSize outer = window->size() + frame;
    window->move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                 area.y() + std::max(0, (area.height() - outer.height()) / 2));
}

// Places the window again when it first has a frame, then leaves it where the user puts it.
class PlaceWhenFramed : public QObject {
public:
    explicit PlaceWhenFramed(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        if (watched == window_ && moved && window_->isVisible() && !FrameExtent(window_).isNull()) {
            // Removed first, because Place moves and resizes the window and would lead back in
            // here.
            window_->removeEventFilter(this);
            Place(window_);
            // Not deleted directly, as its own method is still running.
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

void PlaceWithinScreen(QWidget* window) {
    Place(window);
    new PlaceWhenFramed(window);
}

} // namespace viscofit::ui
