// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace viscofit::ui {

void ShowPlainMessage(std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    box.setTextFormat(Qt::PlainText);
    AddOkButton(box);
    ExecMessageBox(box);
}

void AddOkButton(QMessageBox& box) {
    // A button of our own: a standard one carries a picture in many desktop styles.
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
}

void ExecMessageBox(QMessageBox& box) {
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    box.exec();
    if (previouslyActive && previouslyActive->isVisible())
        previouslyActive->activateWindow();
}

} // namespace viscofit::ui
