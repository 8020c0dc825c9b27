#pragma once

#include <QWidget>

#include "core/formshownonce.h"
#include "core/widgets/focuswatch.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "数据备份与恢复": copies the database to a folder, puts a copy back (operator admin only), and sets the folder
// of the copy made at every exit.
class TFormxtbf : public FormShownOnce<QWidget>
{
    Q_OBJECT
public:
    explicit TFormxtbf(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow() override;
    void FormClose();
    void RadioButton1Click();
    void RadioButton2Click();
    void rb3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn151Click();
    void spb1Click(); // 备份
    void spb2Click(); // 恢复
    void showRestoreButton();
    QString defaultFolder() const;

    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QRadioButton *rb3;
    QLabel *Label1;
    QLineEdit *Edit1;
    QPushButton *BitBtn4;
    QLineEdit *Edit2;
    QPushButton *BitBtn5;
    QPushButton *spb1;
    QPushButton *spb2;
    QPushButton *spSkinButton3;
    QGroupBox *GroupBox44;
    QLineEdit *Edit213;
    QPushButton *BitBtn151;
    FocusWatch m_focusWatch;
};
