#pragma once

#include "pieceentry/entryscreen.h"

class QLineEdit;
class ButtonEdit;

// "计件工资录入2": one model and one order per sheet; each row names its own employee, a process and a quantity.
class TFormsglr : public EntryScreen
{
    Q_OBJECT
public:
    explicit TFormsglr(QWidget *parent = nullptr);

    QLineEdit *Edit1; // the sheet's model, set by a lookup or the order picker
    ButtonEdit *Edit3;
    // The employee of the last lookup in the grid, for the rows filled after it.
    QLineEdit *eygbh;
    QLineEdit *eygxm;
    QLineEdit *ebmmc;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Edit4Exit();
    bool gridReady() override;
    bool readyToPostOnLeave() const override;

    void employeeLookup();
    void processLookup();
    void fillProcess(Dataset *process);
};
