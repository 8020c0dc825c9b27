#pragma once

#include "pieceentry/entryscreen.h"

class QLineEdit;
class ButtonEdit;

// "工资录入4": one employee per sheet; every row carries its own order number, from which its model is taken.
class TFormgzlr4 : public EntryScreen
{
    Q_OBJECT
public:
    explicit TFormgzlr4(QWidget *parent = nullptr);

    ButtonEdit *Edit1;
    QLineEdit *Edit10;
    QLineEdit *Edit11;
    // The order and model of the last order or model lookup in the grid, for the rows filled after it.
    QLineEdit *ehtbh;
    QLineEdit *ehh;

private:
    bool gridReady() override;
    bool readyToPostOnLeave() const override;

    void orderLookup();
    void modelLookup();
    void processLookup();
    void fillProcess(Dataset *process);
};
