#pragma once

#include <QObject>
#include <functional>

class QLineEdit;

// The key rule of the password edits: Enter runs `onEnter` when the edit holds text and is otherwise ignored;
// any other typed key that is not a digit, Backspace or Esc is swallowed with "密码为数字，且最长为7位".
// With `enterOnly`, Enter always runs `onEnter` and other keys pass untouched.
class PasswordKeyFilter : public QObject
{
public:
    PasswordKeyFilter(QLineEdit *edit, std::function<void()> onEnter, bool enterOnly = false);

    // The rule the keys keep, for text that came in another way (pasted): digits only, seven at most.
    static bool isPassword(const QString &text);
    static QString ruleText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_edit;
    std::function<void()> m_onEnter;
    bool m_enterOnly;
};
