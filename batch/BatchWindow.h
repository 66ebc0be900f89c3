// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "batch/DataSetReader.h"
#include "engine/CalculationCommand.h"

#include <span>
#include <string>
#include <vector>

namespace viscofit::batch {

// The main window as the calculation command sees it, holding a data set read from a file:
// the count field is the number of measurements, the cells, as many rows as the data set has,
// are the field texts as read (rows beyond the data set are empty) and the save-file name is
// the report's name, "" for standard output. The rows' weights are the data set's, none where
// each is 1. Messages are kept for the caller; the finish dialog and the file list have nothing
// to do.
class BatchWindow : public engine::CalculationWindow {
public:
    BatchWindow(const DataSet& data, std::string reportName);

    std::string EditText(int editNumber) const override;
    std::string CellText(engine::GridColumn column, std::size_t row) const override;
    std::span<const double> Weights() const override { return weights_; }
    void ShowMessage(std::string_view text) override { messages_.emplace_back(text); }
    void ShowFinishDialog() override {}
    void RefreshFileList() override {}

    const std::vector<std::string>& Messages() const { return messages_; }

private:
    const DataSet& data_;
    std::string reportName_;
    std::vector<double> weights_;
    std::vector<std::string> messages_;
};

} // namespace viscofit::batch
