// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/soak/WindowSoak.h"

#include "tests/ui/ListLines.h"
#include "tests/ui/TestForms.h"
#include "tests/ui/soak/KnownMessages.h"
#include "tests/ui/soak/SoakFolders.h"
#include "tests/ui/soak/SoakInput.h"

#include "base/TextCopy.h"
#include "ui/CalcFinished.h"
#include "ui/ConfDataClear.h"
#include "ui/Controls.h"
#include "ui/MainForm.h"
#include "ui/MainFormLayout.h"
#include "ui/folders/CurrentFolder.h"
#include "ui/folders/DirectoryListBox.h"
#include "ui/folders/DriveComboBox.h"
#include "ui/folders/FileListBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>

using namespace viscofit::base;
using namespace viscofit::engine;
using namespace viscofit::ui;

namespace {

// Acts on the main window with random keys and clicks and checks after each step that only
// permitted changes followed. Run notes the texts, lets Step act, processes the pending events and
// hands the noted texts to CheckStep, while CheckOk runs inside the click on OK itself. Start and
// End make and delete the windows, and Restart does both in mid-run without resetting the step
// count or the generator. Faults are collected as texts, with the latest trace lines, so that a
// run can go on after them.
std::string Name(const QWidget* widget) {
    if (widget == nullptr)
        return "(none)";
    return widget->objectName().isEmpty() ? widget->metaObject()->className()
                                          : widget->objectName().toStdString();
}

// A form is known by its title and name together. A message must carry the application name as its
// title, and its icon then decides which list of texts applies; an icon other than "none" or
// "stop" is unknown.
bool IsKnownDialog(const SeenDialog& dialog) {
    if (dialog.icon == "form")
        return dialog == SeenDialog{"Clear Input Data?", "Form2"} || dialog == SeenDialog{"Finish", "Form3"};
    if (dialog.title != QApplication::applicationName().toStdString())
        return false;
    return dialog.icon == "none" ? IsPlainMessageText(dialog.text)
                                 : dialog.icon == "stop" && IsErrorDisplayText(dialog.text);
}

// Item views are QAbstractScrollArea but not QScrollArea, so the list boxes are not mistaken for
// the scrolled surface.
QScrollArea* ClientScrollArea() {
    return Form1->findChild<QScrollArea*>();
}

} // namespace

WindowSoak::WindowSoak(std::uint64_t seed, SoakFolders& folders)
    : seed_(seed), random_(seed), folders_(folders),
      answerer_(random_, [this](const std::string& line) { Trace(line); }) {
    const char* trace = std::getenv("VISCOFIT_SOAK_TRACE");
    // Unset, empty or anything beginning with 0 keeps printing off; the trace is hashed and its
    // latest lines kept all the same.
    printTrace_ = trace != nullptr && *trace != '\0' && *trace != '0';
    Start();
}

// Covers a run whose caller did not get as far as End.
WindowSoak::~WindowSoak() {
    if (Form1 != nullptr)
        End();
}

void WindowSoak::Start() {
    folders_.EnterStart();
    CreateForms();
    // Qt calls slots in the order they were connected, so connecting after CreateForms puts the
    // check behind a handler attached there. With Form1 as context the connection goes when the
    // form is deleted, and each Start has to make it anew.
    QObject::connect(Form1->BitBtn1, &QPushButton::clicked, Form1, [this] { CheckOk(); });
    Form1->show();
    Form1->activateWindow();
    if (!QTest::qWaitForWindowActive(Form1))
        Fault("the main window did not become active at start");
}

void WindowSoak::End() {
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    DeleteForms();
    // Whatever the run made belongs to one of the windows; LeakSanitizer cannot see a lost widget.
    // Qt keeps a desktop widget of its own for the life of the application.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->windowType() != Qt::Desktop)
            Fault(std::string("a ") + widget->metaObject()->className() + " \"" +
                  widget->objectName().toStdString() + "\" outlived the windows");
    }
}

