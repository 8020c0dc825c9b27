#pragma once

#include <QWidget>

class QProgressBar;

// "系统初始化": empties the employees, the processes of every model and all piece-wage and slip data.
class TFormcsh : public QWidget
{
    Q_OBJECT
public:
    explicit TFormcsh(QWidget *parent = nullptr);

private:
    void spSkinButton1Click(); // 初始化

    QProgressBar *pg1;
};
