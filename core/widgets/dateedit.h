#pragma once

#include <QDate>
#include <QPointer>

#include "core/widgets/buttonedit.h"

// A date edit with its ">>>" button (see ButtonEdit for when the button shows). A click opens the date picker
// TBrDateForm; on OK the edit receives the picked date as "yyyy-MM-dd" and the focus goes to the next widget, if
// one is set (else back to the edit).
//
//     auto *edit = new DateEdit(this);
//     edit->setObjectName("Edit4");
//     edit->button()->setObjectName("BitBtn1");
//     edit->setNextFocus(Edit5);                  // optional
//     row->addWidget(edit);
//     row->addWidget(edit->button());             // the screen places the button
//     connect(edit, &DateEdit::datePicked, ...);  // optional, for sites that do more after a pick
class DateEdit : public ButtonEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    void setNextFocus(QWidget *next) { m_next = next; }

    // What the button's click does; returns whether a date was picked.
    bool PickDate();

signals:
    void datePicked(const QDate &date);

private:
    QPointer<QWidget> m_next;
};
