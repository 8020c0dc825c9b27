#pragma once

#include <QObject>
#include <functional>
#include <type_traits>
#include <utility>

// Runs one user command: our exceptions are caught here and shown through the message service, so that no
// exception crosses the Qt event loop. Returns false when the command stopped on an error.
bool runCommand(const std::function<void()> &command);

// Connects a signal to a handler that runs inside runCommand.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectCommand(Sender *sender, Signal signal, QObject *context, Handler handler)
{
    return QObject::connect(sender, signal, context, [handler = std::move(handler)](auto &&...args) {
        runCommand([&] {
            if constexpr (std::is_invocable_v<Handler, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    });
}
