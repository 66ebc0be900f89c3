// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Application.h"

#include "ui/DesignPalette.h"
#include "ui/MessageDialog.h"

#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QThread>
#include <QToolTip>
#include <QWidget>

#include <stdexcept>

// The resource initialiser is declared at file scope: it must not land in a namespace.
static void LoadBuiltInIcon() {
    Q_INIT_RESOURCE(icon);
}

namespace viscofit::ui {

ViscofitApplication::ViscofitApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The title is the application name: a display name would be appended to every window caption.
    setApplicationName(ApplicationTitle(applicationFilePath()));
    // The desktop finds the menu entry by this name and shows its icon in the task bar; the
    // windows and message boxes take the icon of the theme, or the one built in.
    LoadBuiltInIcon();
    setDesktopFileName(QString::fromLatin1(DesktopId));
    setWindowIcon(QIcon::fromTheme(QString::fromLatin1(DesktopId), QIcon(QStringLiteral(":/viscofit.png"))));
    // The windows name the font they were designed with; this is its nearest match here.
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    // Tooltips are windows of their own, outside the windows' palette.
    QToolTip::setPalette(DesignPalette());
}

ViscofitApplication::~ViscofitApplication() {
    // The dialogs go before the main window, as they were created after it.
    while (!forms_.empty())
        forms_.pop_back();
}

int ViscofitApplication::Run() {
    if (!forms_.empty())
        forms_.front()->show();
    return exec();
}

bool ViscofitApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = true;
    RunEventHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void ViscofitApplication::ShowException(const std::exception& error) {
    ShowMessageBox(QMessageBox::Critical, QString::fromStdString(ErrorDisplayText(error.what())));
}

void RunEventHandler(const std::function<void()>& handler) {
    // Only what an event loop dispatches is an event handler's; an event sent before any
    // loop runs lets the error go back to the code that sent it.
    if (QThread::currentThread()->loopLevel() == 0) {
        handler();
        return;
    }
    try {
        handler();
    } catch (const std::exception& error) {
        ViscofitApplication::ShowException(error);
    } catch (...) {
        ViscofitApplication::ShowException(std::runtime_error("Unknown error"));
    }
}

QString ApplicationTitle(const QString& programPath) {
    const QString name = QFileInfo(programPath).fileName();
    const QString stem = name.left(name.indexOf(QLatin1Char('.')));
    if (stem.isEmpty())
        return stem;
    return stem.left(1) + stem.mid(1).toLower();
}

std::string ErrorDisplayText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

} // namespace viscofit::ui
