#pragma once

#include <QComboBox>
#include <QDate>
#include <QTimer>

#include "basicdata/basiclisttest.h"
#include "core/data/datasetmodel.h"

// The pay screens driven as a clerk drives them, on a few employees.
class PayTest : public BasicListTest
{
protected:
    void SetUp() override
    {
        BasicListTest::SetUp();
        run("insert into ryk(ygbh,ygxm,pyzjh,bmmc,jsdj) values('E01','张三','zs','裁剪车间',25),"
            "('E02','李四','ls','缝制车间',18.5),('E03','张小明','zxm','缝制车间',20)");
    }

    template <class Screen> Screen *openScreen()
    {
        auto *screen = new Screen;
        screen->show();
        QApplication::processEvents();
        return screen;
    }

    static void enter(const QWidget *root, const QString &edit)
    {
        QTest::keyClick(find<QLineEdit>(root, edit), Qt::Key_Return);
    }

    static void setCombo(const QWidget *root, const QString &box, const QString &text)
    {
        find<QComboBox>(root, box)->setEditText(text);
    }

    // The visible cells of a grid, one row a line ("序号" included).
    static QStringList gridRows(const QWidget *root, const QString &grid)
    {
        return gridTexts(find<ListGridView>(root, grid));
    }

    static QString panel(const QWidget *root, const QString &bar, int index)
    {
        return find<PanelStatusBar>(root, bar)->panelText(index);
    }

    // Whether `action` opened a modal dialog (which is closed again at once).
    static bool opensDialog(const std::function<void()> &action)
    {
        bool opened = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&opened] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened = true;
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->done(0);
            }
        });
        timer.start(10);
        action();
        QTest::qWait(50);
        return opened;
    }

    struct Refusal
    {
        const char *edit;
        const char *text;
        QString message;
    };
    // For each case: the edits get `valid`, the case's edit its text, and `save` is clicked; the message must be
    // the case's and `written` (a count of rows) must stay 0.
    void expectRefusals(const QWidget *screen, const QList<std::pair<const char *, const char *>> &valid,
                        const QList<Refusal> &cases, const char *save, const QString &written,
                        const std::function<void()> &alsoCheck = {})
    {
        for (const Refusal &c : cases) {
            for (const auto &[edit, text] : valid)
                find<QLineEdit>(screen, edit)->setText(text);
            find<QLineEdit>(screen, c.edit)->setText(c.text);
            click(screen, save);
            EXPECT_EQ(takeTexts(), QStringList{c.message}) << c.edit << " " << c.text;
            EXPECT_EQ(scalar(written).toInt(), 0) << c.edit << " " << c.text;
            if (alsoCheck)
                alsoCheck();
        }
    }

    static QString today() { return QDate::currentDate().toString("yyyy-MM-dd"); }
    static QString todayStored() { return today() + " 00:00:00"; }
    static QString thisYear() { return QDate::currentDate().toString("yyyy"); }
    static QString thisMonth() { return QDate::currentDate().toString("MM"); }
};
