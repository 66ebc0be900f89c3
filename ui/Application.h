// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object: it owns the three windows, runs the event loop and shows every
// error that escapes an event handler (notify, RunEventHandler), so that the program goes on
// running after it.

#include <QApplication>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace viscofit::ui {

// The program's name on the desktop: its menu entry's file name and its icon's name.
inline constexpr const char* DesktopId = "io.github.viscofit.Viscofit";

class ViscofitApplication : public QApplication {
    Q_OBJECT
public:
    ViscofitApplication(int& argc, char** argv);
    ~ViscofitApplication() override;

    // Creates a window that lives as long as the application; the first one created is the
    // main window.
    template <typename Form> void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();
        forms_.push_back(std::move(form));
    }

    // Shows the main window and dispatches events until the program ends.
    int Run();

    bool notify(QObject* receiver, QEvent* event) override;

    // The default error display: a stop icon, the error's message and one OK.
    static void ShowException(const std::exception& error);

private:
    std::vector<std::unique_ptr<QWidget>> forms_;
};

// Runs one of our event handlers; an error it raises is shown in the default error display
// right here. Qt's own frames between a handler and notify() are not built to be unwound: an
// error passing through them would skip their clean-up and leave the toolkit half done.
// Outside any event loop the error goes on to the caller, as in notify().
void RunEventHandler(const std::function<void()>& handler);

// The program file's name without folder, cut at its first '.', every character after the
// first in lower case.
QString ApplicationTitle(const QString& programPath);

// An error's message as the error display shows it: with a '.' added when its last byte
// sorts after '.'.
std::string ErrorDisplayText(std::string_view message);

} // namespace viscofit::ui
