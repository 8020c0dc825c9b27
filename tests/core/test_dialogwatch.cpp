#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QThread>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "core/messageservice.h"

namespace {

// A dialog that nothing answers fails the test that opened it, naming the dialog, and is closed, so the test goes
// on instead of waiting for the suite's timeout.
TEST(DialogWatchTest, AnUnexpectedDialogFailsTheTestWithItsTitleAndText)
{
    struct Case
    {
        const char *name;
        std::function<int()> show;
        QString title;
        QString text;
    };
    const QList<Case> cases = {
        {"message box",
         [] {
             QMessageBox box(QMessageBox::Warning, QStringLiteral("系统提示"), QStringLiteral("数据保存成功！"));
             return box.exec();
         },
         "系统提示", "数据保存成功！"},
        {"question of the program's own message service",
         [] { return int(QtMessageService().ask(QStringLiteral("确定要删除吗？"), QStringLiteral("询问"))); }, "询问",
         "确定要删除吗？"},
        {"dialog",
         [] {
             QDialog dialog;
             dialog.setWindowTitle(QStringLiteral("选择员工"));
             (new QVBoxLayout(&dialog))->addWidget(new QLabel(QStringLiteral("请输入员工编号")));
             return dialog.exec();
         },
         "选择员工", "请输入员工编号"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::TestPartResultArray failures;
        int result = -1;
        {
            const ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            result = c.show();
        }
        EXPECT_EQ(result, 0) << "closed as cancelled";
        ASSERT_EQ(failures.size(), 1);
        const QString message = QString::fromStdString(failures.GetTestPartResult(0).message());
        EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
        EXPECT_TRUE(message.contains(c.title)) << message.toStdString();
        EXPECT_TRUE(message.contains(c.text)) << message.toStdString();
    }
}

// Work that keeps the events going under a modal progress dialog is running, not waiting for an answer.
TEST(DialogWatchTest, AModalProgressDialogOfRunningWorkIsLeftAlone)
{
    QProgressDialog progress(QStringLiteral("正在导出"), QStringLiteral("取消"), 0, 100);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.show();
    ::testing::TestPartResultArray failures;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // Longer than the watch lets a dialog wait.
        for (const QDeadlineTimer work(2000); !work.hasExpired();) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
    }
    EXPECT_EQ(failures.size(), 0);
    EXPECT_TRUE(progress.isVisible());
}

} // namespace
