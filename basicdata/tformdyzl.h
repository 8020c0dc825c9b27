#pragma once

#include <QDialog>

#include "basicdata/basicdataimport.h"

class QProgressBar;
class QRadioButton;

// "导入资料信息": imports the processes of models or the employees from a workbook in the sample layout.
class TFormdyzl : public QDialog
{
    Q_OBJECT
public:
    explicit TFormdyzl(QWidget *owner = nullptr);

private:
    void spSkinButton1Click(); // 导入型号工序设置
    void spSkinButton2Click(); // 导入人员信息
    void Label1Click();        // the sample folder
    void importWorkbook(BasicDataImport::Kind kind, const QString &question);

    QRadioButton *RadioButton1; // 重新导入
    QRadioButton *RadioButton2; // 追加导入
    QProgressBar *ProgressBar1;
};