void WindowSoak::Restart() {
    Trace("  program started again");
    ++counts_["new starts of the program"];
    End();
    Start();
    // Characters still queued were meant for a cell of the old window. The -1 lets the next
    // confirmed clear set a new countdown.
    typing_.clear();
    restartIn_ = -1;
}

void WindowSoak::Run(int steps) {
    while (step_ < steps && !aborted_) {
        // A countdown of 20 set by a clear leaves 19 steps on the emptied grid; the twentieth
        // begins with the restart.
        if (restartIn_ > 0 && --restartIn_ == 0)
            Restart();
        ++step_;
        // Kept in a member because CheckOk compares with it while the step is still under way.
        stepStart_ = Texts();
        QWidget* typedInto = Step();
        // Effects that Qt has only posted must arrive before the check, or the next step would be
        // blamed for them.
        QCoreApplication::processEvents();
        CheckStep(stepStart_, typedInto);
    }
}

// One key press or one click; returns the edit box that the key may have typed into.
QWidget* WindowSoak::Step() {
    // Nothing else is drawn while an entry is queued, so its characters arrive one per step
    // without a click between them. Otherwise, of 100 draws, 6 start an entry, 24 click, 3 scroll,
    // 1 changes a folder and 66 press a single key.
    if (typing_.empty()) {
        const int choice = Uniform(0, 99);
        if (choice < 6) {
            // Goes on to the key press below, so the first character is typed in this same step.
            QueueEntry();
        } else if (choice < 30) {
            if (QApplication::activePopupWidget() != nullptr && Uniform(0, 1) == 0)
                ClickPopupLine();
            else
                Click(RandomTarget(random_));
            return nullptr;
        } else if (choice < 33) {
            QScrollBar* bar = ClientScrollArea()->verticalScrollBar();
            const int position = Uniform(0, bar->maximum());
            Trace(std::to_string(step_) + ": scroll bar to " + std::to_string(position));
            ++counts_["scroll bar moves"];
            Form1->SetVertScrollPosition(position);
            return nullptr;
        } else if (choice < 34) {
            folders_.ToggleRemovedFolder();
            Trace(std::to_string(step_) + ": a sub-folder removed or made again");
            ++counts_["folder changes behind the program's back"];
            return nullptr;
        }
    }
    SoakKey key = TakeKey();
    // Draws again until the key is harmless to the main window, so a step that gets this far does
    // press a key.
    while (LeftOut(key)) {
        ++counts_["keys left out"];
        typing_.clear();
        key = TakeKey();
    }
    QWidget* typedInto = nullptr;
    // Found before the press, since the key may move the focus. Tab, arrows, Enter and Esc leave
    // it null, and CheckTexts then allows no text to change; the same holds while a popup takes
    // the keys.
    if (key.text != 0 || key.key == Qt::Key_Backspace || key.key == Qt::Key_Space)
        typedInto = QApplication::activePopupWidget() ? nullptr : qobject_cast<EditBox*>(KeyReceiver());
    PressKey(key);
    return typedInto;
}

// "2.5" becomes three keys: one pressed in this step and one in each of the next two, unless a
// restart empties the queue.
void WindowSoak::QueueEntry() {
    const std::string entry = RandomEntry(random_);
    Trace(std::to_string(step_) + ": typing " + entry);
    for (const char c : entry)
        typing_.push_back(KeyTyping(c));
}

SoakKey WindowSoak::TakeKey() {
    if (typing_.empty())
        return RandomKey(random_);
    SoakKey key = typing_.front();
    typing_.pop_front();
    return key;
}

// Keys that close the main window: C on any button, Enter and Space on Close.
bool WindowSoak::LeftOut(const SoakKey& key) const {
    // An open popup takes the keys, so they cannot reach a button of the main window.
    if (QApplication::activePopupWidget() != nullptr)
        return false;
    QWidget* receiver = KeyReceiver();
    if (qobject_cast<BitButton*>(receiver) == nullptr)
        return false;
    if (key.key == Qt::Key_C)
        return true;
    return receiver == Form1->BitBtn2 && (key.key == Qt::Key_Return || key.key == Qt::Key_Space);
}

