/*
 * Checks how Esc behaves on a set of dialogs that take typed input. Each dialog is built through a
 * factory function with a shown owner, made active so the key reaches it, checked, and deleted
 * before the next case. Only the product-model edit dialog is expected to close, and the typed
 * text must survive in every case.
 */
#include <QDialog>

#include "basicdata/tformxghh.h"
#include "basicdata/tformxzdd.h"
#include "basicdata/tformxzhh.h"
#include "basicdata/tformxzsgkgx.h"
#include "basicdata/tformxzyg.h"
#include "pay/tformplgz.h"
#include "pay/tformxgkq.h"
#include "pay/tformxgtc.h"
#include "pay/tformxzccsz.h"
#include "paytest.h"

namespace {

// Turns each dialog class into a plain function pointer so one table can hold them all.
template <class Dialog> QDialog *makeDialog(QWidget *owner) { return new Dialog(owner); }

class DialogEscapeTest : public PayTest
{
};

} // namespace

// Esc in a dialog that takes typed input keeps it open with what was typed, unless a "取消" button offers to drop
// it: then Esc is that button.
TEST_F(DialogEscapeTest, EscKeepsTheTypingUnlessTheDialogHasACancelButton)
{
    struct Case
    {
        const char *dialog;
        QDialog *(*make)(QWidget *);
        const char *edit;
        bool closes;
    };
    const QList<Case> cases = {
        {"新增员工", makeDialog<TFormxzyg>, "Edit1", false},
        {"新增产品名称/型号", makeDialog<TFormxzhh>, "Edit1", false},
        {"新增工序", makeDialog<TFormxzsgkgx>, "Edit1", false},
        {"订单", makeDialog<TFormxzdd>, "Edit3", false},
        {"修改全勤奖", makeDialog<TFormxgkq>, "Edit1", false},
        {"超产金额设置", makeDialog<TFormxzccsz>, "Edit1", false},
        {"修改提成", makeDialog<TFormxgtc>, "Edit3", false},
        {"批量复制行政工资", makeDialog<TFormplgz>, "Edit1", false},
        {"修改产品名称/型号", makeDialog<TFormxghh>, "Edit1", true},
    };
    QWidget owner;
    owner.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dialog);
        QDialog *dialog = c.make(&owner);
        dialog->show();
        QApplication::setActiveWindow(dialog);
        type(dialog, c.edit, "12");
        QTest::keyClick(find<QLineEdit>(dialog, c.edit), Qt::Key_Escape);
        // closes says whether Esc hides the dialog.
        EXPECT_EQ(dialog->isVisible(), !c.closes);
        // The typed text is still there even in the dialog that closes.
        EXPECT_EQ(find<QLineEdit>(dialog, c.edit)->text(), "12");
        delete dialog;
    }
}
