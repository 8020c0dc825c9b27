#pragma once

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QPushButton;

// "在线技术支持": who to ask for help, the pages worth knowing, and the upgrade button.
class TFormzxbz : public QWidget
{
    Q_OBJECT
public:
    explicit TFormzxbz(QWidget *parent = nullptr);

private:
    void ListBox1Click(QListWidgetItem *item);
    void spSkinButton1Click(); // 自动升级

    QListWidget *ListBox1;
    QPushButton *spSkinButton1;
};
