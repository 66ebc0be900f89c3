// SPDX-License-Identifier: GPL-3.0-or-later
// Writes viscofit-batch's manual page from its template, with the options and exit statuses of
// the program's own table: make-batch-page TEMPLATE VERSION PAGE.

#include "batch/BatchManual.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

using namespace viscofit::batch;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make-batch-page TEMPLATE VERSION PAGE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string pageTemplate{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in) {
        std::cerr << "make-batch-page: cannot read " << argv[1] << '\n';
        return 1;
    }
    const ProgramValue version{"PROJECT_VERSION", argv[2]};
    std::string page;
    try {
        page = BatchManualPage(pageTemplate, {&version, 1});
    } catch (const std::invalid_argument& error) {
        std::cerr << "make-batch-page: " << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary);
    out << page;
    out.close();
    if (!out) {
        std::cerr << "make-batch-page: cannot write " << argv[3] << '\n';
        return 1;
    }
    return 0;
}
