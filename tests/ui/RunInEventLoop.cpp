// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/RunInEventLoop.h"

#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>

// Queues the step in a local event loop, which a scope guard ends even when the step throws.
void RunInEventLoop(const std::function<void()>& step) {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        const auto quit = qScopeGuard([&] { loop.quit(); });
        step();
    });
    loop.exec();
}
