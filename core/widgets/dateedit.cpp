/*
 * Opens the date picker from the edit's button, writes the chosen date into the edit, moves the
 * focus and reports the pick.
 */
#include "dateedit.h"

#include <QPushButton>

#include "core/command.h"
#include "core/modalresult.h"
#include "core/pick/tbrdateform.h"
#include "core/text/textformat.h"
#include "core/widgets/dialoglayout.h"

DateEdit::DateEdit(QWidget *parent) : ButtonEdit(parent)
{
    FitFieldTo(this, QStringLiteral("0000-00-00"));
    // Connected first, so the picker runs before any handler the screen adds.
    connectCommand(button(), &QPushButton::clicked, this, [this] { PickDate(); });
}

bool DateEdit::PickDate()
{
    bool picked = false;
    QDate date;
    {
        // The form lives only in this block, so it is gone before the focus moves or datePicked is
        // emitted.
        TBrDateForm form(window());
        if (form.exec() == ModalResult::mrOk) {
            date = form.PickedDate().date();
            setText(TextFormat::dateText(date));
            picked = true;
        }
    }
    // On cancel the focus returns to the edit; a next widget that was deleted reads as null
    // through the QPointer.
    if (picked && m_next)
        m_next->setFocus();
    else
        setFocus();
    if (picked)
        emit datePicked(date);
    return picked;
}
