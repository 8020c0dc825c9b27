#include "dateedit.h"

#include "core/command.h"
#include "core/modalresult.h"
#include "core/pick/tbrdateform.h"
#include "core/text/textformat.h"

DateEdit::DateEdit(QWidget *parent) : ButtonEdit(parent) {}

void DateEdit::buttonClicked()
{
    runCommand([this] { PickDate(); });
}

bool DateEdit::PickDate()
{
    bool picked = false;
    QDate date;
    holdButton(true);
    {
        TBrDateForm form(window());
        if (form.exec() == ModalResult::mrOk) {
            date = form.PickedDate().date();
            setText(TextFormat::dateText(date));
            picked = true;
        }
    }
    hideButton();
    if (picked && m_next)
        m_next->setFocus();
    else
        setFocus();
    holdButton(false);
    if (picked)
        emit datePicked(date);
    return picked;
}
