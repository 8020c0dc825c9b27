/*
 * Filters the key presses of one password edit. Enter runs the given action through runCommand,
 * and other typed characters are checked against the digits-only rule, with a message when they
 * break it. The filter is parented to the edit, so it goes when the edit goes.
 */
#include "passwordkeyfilter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "core/command.h"
#include "core/messageservice.h"
#include "core/text/numerickeyfilter.h"

PasswordKeyFilter::PasswordKeyFilter(QLineEdit *edit, std::function<void()> onEnter, bool enterOnly)
    : QObject(edit), m_edit(edit), m_onEnter(std::move(onEnter)), m_enterOnly(enterOnly)
{
    edit->installEventFilter(this);
}

bool PasswordKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (m_enterOnly || !m_edit->text().isEmpty())
            runCommand(m_onEnter);
        return true;
    }
    const QChar c = TypedCharacter(key);
    if (m_enterOnly || c.isNull())
        return false; // cursor keys, Delete and the like
    if (c.isDigit() || c == QChar(8) || c == QChar(27))
        return false;
    messages().showMessage(ruleText());
    return true;
}

bool PasswordKeyFilter::isPassword(const QString &text)
{
    // An empty text passes because there are no characters to fail, so callers that need a
    // password must check for emptiness first.
    return text.size() <= 7 && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

QString PasswordKeyFilter::ruleText() { return QStringLiteral("密码为数字，且最长为7位"); }
