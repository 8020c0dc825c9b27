#pragma once

#include "pieceentry/entryscreen.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class ButtonEdit;
class DateEdit;

// "计件工资录入(方式3)": one model and one order per sheet, listed: "列出工序" gives one row per process of the
// model, and the clerk adds the employee and the quantity to the processes done. Only rows with an amount are saved.
class TFormgzlr3 : public EntryScreen
{
    Q_OBJECT
public:
    explicit TFormgzlr3(QWidget *parent = nullptr);
    ~TFormgzlr3() override;

    QLineEdit *Edit1; // the sheet's model, set by a lookup or the order picker
    ButtonEdit *Edit3;
    DateEdit *Edit4;
    QLineEdit *Edit5;
    QComboBox *ComboBox1;
    QLineEdit *Edit10; // the quantity listed rows start with
    QPushButton *BitBtn5;
    QPushButton *BitBtn6;

private:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    void BitBtn5Click();
    void BitBtn7Click();
    void BitBtn6Click();
    void spSkinButton1Click() override;
    void N1Click() override;
    void spSkinButton4Click() override;
    void spSkinButton5Click() override;
    bool gridReady() override;
    bool readyToPostOnLeave() const override;

    void modelLookup();
    void processLookup();
    void employeeLookup();
    void quantityStep();
    int sheetRowCount();
};

extern TFormgzlr3 *Formgzlr3;