// The keyboard goes to the active window; when a dialog closed and left no window active,
// the user's first act is to bring the main window back.
QWindow* WindowSoak::KeyWindow() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->windowHandle();
    if (QGuiApplication::focusWindow() != Form1->windowHandle()) {
        ++counts_["main window made active again by the user"];
        Trace("  main window not active; activated");
        Form1->activateWindow();
        // Activation takes effect through events; the key that follows needs the window active.
        QCoreApplication::processEvents();
    }
    return Form1->windowHandle();
}

// Form1->focusWidget() also names the control that will regain the focus when the window is
// inactive, so the answer can be used before KeyWindow activates it.
QWidget* WindowSoak::KeyReceiver() const {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
    return Form1->focusWidget();
}

void WindowSoak::PressKey(const SoakKey& key) {
    QWindow* window = KeyWindow();
    Trace(std::to_string(step_) + ": key " + key.name + " in " + Name(KeyReceiver()));
    ++counts_["key presses"];
    // A typed character goes through the char overload, which works out the key itself; keys
    // without text need the Qt::Key overload.
    if (key.text != 0)
        QTest::keyClick(window, key.text, key.modifiers);
    else
        QTest::keyClick(window, static_cast<Qt::Key>(key.key), key.modifiers);
}

void WindowSoak::Click(ClickTarget target) {
    ++counts_["clicks"];
    switch (target) {
    case ClickTarget::Cell: {
        // Edit boxes are numbered from 1.
        EditBox* cell = Form1->Edit(Uniform(1, LastCellEdit));
        ClickAt(cell, cell->rect().center(), false);
        break;
    }
    case ClickTarget::FileName:
        ClickAt(Form1->Edit(FileNameEdit), Form1->Edit(FileNameEdit)->rect().center(), false);
        break;
    case ClickTarget::Ok:
        ClickAt(Form1->BitBtn1, Form1->BitBtn1->rect().center(), false);
        break;
    case ClickTarget::Clear:
        ClickAt(Form1->BitBtn3, Form1->BitBtn3->rect().center(), false);
        break;
    case ClickTarget::Drive:
        ClickAt(Form1->DriveComboBox1, Form1->DriveComboBox1->rect().center(), false);
        break;
    case ClickTarget::FolderLine:
    case ClickTarget::FolderOpen:
        ClickListLine(Form1->DirectoryListBox1, target == ClickTarget::FolderOpen);
        break;
    case ClickTarget::FileLine:
    case ClickTarget::FileOpen:
        ClickListLine(Form1->FileListBox1, target == ClickTarget::FileOpen);
        break;
    }
}

