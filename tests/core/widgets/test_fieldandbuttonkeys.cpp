/*
 * Tests how line edits, spin boxes and editable combo boxes take keys after gaining focus, and how
 * Enter acts on buttons. The helpers build a window with two fields of one kind and a button that
 * counts its clicks. showActive shows a window and waits until it is active, and
 * visitAnotherWindow moves activation to a throwaway dialog and back. The first test reaches a
 * field in six ways and expects typing to replace its text. The second expects a click to place
 * the caret and reactivation to keep it there, and the third checks Enter on buttons and on a
 * dialog's default button.
 */
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "fixture/apptest.h"

namespace {

// A window with two fields of one kind, "first" and "second", holding "2026", and a button.
struct Window
{
    // Owns the top-level widget. The fields and the button are its children, so the raw pointers
    // below are valid only while it lives.
    std::unique_ptr<QWidget> widget;
    QWidget *first = nullptr;
    QWidget *second = nullptr;
    QPushButton *button = nullptr;
    // Raised by the button's clicked connection made in makeWindow.
    int clicks = 0;
};

// Each loop trace prints these as 0, 1 and 2.
enum class Kind
{
    Edit,
    SpinBox,
    ComboBox
};

// Every kind starts out showing 2026, so the tests can tell whether typing replaced that text or
// extended it.
QWidget *makeField(Kind kind, QWidget *parent)
{
    switch (kind) {
    case Kind::Edit:
        return new QLineEdit(QStringLiteral("2026"), parent);
    case Kind::SpinBox: {
        auto *spin = new QSpinBox(parent);
        // The default spin box maximum of 99 could hold neither 2026 nor the 20261 and 202612 that
        // the caret test types.
        spin->setRange(0, 999999);
        spin->setValue(2026);
        return spin;
    }
    case Kind::ComboBox: {
        auto *combo = new QComboBox(parent);
        // Editable, so the combo has a line edit to type into and to click.
        combo->setEditable(true);
        combo->addItems({QStringLiteral("2025"), QStringLiteral("2026")});
        // Index 1 is 2026, the same text the other kinds show.
        combo->setCurrentIndex(1);
        return combo;
    }
    }
    return nullptr;
}

// Tries the combo box first, then any QAbstractSpinBox, then the line edit, and returns the text
// each one shows.
QString textOf(QWidget *field)
{
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->currentText();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
        return spin->text();
    return qobject_cast<QLineEdit *>(field)->text();
}

std::unique_ptr<Window> makeWindow(Kind kind)
{
    auto window = std::make_unique<Window>();
    window->widget = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window->widget.get());
    window->first = makeField(kind, window->widget.get());
    window->second = makeField(kind, window->widget.get());
    window->button = new QPushButton(QStringLiteral("保存"), window->widget.get());
    // The lambda captures the Window's address. That address stays fixed because the Window lives
    // on the heap, even after the unique_ptr is moved out on return.
    QObject::connect(window->button, &QPushButton::clicked, [w = window.get()] { ++w->clicks; });
    layout->addWidget(window->first);
    layout->addWidget(window->second);
    layout->addWidget(window->button);
    return window;
}

// A failing ASSERT_TRUE in a void helper returns only from the helper. The calling test records
// the failure and keeps running.
void showActive(QWidget *widget)
{
    widget->show();
    QApplication::setActiveWindow(widget);
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
}

// Another window takes the clerk's keys for a while, as a message box does, and closes.
void visitAnotherWindow(QWidget *back, const std::function<void()> &meanwhile = {})
{
    // The dialog lives on the stack and is destroyed when the helper returns. Hiding it first is
    // what hands activation back.
    QDialog other;
    showActive(&other);
    // Runs while the dialog holds activation, so anything it does to the first window happens
    // while that window is inactive.
    if (meanwhile)
        meanwhile();
    other.hide();
    showActive(back);
}

class FieldAndButtonKeysTest : public AppTest
{
};

