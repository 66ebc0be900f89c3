// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers every modal window that opens, as a user would: at random by one of its buttons,
// Enter, Space, Esc, Tab or the close box, again and again until it has closed. Records what
// it saw, so that the soak can check every text that reached the user.

#include "tests/ui/DialogWatcher.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

class QWidget;

class DialogAnswerer : public QObject {
public:
    using Log = std::function<void(const std::string&)>;

    DialogAnswerer(std::mt19937_64& random, Log log);
    ~DialogAnswerer() override;

    std::vector<SeenDialog> TakeSeen();
    std::size_t SeenSoFar() const { return seen_.size(); }
    // Each answer given, by the kind of window and the way it was given.
    const std::map<std::string, int>& AnswerCounts() const { return answerCounts_; }
    // Showings that took so many answers that the close box was used in the end.
    int Stuck() const { return stuck_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Answer(const QPointer<QWidget>& window, int showing, int attempt);

    std::mt19937_64& random_;
    Log log_;
    std::vector<SeenDialog> seen_;
    // The showing a window is in: a later answer meant for an earlier showing is dropped.
    std::map<const QWidget*, int> showingOf_;
    int showings_ = 0;
    std::map<std::string, int> answerCounts_;
    int stuck_ = 0;
};