// A control out of sight is first scrolled into view, as the user would with the scroll bar.
void WindowSoak::ClickAt(QWidget* control, const QPoint& point, bool twice) {
    QScrollArea* area = ClientScrollArea();
    // Only the point to be clicked has to be in view, not the whole control. The scrolling aims to
    // bring it to the middle: a point at x 500 with a viewport 300 wide asks for position 350.
    if (!area->viewport()->rect().contains(control->mapTo(area->viewport(), point))) {
        const QPoint onSurface = control->mapTo(area->widget(), point);
        Form1->SetVertScrollPosition(onSurface.y() - area->viewport()->height() / 2);
        area->horizontalScrollBar()->setValue(onSurface.x() - area->viewport()->width() / 2);
        QCoreApplication::processEvents();
    }
    // Traced before the click, because CheckOk may record a fault during it and the fault should
    // list this line.
    Trace(std::to_string(step_) + (twice ? ": double-click " : ": click ") + Name(control));
    // Mapped only now, as the scrolling above moves the control within the form.
    const QPoint at = control->mapTo(Form1, point);
    if (twice)
        QTest::mouseDClick(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

void WindowSoak::ClickListLine(ListBox* list, bool twice) {
    // An empty list has no row to draw, and Uniform(0, -1) would have no valid range; its blank
    // middle is clicked instead.
    if (list->count() == 0) {
        ClickAt(list, list->rect().center(), twice);
        return;
    }
    const int row = Uniform(0, list->count() - 1);
    const QModelIndex line = list->model()->index(row, 0);
    // The line's rectangle is read after the scrolling has settled, or the click would land on
    // another line.
    list->scrollTo(line);
    QCoreApplication::processEvents();
    const QPoint centre = list->visualRect(line).center();
    // The first folder line is a full path, which differs from run to run.
    Trace(std::to_string(step_) + ": line " + std::to_string(row) + " " +
          line.data().toString().section('/', -1).toStdString());
    // visualRect counts from the viewport, not from the frame of the list, so the viewport is the
    // control to click.
    ClickAt(list->viewport(), centre, twice);
}

// The drop-down list is a window of its own, so the point is mapped into that window and the
// events go to its handle; ClickAt works only within Form1. The list must hold at least one row.
void WindowSoak::ClickPopupLine() {
    QAbstractItemView* view = Form1->DriveComboBox1->view();
    QWidget* popup = view->window();
    const int row = Uniform(0, view->model()->rowCount() - 1);
    const QPoint at = view->viewport()->mapTo(popup, view->visualRect(view->model()->index(row, 0)).center());
    Trace(std::to_string(step_) + ": click drive line " + std::to_string(row));
    ++counts_["clicks"];
    QTest::mouseMove(popup->windowHandle(), at);
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

// The order matters. Dialogs are judged first, as they count whatever became of the window. After
// a restart the noted texts belong to the old window, so they are not compared.
void WindowSoak::CheckStep(const QStringList& before, QWidget* typedInto) {
    const std::vector<SeenDialog> seen = answerer_.TakeSeen();
    for (const SeenDialog& dialog : seen) {
        ++dialogs_[dialog.icon + ": " + dialog.text];
        if (!IsKnownDialog(dialog))
            Fault("unexpected dialog: " + dialog.title + " / " + dialog.text + " / " + dialog.icon);
    }
    if (!Form1->isVisible()) {
        Fault("the main window closed");
        Restart();
        return;
    }
    if (!folders_.HoldsCurrentFolder()) {
        Fault("the current folder left the soak's folder tree");
        // Further steps could work on folders outside the tree, so the run ends here.
        aborted_ = true;
        return;
    }
    // The result code of Form2 is read only if the form was shown in this step; an Ok left from an
    // earlier clear must not excuse emptied cells now.
    const bool clearShown = std::ranges::any_of(seen, [](const SeenDialog& d) { return d.text == "Form2"; });
    CheckTexts(before, typedInto, clearShown && Form2->ModalResultCode() == ModalResult::Ok);
    // The finish dialog, with no error from the refresh of the file list after it.
    if (!seen.empty() && seen.front().text == "Form3" && seen.size() == 1)
        CheckReportListed(before[FileNameEdit - 1]);
}

void WindowSoak::CheckTexts(const QStringList& before, QWidget* typedInto, bool cleared) {
    if (cleared) {
        ++counts_["clears confirmed"];
        // A second clear during the countdown does not put the restart off.
        if (restartIn_ < 0)
            restartIn_ = Uniform(20, 200);
    }
    const QStringList after = Texts();
    for (int number = 1; number <= FileNameEdit; ++number) {
        const QString& was = before[number - 1];
        const QString& now = after[number - 1];
        // After a clear each cell must be empty, even the one typed into, while the file name is
        // held to the usual rule. Otherwise the box typed into may hold anything and the rest must
        // be unchanged.
        const bool expected = cleared && number != FileNameEdit  ? now.isEmpty()
                              : Form1->Edit(number) == typedInto ? true
                                                                 : now == was;
        if (!expected)
            Fault("Edit" + std::to_string(number) + " changed from \"" + was.toStdString() + "\" to \"" +
                  now.toStdString() + "\"");
    }
}

// The report lands in the folder the file list shows, and the list names it.
void WindowSoak::CheckReportListed(const QString& fileNameText) {
    ++counts_["reports written"];
    // A longer name is looked for under its first Capacity characters.
    const QString name = fileNameText.left(static_cast<qsizetype>(TextCopy::Capacity));
    // An empty name writes to standard output; the list leaves hidden names out.
    if (name.isEmpty() || name.startsWith('.'))
        return;
    // The list is asked only when the file exists, so a missing report gives one fault, not two.
    if (!QFileInfo::exists(JoinPath(Form1->FileListBox1->Directory(), name)))
        Fault("the report " + name.toStdString() + " is not in the folder the file list shows");
    else if (!Lines(*Form1->FileListBox1).contains(name))
        Fault("the file list does not show the report " + name.toStdString());
}

// Runs after the click handler of OK, within the same step.
void WindowSoak::CheckOk() {
    ++counts_["OK presses"];
    if (Texts() != stepStart_)
        Fault("OK changed the texts of the window");
    // CheckStep takes the seen dialogs only after the step, so those of this press are still with
    // the answerer.
    if (answerer_.SeenSoFar() == 0)
        Fault("OK showed nothing");
}

// The text of box n stands at index n - 1.
QStringList WindowSoak::Texts() const {
    QStringList texts;
    for (int number = 1; number <= FileNameEdit; ++number)
        texts.push_back(Form1->Edit(number)->text());
    return texts;
}

int WindowSoak::Uniform(int low, int high) {
    // The member hides the free function of the same name, hence the leading colons.
    return ::Uniform(random_, low, high);
}

// The hash covers each line in order and lets two runs be compared by one number in the summary.
// Closing each line with a newline keeps "ab", "c" apart from "a", "bc", and the cast keeps bytes
// above 127 from being sign-extended.
void WindowSoak::Trace(const std::string& line) {
    for (const char c : line)
        traceHash_ = (traceHash_ ^ static_cast<unsigned char>(c)) * 1099511628211u;
    traceHash_ = (traceHash_ ^ '\n') * 1099511628211u;
    if (printTrace_)
        std::cerr << line << '\n';
    recent_.push_back(line);
    // The limit counts lines, not steps; one step can add several.
    if (recent_.size() > 30)
        recent_.pop_front();
}

void WindowSoak::Fault(const std::string& what) {
    std::ostringstream text;
    text << "step " << step_ << ": " << what;
    // Only the first five faults carry the trace, which bounds the output when one failure leads
    // to many.
    if (faults_.size() < 5) {
        text << "\n  the steps before it:";
        for (const std::string& line : recent_)
            text << "\n    " << line;
    }
    faults_.push_back(text.str());
}

QString WindowSoak::TypeIntoCell(int number, const std::string& text) {
    // An open popup would receive the keys instead of the cell.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    EditBox* cell = Form1->Edit(number);
    ClickAt(cell, cell->rect().center(), false);
    QWindow* window = KeyWindow();
    // Home, then Shift+End, selects the whole text, so the first character typed replaces it.
    QTest::keyClick(window, Qt::Key_Home);
    QTest::keyClick(window, Qt::Key_End, Qt::ShiftModifier);
    for (const char c : text)
        QTest::keyClick(window, c);
    return cell->text();
}

std::string WindowSoak::Summary() const {
    std::ostringstream text;
    // The stream stays in hexadecimal until told otherwise; without std::dec the counts below
    // would be printed that way too.
    text << "soak seed " << seed_ << ", " << step_ << " steps, trace " << std::hex << traceHash_ << std::dec
         << '\n';
    for (const auto& [what, count] : counts_)
        text << "  " << what << ": " << count << '\n';
    text << "  dialogs:\n";
    for (const auto& [what, count] : dialogs_)
        text << "    " << count << "  " << what << '\n';
    text << "  answers:\n";
    for (const auto& [what, count] : answerer_.AnswerCounts())
        text << "    " << count << "  " << what << '\n';
    if (answerer_.Stuck() > 0)
        text << "  dialogs closed by force after many answers: " << answerer_.Stuck() << '\n';
    return text.str();
}
