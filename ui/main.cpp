// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ProcessEnvironment.h"
#include "report/DecimalSeparator.h"
#include "ui/Application.h"
#include "ui/CalcFinished.h"
#include "ui/ConfDataClear.h"
#include "ui/MainForm.h"
#include "ui/RequestedInformation.h"

#include <iostream>

using namespace viscofit::base;
using namespace viscofit::report;
using namespace viscofit::ui;

int main(int argc, char** argv) {
    if (const auto information = RequestedInformation(std::vector<std::string_view>(argv + 1, argv + argc))) {
        std::cout << *information << std::flush;
        return std::cout ? 0 : 1;
    }
    // A file-size limit then fails the report's write with the I/O error, which leaves the old
    // report, instead of ending the program.
    FailWritesPastFileSizeLimit();
    ViscofitApplication application(argc, argv);
    DecimalSeparator = DecimalSeparatorFromLocale();
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(Form3);
    return application.Run();
}