// A field that becomes the focused field of its window by keys or by the program has its whole text selected once
// the window is active: typing replaces it.
TEST_F(FieldAndButtonKeysTest, AFieldReachedWithoutTheMouseIsTypedOver)
{
    // The name of each way shows up in the failure trace.
    struct Way
    {
        const char *name;
        std::function<void(Window &)> reach;
    };
    const Way ways[] = {
        {"the constructor's setFocus",
         [](Window &w) {
             w.second->setFocus();
             showActive(w.widget.get());
         }},
        {"the first field in tab order", [](Window &w) { showActive(w.widget.get()); }},
        {"Tab",
         [](Window &w) {
             showActive(w.widget.get());
             // Tab moves focus from the first field to the second.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         }},
        {"the program while a message box is up",
         [](Window &w) {
             showActive(w.widget.get());
             // Focus is set while the dialog is active. The second field becomes only its window's
             // focus widget, and gets real focus when the window returns.
             visitAnotherWindow(w.widget.get(), [&w] { w.second->setFocus(); });
         }},
        {"the program in the active window",
         [](Window &w) {
             showActive(w.widget.get());
             w.second->setFocus();
         }},
        {"the window shown again",
         [](Window &w) {
             w.second->setFocus();
             showActive(w.widget.get());
             // End moves the caret and clears the selection, so hiding and showing the window
             // again must select the whole text afresh.
             QTest::keyClick(w.second, Qt::Key_End);
             w.widget->hide();
             showActive(w.widget.get());
         }},
    };
    // Three kinds times six ways gives eighteen fresh windows.
    for (const Kind kind : {Kind::Edit, Kind::SpinBox, Kind::ComboBox}) {
        for (const Way &way : ways) {
            SCOPED_TRACE(std::string(way.name) + " kind " + std::to_string(int(kind)));
            auto window = makeWindow(kind);
            way.reach(*window);
            QWidget *field = QApplication::focusWidget();
            // Unless one of the window's own fields has focus, the typed keys would land somewhere
            // else.
            ASSERT_TRUE(field == window->first || field == window->second);
            typeKeys("28");
            // The result is 28 and not, for example, 202628, because the whole text was selected
            // when the keys arrived.
            EXPECT_EQ(textOf(field), QStringLiteral("28"));
        }
    }
}

// A click puts the caret where it was clicked, and a window that only becomes active again keeps it there.
TEST_F(FieldAndButtonKeysTest, ClickedFieldAndAWindowActiveAgainKeepTheCaret)
{
    for (const Kind kind : {Kind::Edit, Kind::SpinBox, Kind::ComboBox}) {
        SCOPED_TRACE(int(kind));
        auto window = makeWindow(kind);
        showActive(window->widget.get());
        // The click has to reach the line edit that holds the caret. For a combo box or a spin box
        // that is a child line edit.
        QWidget *target = window->second;
        if (auto *combo = qobject_cast<QComboBox *>(target))
            target = combo->lineEdit();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(target))
            target = spin->findChild<QLineEdit *>();
        // Four pixels from the right edge lies past the end of 2026. The caret goes to the end, so
        // the 1 is appended and gives 20261.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() - 4, target->height() / 2));
        typeKeys("1");
        EXPECT_EQ(textOf(window->second), QStringLiteral("20261"));
        // After activation leaves and returns, the 2 lands after the 1. Reactivation must not
        // select the text the way keyboard focus does.
        visitAnotherWindow(window->widget.get());
        typeKeys("2");
        EXPECT_EQ(textOf(window->second), QStringLiteral("202612"));
    }
}

// Return and keypad Enter on a focused button click it; Enter in a dialog's field still presses its default
// button, and Enter on another of its buttons clicks that one.
TEST_F(FieldAndButtonKeysTest, EnterOnAFocusedButtonClicksIt)
{
    // The keypad key carries KeypadModifier, as a real keypad Enter does.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto window = makeWindow(Kind::Edit);
        // Focus is set before showing, so the button is the focus widget once the window is
        // active.
        window->button->setFocus();
        showActive(window->widget.get());
        QTest::keyClick(window->button, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // A fresh window is built for each key, so each one expects exactly one click.
        EXPECT_EQ(window->clicks, 1) << key;
    }

    QDialog dialog;
    auto *field = new QLineEdit(&dialog);
    auto *ok = new QPushButton(QStringLiteral("确定"), &dialog);
    auto *other = new QPushButton(QStringLiteral("选择"), &dialog);
    ok->setDefault(true);
    // other is not auto-default, so ok stays the dialog's default even while other has focus. The
    // later Return on other must still click other.
    other->setAutoDefault(false);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(field);
    layout->addWidget(ok);
    layout->addWidget(other);
    int okClicks = 0, otherClicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&okClicks] { ++okClicks; });
    QObject::connect(other, &QPushButton::clicked, [&otherClicks] { ++otherClicks; });
    field->setFocus();
    showActive(&dialog);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);
    // Two Tabs move focus from the field to ok and then from ok to other.
    QTest::keyClick(field, Qt::Key_Tab);
    QTest::keyClick(ok, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), other);
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(otherClicks, 1);
    // ok's count stays at 1: the Return on other did not also press the default button.
    EXPECT_EQ(okClicks, 1);
}

} // namespace
