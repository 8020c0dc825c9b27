#pragma once

#include <QClipboard>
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

    // Enter in an edit the clerk is in.
    static void enter(const QWidget *root, const QString &edit)
    {
        auto *line = find<QLineEdit>(root, edit);
        ASSERT_EQ(line->window()->focusWidget(), line) << "Enter would not reach " << edit.toStdString();
        QTest::keyClick(line, Qt::Key_Return);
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
        const char *refused = nullptr;
        for (const Refusal &c : cases) {
            // The field refused last gets its valid value back first: the way to the others passes it, and
            // leaving it would be checked. Each field is typed once, the case's own with the case's text.
            const auto isEdit = [](const char *edit, const char *other) {
                return other && QLatin1String(edit) == QLatin1String(other);
            };
            for (const auto &[edit, text] : valid) {
                if (isEdit(edit, refused) && !isEdit(edit, c.edit))
                    type(screen, edit, text);
            }
            for (const auto &[edit, text] : valid) {
                if (!isEdit(edit, refused) && !isEdit(edit, c.edit))
                    type(screen, edit, text);
            }
            refused = c.edit;
            type(screen, c.edit, c.text);
            // What the keys cannot type (a key filter drops it) the clerk pastes.
            if (find<QLineEdit>(screen, c.edit)->text() != c.text) {
                QApplication::clipboard()->setText(c.text);
                QTest::keyClick(find<QLineEdit>(screen, c.edit), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(find<QLineEdit>(screen, c.edit), Qt::Key_V, Qt::ControlModifier);
                ASSERT_EQ(find<QLineEdit>(screen, c.edit)->text(), c.text);
            }
            click(screen, save);
            // A field checked when it is left (the date) names the fault already as the click on the button leaves
            // it, and the save names it again.
            const QStringList texts = takeTexts();
            EXPECT_TRUE(!texts.isEmpty() && texts.count(c.message) == texts.size())
                << c.edit << " " << c.text << ": " << texts.join(" / ").toStdString();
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
