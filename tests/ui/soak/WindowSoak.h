// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drives the real windows with a seeded random sequence of key presses and mouse clicks, as a
// user at the keyboard and the mouse would, and answers every dialog on the way. After each
// step it checks that the main window is still open, that no text changed but the one typed
// into (or the grid emptied by a confirmed clear), that every press of OK left all the texts
// as they were and was answered by a dialog, that every dialog is one the program knows and
// that a report the finish dialog announced is listed in the folder shown; at the end of
// each run of the program, that no widget outlived its windows.
// Whatever would close the main window is left out; a confirmed clear is followed, some steps
// later, by a new start of the program, so that the calculation stays within reach.

#include "tests/ui/soak/DialogAnswerer.h"
#include "tests/ui/soak/SoakInput.h"

#include <QStringList>

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

class QPoint;
class QWidget;
class QWindow;
class SoakFolders;
namespace viscofit::ui {
class ListBox;
}

class WindowSoak {
public:
    WindowSoak(std::uint64_t seed, SoakFolders& folders);
    ~WindowSoak();
    WindowSoak(const WindowSoak&) = delete;
    WindowSoak& operator=(const WindowSoak&) = delete;

    // Runs from inside an event loop, so that errors escaping a handler reach the error display.
    void Run(int steps);
    // Clicks the cell, replaces its text by typing and returns what the cell then holds.
    QString TypeIntoCell(int number, const std::string& text);
    // Deletes the windows as the end of the program does; nothing the run made may outlive them.
    void End();

    const std::vector<std::string>& Faults() const { return faults_; }
    std::string Summary() const;

private:
    void Start();
    void Restart();
    QWidget* Step();
    void QueueEntry();
    SoakKey TakeKey();
    void PressKey(const SoakKey& key);
    void Click(ClickTarget target);
    void ClickAt(QWidget* control, const QPoint& point, bool twice);
    void ClickListLine(viscofit::ui::ListBox* list, bool twice);
    void ClickPopupLine();
    QWindow* KeyWindow();
    QWidget* KeyReceiver() const;
    bool LeftOut(const SoakKey& key) const;
    void CheckStep(const QStringList& before, QWidget* typedInto);
    void CheckTexts(const QStringList& before, QWidget* typedInto, bool cleared);
    void CheckReportListed(const QString& fileNameText);
    void CheckOk();

    QStringList Texts() const;
    int Uniform(int low, int high);
    void Trace(const std::string& line);
    void Fault(const std::string& what);

    std::uint64_t seed_;
    std::mt19937_64 random_;
    SoakFolders& folders_;
    DialogAnswerer answerer_;
    bool printTrace_ = false;

    int step_ = 0;
    std::deque<SoakKey> typing_;
    QStringList stepStart_;
    int restartIn_ = -1;
    bool aborted_ = false;

    std::deque<std::string> recent_;
    std::uint64_t traceHash_ = 1469598103934665603u;
    std::vector<std::string> faults_;
    std::map<std::string, int> counts_;
    std::map<std::string, int> dialogs_;
};
