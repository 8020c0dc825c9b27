#pragma once

#include "pieceentry/entryscreen.h"

class QComboBox;
class QLineEdit;
class ButtonEdit;
class DateEdit;

// "工资录入4": one employee per sheet; every row carries its own order number, from which its model is taken.
class TFormgzlr4 : public EntryScreen
{
    Q_OBJECT
public:
    explicit TFormgzlr4(QWidget *parent = nullptr);
    ~TFormgzlr4() override;

    ButtonEdit *Edit1;
    QLineEdit *Edit10;
    QLineEdit *Edit11;
    DateEdit *Edit4;
    QLineEdit *Edit5;
    QComboBox *ComboBox1;
    // The order and model of the last order or model lookup in the grid, for the rows filled after it.
    QLineEdit *ehtbh;
    QLineEdit *ehh;

private:
    void FormShow() override;
    void BitBtn5Click();
    void spSkinButton1Click() override;
    void N1Click() override;
    void spSkinButton5Click() override;
    bool gridReady() override;
    bool readyToPostOnLeave() const override;

    void orderLookup();
    void modelLookup();
    void processLookup();
    void fillProcess(Dataset *process);
};

extern TFormgzlr4 *Formgzlr4;
