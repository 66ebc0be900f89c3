// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/BatchWindow.h"

#include "engine/FitState.h"

#include <utility>

BatchWindow::BatchWindow(const DataSet& data, std::string reportName)
    : data_(data), reportName_(std::move(reportName)) {}

std::string BatchWindow::EditText(int editNumber) const {
    if (editNumber == 121)
        return std::to_string(data_.count);
    if (editNumber == 122)
        return reportName_;
    const std::size_t index = static_cast<std::size_t>(editNumber - 1);
    const std::size_t row = index % MaxRows;
    if (row >= data_.rows.size())
        return "";
    const DataRow& texts = data_.rows[row];
    switch (index / MaxRows) {
    case 0:
        return texts.viscosity;
    case 1:
        return texts.shearRate;
    default:
        return texts.temperature;
    }
}
