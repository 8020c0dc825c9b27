/*
 * Catch order matters. Abort ends the command without a word, AppError shows its message and
 * detail in an error box, and any other std::exception shows its what() text.
 */
#include "command.h"

#include "core/apperror.h"
#include "core/messageservice.h"

bool runCommand(const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const Abort &) {
    } catch (const AppError &error) {
        messages().errorBox(error.message(), error.detail());
    } catch (const std::exception &error) {
        messages().messageBox(QString::fromUtf8(error.what()), QStringLiteral("错误"), MessageService::Icon::Error);
    }
    return false;
}
