#pragma once

#include "pieceentry/entryscreen.h"

class QLineEdit;
class QPushButton;
class ButtonEdit;

// "计件工资录入(方式3)": one model and one order per sheet, listed: "列出工序" gives one row per process of the
// model, and the clerk adds the employee and the quantity to the processes done. Only rows with an amount are saved.
class TFormgzlr3 : public EntryScreen
{
    Q_OBJECT
public:
    explicit TFormgzlr3(QWidget *parent = nullptr);

    QLineEdit *Edit1; // the sheet's model, set by a lookup or the order picker
    ButtonEdit *Edit3;
    QPushButton *BitBtn5;
    QPushButton *BitBtn6;

private:
    bool FormCloseQuery() override;
    void FormClose() override;
    void BitBtn6Click();
    bool listProcesses(bool askFirst);
    bool sheetHoldsRows();
    bool changeHeaderModel(QLineEdit *edit, const QString &model) override;
    void spSkinButton1Click() override;
    bool gridReady() override;
    bool readyToPostOnLeave() const override;

    void modelLookup();
    void processLookup();
    void quantityStep();
    int sheetRowCount();

    QString m_listedOrder; // the header's order when the sheet was listed
};
