#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTranslator>
#include <QTreeView>
#include <QtMath>
#include <functional>

#include "app/programfont.h"
#include "app/qttranslations.h"
#include "basicdata/tformxzyg.h"
#include "core/messageservice.h"
#include "core/text/textformat.h"
#include "core/widgets/listgridview.h"
#include "fixture/apptest.h"
#include "reports/tformgzsc.h"

namespace {

// A text as a field or a cell shows it, the room it has there and the font it is drawn in.
struct Shown
{
    QString where;
    QString text;
    int room;
    QFont font;
    QString expected = {}; // the text itself, where the case says
};

// The room a line edit gives its text: what QLineEdit paints into, the inner 2 px at each side left out.
Shown inEdit(QLineEdit *edit, const QString &where)
{
    QStyleOptionFrame frame;
    frame.initFrom(edit);
    frame.rect = edit->contentsRect();
    frame.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit) : 0;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit).marginsRemoved(edit->textMargins());
    return {where, edit->text(), contents.width() - 2 * 2, edit->font()};
}

// The room of a cell's text: the cell less the margin the item view keeps at each side.
Shown inCell(QAbstractItemView *view, const QModelIndex &index, const QString &where)
{
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    QFont font = view->font();
    if (const QVariant cellFont = index.data(Qt::FontRole); cellFont.isValid())
        font = qvariant_cast<QFont>(cellFont).resolve(font);
    return {where, index.data().toString(), view->visualRect(index).width() - 2 * margin, font};
}

// The program's language, its translations of Qt's dialogs and its font, as it starts with them.
class CutOffTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_font = QApplication::font();
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        m_translator = installQtTranslations(*qApp);
        installProgramFont();
    }
    void TearDown() override
    {
        // The other tests of this program read Qt's texts untranslated, in the default font.
        if (m_translator)
            QCoreApplication::removeTranslator(m_translator);
        delete m_translator;
        QApplication::setFont(m_font);
        QLocale::setDefault(m_locale);
        AppTest::TearDown();
    }

private:
    QFont m_font;
    QLocale m_locale;
    QTranslator *m_translator = nullptr;
};

struct CutOffCase
{
    const char *what;
    std::function<QList<Shown>()> show;
};

TEST_F(CutOffTest, FieldsAndCellsShowWhatTheyHoldWhole)
{
    const QList<CutOffCase> cases = {
        {"the wage slips' largest amounts, and the range dates as the screen opens",
         [this] {
             // The screen opens on the current month.
             const QDate today = QDate::currentDate();
             run("insert into jjgzbak(nf,yf,rq,ygbh,ygxm,gxdj,sl,je) values(?,?,?,'E01','张三',1,?,?)",
                 {today.year(), today.month(), TextFormat::dbDateText(today), 987654942.2, 987654942.2});
             run("insert into jjgzbak(nf,yf,rq,ygbh,ygxm,gxdj,sl,je) values(?,?,?,'E02','李四',1,?,?)",
                 {today.year(), today.month(), TextFormat::dbDateText(today), 1, 1});
             auto *screen = new TFormgzsc;
             screen->setAttribute(Qt::WA_DeleteOnClose);
             screen->show();
             QList<Shown> shown;
             for (const char *edit : {"Edit3", "Edit4"})
                 shown << inEdit(screen->findChild<QLineEdit *>(edit), QString::fromLatin1(edit));
             QTest::mouseClick(screen->findChild<QPushButton *>("spSkinButton2"), Qt::LeftButton);
             auto *grid = screen->findChild<ListGridView *>("DBGrid1");
             for (int column : {5, 11})
                 shown << inCell(grid, grid->model()->index(0, column),
                                 grid->model()->headerData(column, Qt::Horizontal).toString());
             screen->close();
             return shown;
         }},
        {"a new employee's thirteen-digit number and hourly rate",
         [this] {
             auto *dialog = new TFormxzyg;
             dialog->setAttribute(Qt::WA_DeleteOnClose);
             dialog->show();
             QApplication::setActiveWindow(dialog);
             // The number goes where the dialog puts the focus; the rate after a click into its field.
             const QString digits = QStringLiteral("1234567890123");
             QTest::keyClicks(QApplication::focusWidget(), digits);
             auto *rate = dialog->findChild<QLineEdit *>("Edit3");
             QTest::mouseClick(rate, Qt::LeftButton);
             QTest::keyClicks(rate, digits);
             QList<Shown> shown;
             for (const char *edit : {"Edit1", "Edit3"}) {
                 shown << inEdit(dialog->findChild<QLineEdit *>(edit), QString::fromLatin1(edit));
                 shown.last().expected = digits;
             }
             dialog->close();
             return shown;
         }},
        {"the file dialog's type and date of a folder and a workbook",
         [this] {
             QDir dir(folder());
             dir.mkpath(QStringLiteral("文件/报表"));
             dir.cd(QStringLiteral("文件"));
             QFile workbook(dir.filePath(QStringLiteral("工资.xls")));
             workbook.open(QIODevice::WriteOnly);
             workbook.write("x");
             workbook.close();
             QList<Shown> shown;
             onNextModal([&](QWidget *dialog) {
                 auto *view = dialog->findChild<QTreeView *>();
                 QAbstractItemModel *model = view->model();
                 // The folder is read by a thread of Qt's: its two entries come a moment after the dialog.
                 for (int wait = 0; wait < 40 && model->rowCount(view->rootIndex()) < 2; ++wait)
                     QTest::qWait(20);
                 const QModelIndex root = view->rootIndex();
                 for (int row = 0; row < model->rowCount(root); ++row) {
                     const QString name = model->index(row, 0, root).data().toString();
                     const QFileInfo file(dir.filePath(name));
                     shown << inCell(view, model->index(row, 2, root), name);
                     shown.last().expected = file.isDir() ? QStringLiteral("文件夹") : QStringLiteral("Excel 电子表格");
                     shown << inCell(view, model->index(row, 3, root), name);
                     shown.last().expected = TextFormat::dateText(file.lastModified());
                 }
                 // The way a clerk leaves: Esc.
                 QTest::keyClick(dialog, Qt::Key_Escape);
             });
             QtMessageService().openFileName(QString(), dir.path(), QStringLiteral("excel (*.xls)"));
             EXPECT_EQ(shown.size(), 4);
             return shown;
         }},
    };
    for (const CutOffCase &c : cases) {
        const QList<Shown> shown = c.show();
        EXPECT_FALSE(shown.isEmpty()) << c.what;
        for (const Shown &s : shown) {
            EXPECT_FALSE(s.text.isEmpty()) << c.what << ": " << s.where.toStdString();
            if (!s.expected.isEmpty()) {
                EXPECT_EQ(s.text.toStdString(), s.expected.toStdString()) << c.what << ": " << s.where.toStdString();
            }
            // Laid out in fractions of a pixel: a text a fraction wider than its room is cut short.
            EXPECT_LE(qCeil(QFontMetricsF(s.font).horizontalAdvance(s.text)), s.room)
                << c.what << ": " << s.where.toStdString() << " \"" << s.text.toStdString() << "\"";
        }
    }
}

} // namespace
