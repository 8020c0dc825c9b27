#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <functional>

#include "app/qttranslations.h"
#include "core/messageservice.h"
#include "fixture/apptest.h"

namespace {

bool hasChinese(const QString &text)
{
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Han)
            return true;
    }
    return false;
}

// The visible texts of a dialog's buttons and labels, each with its English kept out.
QStringList shownTexts(QWidget *dialog)
{
    QStringList texts;
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && !button->text().isEmpty())
            texts << button->text();
    }
    for (const QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->isVisible() && !label->text().isEmpty() && label->buddy())
            texts << label->text();
    }
    return texts;
}

class QtTranslations : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_translator = installQtTranslations(*qApp);
    }
    void TearDown() override
    {
        // The other tests of this program read Qt's texts untranslated.
        if (m_translator)
            QCoreApplication::removeTranslator(m_translator);
        delete m_translator;
        AppTest::TearDown();
    }
    QTranslator *m_translator = nullptr;
};

} // namespace

// Qt's own dialogs that the program opens through its message service speak Chinese: the buttons and the
// captions of the file dialog, the question's answers, the error box's details button.
TEST_F(QtTranslations, QtsOwnDialogsShowChinese)
{
    ASSERT_TRUE(m_translator) << "qtbase_zh_CN.qm is not installed";
    QtMessageService qt;
    const struct
    {
        const char *name;
        std::function<void()> open;
        QStringList expected;
    } cases[] = {
        {"open file",
         [&] { qt.openFileName(QStringLiteral("打开"), folder(), QStringLiteral("Excel文件 (*.xls)")); },
         {QStringLiteral("打开(&O)"), QStringLiteral("取消")}},
        {"save file",
         [&] { qt.saveFileName(QStringLiteral("保存"), folder(), QStringLiteral("Excel文件 (*.xls)")); },
         {QStringLiteral("保存(&S)"), QStringLiteral("取消")}},
        {"question",
         [&] { qt.ask(QStringLiteral("您确定要删除吗？"), QStringLiteral("询问")); },
         {QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")}},
        {"error box",
         [&] { qt.errorBox(QStringLiteral("数据库错误"), QStringLiteral("no such table: x")); },
         {QStringLiteral("确定")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList texts;
        onNextModal([&texts](QWidget *dialog) {
            texts = shownTexts(dialog);
            // The way a clerk leaves: Esc.
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        c.open();
        for (const QString &text : c.expected)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " in " << texts.join('|').toStdString();
        for (const QString &text : texts)
            EXPECT_TRUE(hasChinese(text)) << text.toStdString();
    }
}
