#pragma once

#include <QDialog>

// "导入计件工资": opens the sample workbook of the piece-wage import and deletes the piece wages of one
// import date.
class TFormdrgz : public QDialog
{
    Q_OBJECT
public:
    explicit TFormdrgz(QWidget *owner = nullptr);

private:
    void Label2Click();
    void spSkinButton1Click(); // 删除导入计件工资
};
