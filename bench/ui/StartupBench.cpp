// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the window program: creating the three windows and showing the main window
// until it is exposed, on the offscreen platform, in an empty current folder; against it, plain
// Qt windows with as many controls of the same kinds, made and shown the same way.

#include "tests/support/TempFolder.h"

#include "ui/Application.h"
#include "ui/CalcFinished.h"
#include "ui/ConfDataClear.h"
#include "ui/MainForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

using namespace viscofit::ui;

namespace {

// Times how long the three windows take to create and the first one to be exposed, then does the
// same with plain Qt widgets. The second benchmark builds the real windows once, outside its loop,
// turns each control found in them into a factory for the nearest plain Qt class, and in the loop
// calls those factories. Both loops keep destruction out of the measured time, so the two figures
// differ by what the program's own windows cost beyond plain controls.
void BM_CreateWindowsAndShowMain(benchmark::State& state) {
    TempFolder folder;
    for (auto _ : state) {
        auto form1 = std::make_unique<TForm1>();
        auto form2 = std::make_unique<TForm2>();
        auto form3 = std::make_unique<TForm3>();
        form1->show();
        if (!QTest::qWaitForWindowExposed(form1.get()))
            state.SkipWithError("main window not exposed");
        // Left to the end of the scope, the windows would be destroyed with the timer running and
        // their teardown would count as start-up.
        state.PauseTiming();
        form3.reset();
        form2.reset();
        form1.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateWindowsAndShowMain)->Unit(benchmark::kMillisecond);

// The plain Qt classes a window's controls are made of, nearest first.
using MakeControl = std::function<QWidget*(QWidget* parent)>;
// The order of the entries does not matter: PlainKindOf takes the nearest class from the
// inheritance chain, not from this table.
const std::pair<std::string_view, MakeControl> plainControls[] = {
    {"QLineEdit", [](QWidget* parent) { return new QLineEdit(QStringLiteral("0.612"), parent); }},
    {"QPushButton", [](QWidget* parent) { return new QPushButton(QStringLiteral("OK"), parent); }},
    {"QLabel", [](QWidget* parent) { return new QLabel(QStringLiteral("Viscosity"), parent); }},
    {"QComboBox", [](QWidget* parent) { return new QComboBox(parent); }},
    {"QListView", [](QWidget* parent) { return new QListView(parent); }},
    {"QGroupBox", [](QWidget* parent) { return new QGroupBox(QStringLiteral("Folder"), parent); }},
    {"QScrollArea", [](QWidget* parent) { return new QScrollArea(parent); }},
};

// Climbs from the control's own class to its base classes until one is in the table. A QCheckBox
// passes QAbstractButton, QWidget and QObject without a match and so becomes a plain QWidget. The
// reference returned is to static storage.
const MakeControl& PlainKindOf(const QWidget* control) {
    static const MakeControl plainWidget = [](QWidget* parent) { return new QWidget(parent); };
    for (const QMetaObject* kind = control->metaObject(); kind != nullptr; kind = kind->superClass()) {
        for (const auto& [name, make] : plainControls) {
            if (name == kind->className())
                return make;
        }
    }
    return plainWidget;
}

// The kinds of every control of a window.
std::vector<MakeControl> ControlsOf(const QWidget& window) {
    std::vector<MakeControl> controls;
    // findChildren searches recursively, so controls nested in group boxes count too; the window
    // itself does not.
    for (const QWidget* control : window.findChildren<QWidget*>())
        controls.push_back(PlainKindOf(control));
    return controls;
}

std::unique_ptr<QWidget> PlainWindow(const std::vector<MakeControl>& controls) {
    auto window = std::make_unique<QWidget>();
    window->resize(800, 600);
    int next = 0;
    for (const MakeControl& make : controls) {
        QWidget* control = make(window.get());
        // Seven columns 100 pixels apart, rows 14 apart: the ninth control (next = 8) lands in
        // column 1, row 1, at x = 108, y = 22.
        control->setGeometry(8 + 100 * (next % 7), 8 + 14 * (next / 7), 90, 12);
        ++next;
    }
    return window;
}

void BM_PlainWindowsWithTheSameControls(benchmark::State& state) {
    TempFolder folder;
    std::vector<MakeControl> controls1, controls2, controls3;
    {
        // The real windows live only in this block. The lists hold factories, not pointers to
        // controls, so they stay valid afterwards.
        const TForm1 form1;
        const TForm2 form2;
        const TForm3 form3;
        controls1 = ControlsOf(form1);
        controls2 = ControlsOf(form2);
        controls3 = ControlsOf(form3);
    }
    for (auto _ : state) {
        auto window1 = PlainWindow(controls1);
        auto window2 = PlainWindow(controls2);
        auto window3 = PlainWindow(controls3);
        window1->show();
        if (!QTest::qWaitForWindowExposed(window1.get()))
            state.SkipWithError("window not exposed");
        state.PauseTiming();
        window3.reset();
        window2.reset();
        window1.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlainWindowsWithTheSameControls)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks the platform when constructed. The last
    // argument 0 keeps a platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ViscofitApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
