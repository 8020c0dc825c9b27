#pragma once

#include <QDate>
#include <QLineEdit>
#include <QPointer>

class QPushButton;

// A date edit with its ">>>" button. The button is shown while the edit has the focus and hidden when the focus
// leaves for anything but the button. A click opens the date picker TBrDateForm; on OK the edit receives the
// picked date as "yyyy-MM-dd" and the focus goes to the next widget, if one is set (else back to the edit). The
// button is hidden again after the picker closes, either way.
//
//     auto *edit = new DateEdit(this);
//     edit->setObjectName("Edit4");
//     edit->button()->setObjectName("BitBtn1");
//     edit->setNextFocus(Edit5);                  // optional
//     row->addWidget(edit);
//     row->addWidget(edit->button());             // the screen places the button
//     connect(edit, &DateEdit::datePicked, ...);  // optional, for sites that do more after a pick
class DateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    QPushButton *button() const { return m_button; }
    void setNextFocus(QWidget *next) { m_next = next; }
    // For sites whose button is always visible: focus changes and picks no longer hide it.
    void setButtonAlwaysShown(bool shown);

    // What the button's click does; returns whether a date was picked.
    bool PickDate();

signals:
    void datePicked(const QDate &date);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *m_button;
    QPointer<QWidget> m_next;
    bool m_picking = false;
    bool m_alwaysShown = false;
};
