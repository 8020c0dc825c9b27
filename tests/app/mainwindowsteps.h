#pragma once

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QString>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

#include "app/tformmain.h"
#include "fixture/apptest.h"

// A test of the main window, which it starts itself.
class MainWindowTestBase : public AppTest
{
protected:
    // The window's login, worked as the clerk works it: in each attempt the code, Enter, the password, Enter.
    void loginByKeys(const QList<std::pair<QString, QString>> &attempts = {{"admin", "1"}})
    {
        onNextModal([attempts](QWidget *dialog) {
            for (const auto &[code, password] : attempts) {
                typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("Edit1")), code);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                typeKeys(password);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
        });
        window->Timer1Timer();
    }

    std::unique_ptr<TFormmain> window;
};

// Calls `shown` with every object of the application shown while the watcher lives.
class ShowWatcher : public QObject
{
public:
    explicit ShowWatcher(std::function<void(QObject *)> shown) : m_shown(std::move(shown))
    {
        qApp->installEventFilter(this);
    }
    ~ShowWatcher() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_shown(watched);
        return false;
    }

private:
    std::function<void(QObject *)> m_shown;
};
