#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/messageservice.h"
#include "fixture/apptest.h"

namespace {

// The boxes the clerk sees carry Chinese buttons only: Qt's own English "OK" never shows.
TEST(QtMessageServiceTest, EveryBoxHasChineseButtons)
{
    QtMessageService service;
    const QList<std::pair<const char *, std::function<void()>>> boxes = {
        {"showMessage", [&] { service.showMessage(QStringLiteral("数据保存成功！")); }},
        {"messageBox",
         [&] {
             service.messageBox(QStringLiteral("提示"), QStringLiteral("系统提示"), MessageService::Icon::Warning);
         }},
        {"errorBox", [&] { service.errorBox(QStringLiteral("数据库出错"), QStringLiteral("detail")); }},
        {"ask", [&] { service.ask(QStringLiteral("确定吗？"), QStringLiteral("询问")); }},
        {"confirm", [&] { service.confirm(QStringLiteral("覆盖吗？"), QStringLiteral("询问")); }},
    };
    for (const auto &[name, show] : boxes) {
        SCOPED_TRACE(name);
        QStringList texts;
        QTimer::singleShot(0, [&texts] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            for (QAbstractButton *button : box->buttons()) {
                if (box->buttonRole(button) != QMessageBox::ActionRole) // the detail toggle of the error box
                    texts << button->text();
            }
            box->done(0);
        });
        show();
        ASSERT_FALSE(texts.isEmpty());
        for (const QString &text : texts)
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")))) << text.toStdString();
    }
}

class QtSaveDialogTest : public AppTest
{
};

// The save dialog leaves replacing a file to the export, which knows the files it will write: a name typed over a
// file that is there comes back without a question of the dialog's own.
TEST_F(QtSaveDialogTest, LeavesTheReplaceQuestionToTheExport)
{
    const QString path = folder() + "/p.pdf";
    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.close();
    onNextModal([](QWidget *dialog) {
        ASSERT_TRUE(qobject_cast<QLineEdit *>(dialog->focusWidget())) << "the dialog opens on the name";
        typeKeys("p.pdf");
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(QtMessageService().saveFileName(QString(), folder(), QStringLiteral("位图文件 (*.png)")), path);
}

} // namespace
