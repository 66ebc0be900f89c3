// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MessageDialog.h"

#include "ui/DesignPalette.h"
#include "ui/DialogOwner.h"
#include "ui/FormLayout.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

namespace viscofit::ui {

namespace {

class ProgramMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // Qt centres a box on the window it belongs to; ours stand in the middle of the screen.
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (!event->spontaneous())
            CentreOnScreen(this);
    }
};

} // namespace

void ShowMessageBox(QMessageBox::Icon icon, const QString& text) {
    ProgramMessageBox box(icon, QApplication::applicationName(), text);
    box.setTextFormat(Qt::PlainText);
    box.setPalette(DesignPalette());
    // A button of our own: a standard one carries a picture in many desktop styles.
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    const QPointer<QWidget> opener = OpeningWindow();
    BelongTo(&box, opener);
    box.exec();
    if (opener && opener->isVisible())
        opener->activateWindow();
}

void ShowPlainMessage(std::string_view text) {
    ShowMessageBox(QMessageBox::NoIcon, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace viscofit::ui
