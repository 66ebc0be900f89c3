// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QSvgRenderer;

namespace viscofit::ui {

// Shows SVG documents one above the other, at one scale, as large as the widget allows and
// centred: documents of the same width keep their x coordinates aligned. Each is drawn afresh
// at every size, sharp at any scale factor.
class SvgStackView : public QWidget {
    Q_OBJECT
public:
    explicit SvgStackView(QWidget* parent = nullptr);
    ~SvgStackView() override;

    void SetDocuments(const std::vector<std::string>& documents);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::unique_ptr<QSvgRenderer>> renderers_;
};

} // namespace viscofit::ui
