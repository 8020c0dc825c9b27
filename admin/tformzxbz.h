#pragma once

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QTimer;

// "在线技术支持": who to ask for help, the pages worth knowing, and the upgrade button.
class TFormzxbz : public QWidget
{
    Q_OBJECT
public:
    explicit TFormzxbz(QWidget *parent = nullptr);

private:
    void ListBox1Click(QListWidgetItem *item);
    void spSkinButton1Click(); // 自动升级
    void Timer1Timer();

    QListWidget *ListBox1;
    QProgressBar *ProgressBar1;
    QPushButton *spSkinButton1;
    QTimer *Timer1;
};
