#pragma once

#include "core/listscreen.h"

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class ListGridView;

// The operator screen "用户管理": adds, edits and deletes the operators of userk and changes their passwords.
class Tuserfm : public ListScreen
{
    Q_OBJECT
public:
    explicit Tuserfm(QWidget *parent = nullptr);
    ~Tuserfm() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow() override;
    void DBGrid1CellClick();
    void DBEdit1Enter();
    void DBEdit1Exit();
    void DBEdit1Change();
    void DBEdit1Protect(); // the code of admin cannot be typed over
    void DBEdit1KeyPress();
    void DBEdit2KeyPress();
    void DBEdit3KeyPress();
    void spSkinButton1Click(); // 新增
    void BitBtn2Click();       // 修改
    void BitBtn3Click();       // 删除
    void BitBtn6Click();       // 取消
    void BitBtn1Click();       // 保存
    void N1Click();            // 密码修改
    void setEditing(bool writable);
    void refreshEdits();
    void reopen();
    bool isBlankNewRow() const;
    void refuse(const QString &text, QLineEdit *focus);
    void installPostGuard();
    void releasePostGuard();

    ListGridView *DBGrid1;
    QLabel *Label1;
    QLineEdit *DBEdit1;
    QLabel *Label2;
    QLineEdit *DBEdit2;
    QLabel *Label3;
    QLineEdit *DBEdit3;
    QPushButton *spSkinButton1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
    QPushButton *BitBtn6;
    QPushButton *BitBtn1;
    QPushButton *spSkinButton2;
    QPushButton *BitBtn5;
    QMenu *PopupMenu1;
    QAction *N1;
    QList<QPair<QLineEdit *, QString>> m_bindings; // edit, field of quserk
    QString m_rowCode;                             // the stored code of the current row; empty for a new row
    QString m_clickedCode;                         // of the row last clicked, trimmed and in capitals
    bool m_saving = false;
};
