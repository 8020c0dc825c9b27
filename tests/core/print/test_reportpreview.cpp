#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <optional>

#include "core/command.h"
#include "core/data/dataset.h"
#include "core/data/tdbhouse.h"
#include "core/files/biffreader.h"
#include "core/files/gridexport.h"
#include "core/files/gridpackexport.h"
#include "core/print/reportdesigncanvas.h"
#include "core/print/reportdesigner.h"
#include "core/print/reportpageview.h"
#include "core/print/reportpreview.h"
#include "core/widgets/gridpackview.h"
#include "core/widgets/listgridview.h"
#include "fixture/apptest.h"
#include "fixture/filefault.h"
#include "fixture/longwork.h"

namespace {

// Runs `action` on each widget of type T as it shows.
template <class T> class OnShow : public QObject
{
public:
    explicit OnShow(std::function<void(T *)> action) : m_action(std::move(action)) { qApp->installEventFilter(this); }
    ~OnShow() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *widget = qobject_cast<T *>(watched))
                m_action(widget);
        return false;
    }

private:
    std::function<void(T *)> m_action;
};

class ReportPreviewTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        for (int i = 1; i <= 30; ++i)
            run("insert into hfsck(ygbh,ygxm,bmmc,je,sfje) values(?,?,?,?,?)",
                {QString("E%1").arg(i, 2, 10, QChar('0')), QString("员工%1").arg(i), "缝制车间", i * 10.0, i * 10.0});
    }
    // Ten slips a page, over the slip dataset of the data module.
    static Report slips()
    {
        Report report;
        report.title = "工资单";
        ReportBand &band = report.addBand(BandKind::MasterData, 27);
        band.dataset = "qkdst_s";
        band.addField({0, 0, 30, 8}, "ygbh");
        band.addField({40, 0, 40, 8}, "ygxm");
        band.addField({90, 0, 30, 8}, "sfje", "0.00");
        return report;
    }
    // One page with a heading and nothing else.
    static Report onePage()
    {
        Report report;
        report.addBand(BandKind::PageHeader, 8).addText({0, 0, 60, 8}, "工资单");
        return report;
    }
    static void trigger(QWidget *window, const char *action)
    {
        auto *a = window->findChild<QAction *>(action);
        ASSERT_TRUE(a) << action;
        a->trigger();
    }
    // 打印 to a file: the clerk picks the file printer, types the file's name over the dialog's and clicks 打印,
    // answering 是 when asked whether to replace an older file.
    static void printToFile(QWidget *preview, const QString &path)
    {
        onNextModal([path](QWidget *dialog) {
            auto *printers = dialog->findChild<QComboBox *>("printers");
            EXPECT_TRUE(printers->hasFocus());      // the dialog opens on the list of printers
            QTest::keyClick(printers, Qt::Key_End); // the file printer comes last
            EXPECT_EQ(printers->currentIndex(), printers->count() - 1);
            typeInto(dialog->findChild<QLineEdit *>("filename"), path);
            if (QFileInfo::exists(path))
                onNextModal([](QWidget *box) {
                    QTest::mouseClick(static_cast<QMessageBox *>(box)->button(QMessageBox::Yes), Qt::LeftButton);
                });
            QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        trigger(preview, "print");
    }
};

TEST_F(ReportPreviewTest, PagesAreNavigatedAndZoomed)
{
    ReportPreview preview(slips());
    preview.show();
    ASSERT_EQ(preview.reportLayout().pageCount(), 3);
    EXPECT_EQ(preview.currentPage(), 0);
    trigger(&preview, "nextPage");
    EXPECT_EQ(preview.currentPage(), 1);
    trigger(&preview, "lastPage");
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_EQ(preview.findChild<QSpinBox *>("pageEdit")->value(), 3);
    trigger(&preview, "priorPage");
    EXPECT_EQ(preview.currentPage(), 1);
    // Typing a page number goes there; a zoom keeps the page in view.
    auto *pageEdit = preview.findChild<QSpinBox *>("pageEdit");
    QTest::mouseClick(pageEdit->findChild<QLineEdit *>(), Qt::LeftButton);
    QTest::keyClick(pageEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(pageEdit, "1");
    QTest::keyClick(pageEdit, Qt::Key_Return);
    EXPECT_EQ(preview.currentPage(), 0);
    trigger(&preview, "lastPage");
    auto *view = preview.findChild<ReportPageView *>("pageView");
    const int width = view->pageSizePx().width();
    trigger(&preview, "zoomIn");
    EXPECT_GT(view->pageSizePx().width(), width);
    EXPECT_EQ(preview.currentPage(), 2);
}

// A year's wage check runs to 20,000 pages, beyond what one widget's height can hold; the last is still reached.
TEST_F(ReportPreviewTest, TheLastOfFifteenThousandPagesIsReachedAndShown)
{
    run("with recursive n(i) as (select 1 union all select i + 1 from n where i < 15000) "
        "insert into hfsck(ygbh,ygxm,sfje) select printf('F%05d', i), 'x', i from n");
    Report report = slips();
    report.bands[0].height = 250; // a record a page
    ReportPreview preview(report);
    preview.show();
    ASSERT_EQ(preview.reportLayout().pageCount(), 15030);
    trigger(&preview, "lastPage");
    EXPECT_EQ(preview.currentPage(), 15029);
    EXPECT_EQ(preview.findChild<QSpinBox *>("pageEdit")->value(), 15030);
    trigger(&preview, "priorPage");
    EXPECT_EQ(preview.currentPage(), 15028);
    const QImage shown = preview.findChild<ReportPageView *>("pageView")->viewport()->grab().toImage();
    int white = 0;
    for (int y = 0; y < shown.height(); y += 4) {
        for (int x = 0; x < shown.width(); x += 4)
            white += shown.pixelColor(x, y) == QColor(Qt::white);
    }
    EXPECT_GT(white, shown.width() * shown.height() / 16 / 2) << "a page fills most of the view";
}

// The page edit still holds the focus while the window is torn down; its last signal must not reach the laid-out
// pages (caught by the address sanitizer).
TEST_F(ReportPreviewTest, ClosingWhileAPageNumberIsTypedIsSafe)
{
    auto *preview = new ReportPreview(slips());
    preview->show();
    QApplication::setActiveWindow(preview);
    auto *pageEdit = preview->findChild<QSpinBox *>("pageEdit");
    QTest::mouseClick(pageEdit->findChild<QLineEdit *>(), Qt::LeftButton);
    QTest::keyClick(pageEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(pageEdit, "2");
    ASSERT_TRUE(pageEdit->hasFocus());
    delete preview;
    EXPECT_TRUE(takeTexts().isEmpty());
}

TEST_F(ReportPreviewTest, ExportsPdfImagesAndWorkbook)
{
    ReportPreview preview(slips());
    preview.show();

    msg().answerFile(folder() + "/slips.pdf");
    trigger(&preview, "savePdf");
    EXPECT_EQ(takeTexts(), QStringList{"PDF文件已保存到：" + QDir::toNativeSeparators(folder() + "/slips.pdf")});
    QFile pdf(folder() + "/slips.pdf");
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    msg().answerFile(folder() + "/slips.png");
    trigger(&preview, "exportImage");
    EXPECT_EQ(takeTexts(), QStringList{"图片已保存到：" + folder() + "/slips_1.png … slips_3.png"});
    for (int page = 1; page <= 3; ++page) {
        const QImage image(folder() + QString("/slips_%1.png").arg(page));
        ASSERT_FALSE(image.isNull()) << page;
        EXPECT_NEAR(image.width(), 794, 2); // A4 at the screen's 96 dpi
    }
    msg().answerFile(folder() + "/slips.jpg");
    trigger(&preview, "exportImage");
    EXPECT_FALSE(QImage(folder() + "/slips_3.jpg").isNull());
    EXPECT_EQ(takeTexts(), QStringList{"图片已保存到：" + folder() + "/slips_1.jpg … slips_3.jpg"});

    msg().answerFile(folder() + "/slips.xls");
    trigger(&preview, "exportXls");
    EXPECT_EQ(takeTexts(), QStringList{"Excel文件已保存到：" + folder() + "/slips.xls"});
    EXPECT_EQ(msg().openedPaths(), QStringList{folder() + "/slips.xls"});
    BiffReader xls(folder() + "/slips.xls");
    ASSERT_TRUE(xls.ok());
    // Ten lines of three cells a page, a blank row between pages.
    EXPECT_EQ(xls.cell(0, 0)->text, "E01");
    EXPECT_EQ(xls.cell(0, 1)->text, "员工1");
    EXPECT_EQ(xls.cell(0, 2)->number, 10); // numbers as numbers
    EXPECT_EQ(xls.cell(9, 2)->number, 100);
    EXPECT_FALSE(xls.cell(10, 0));
    EXPECT_EQ(xls.cell(11, 0)->text, "E11");
    EXPECT_EQ(xls.cell(31, 1)->text, "员工30");

    // A file that cannot be written says so.
    msg().answerFile(folder() + "/no such folder/slips.xls");
    trigger(&preview, "exportXls");
    const QStringList texts = takeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("Excel文件保存失败！")) << texts[0].toStdString();
}

// Every export says where its file went, or why it could not write it: a full disk, a folder without permission,
// a folder of the file's name in its place. Either way no half-written file stays in the folder.
TEST_F(ReportPreviewTest, EveryExportSaysWhereItWentOrWhyNot)
{
    ReportPreview preview(slips());
    preview.show();
    ListGridView grid;
    grid.setDataset(dbhouse->qkdst, {{QString(), "序号"}, {"ygbh", "员工编号"}, {"sfje", "实发金额"}});
    dbhouse->qkdst->open();
    GridPackView pack;
    pack.setDataset(dbhouse->qkdst, {{"ygbh", "员工编号"}, {"ygxm", "员工姓名"}});
    // The screens' export buttons run the grid exports as commands.
    QPushButton gridButton, packButton;
    connectCommand(&gridButton, &QPushButton::clicked, &gridButton, [&] { ExportGridToXls(&grid); });
    connectCommand(&packButton, &QPushButton::clicked, &packButton, [&] { GridPackExport::ExportGridEh(&pack); });

    const QString out = folder() + "/out/";
    QDir().mkpath(out);
    struct Export
    {
        const char *name;
        std::function<void()> run;
        QString typed;   // the file chosen
        QString written; // the file the messages name
        QString saved;   // said when it is written
        QString what;    // the failure's first words
    };
    const QList<Export> exports = {
        {"PDF", [&] { trigger(&preview, "savePdf"); }, "slips.pdf", "slips.pdf", "PDF文件已保存到：%1", "PDF文件"},
        {"pictures", [&] { trigger(&preview, "exportImage"); }, "slips.png", "slips_1.png",
         "图片已保存到：%1 … slips_3.png", "图片"},
        {"report workbook", [&] { trigger(&preview, "exportXls"); }, "slips.xls", "slips.xls", "Excel文件已保存到：%1",
         "Excel文件"},
        {"grid", [&] { QTest::mouseClick(&gridButton, Qt::LeftButton); }, "grid.xls", "grid.xls",
         "数据导出完毕！\nExcel文件已保存到：%1", "Excel文件"},
        {"grid pack", [&] { QTest::mouseClick(&packButton, Qt::LeftButton); }, "pack.xls", "pack.xls",
         "导出成功！\n文件已保存到：%1", "文件"},
    };
    struct Fault
    {
        const char *name;
        std::optional<FileFault::Kind> kind;
        QString cause;       // empty: written
        bool folder = false; // a folder of the file's name is in its place
    };
    const Fault faults[] = {
        {"written", std::nullopt, QString()},
        {"a full disk", FileFault::DiskFull, "磁盘空间不足，写不下 %1"},
        {"no permission", FileFault::NoPermission, "没有写入权限，不能写 %1"},
        {"a folder of the name", std::nullopt, "%1 是一个文件夹，文件不能写在它的位置上", true},
    };
    for (const Fault &fault : faults) {
        for (const Export &e : exports) {
            SCOPED_TRACE(std::string(fault.name) + ", " + e.name);
            QDir(out).removeRecursively();
            QDir().mkpath(out);
            if (fault.folder)
                QDir().mkpath(out + e.written);
            std::unique_ptr<FileFault> injected;
            if (fault.kind)
                injected = std::make_unique<FileFault>(*fault.kind, out);
            msg().answerFile(out + e.typed);
            e.run();
            injected.reset();
            const QString written = out + e.written;
            if (fault.cause.isEmpty()) {
                EXPECT_EQ(takeTexts(), QStringList{e.saved.arg(written)});
                EXPECT_TRUE(QFile::exists(written));
            } else {
                EXPECT_EQ(takeTexts(), QStringList{e.what + "保存失败！" + fault.cause.arg(written)});
                EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList());
                EXPECT_EQ(QFileInfo(written).isDir(), fault.folder);
            }
        }
    }
}

// A long save or print shows the busy cursor at once, then a dialog with the page it is at and 取消, while the
// windows keep repainting. Meanwhile the preview cannot be closed and no second save starts. 取消 stops the work
// and leaves no file: an older file of the name stays as it was.
TEST_F(ReportPreviewTest, ALongSaveShowsItsProgressAndCancelLeavesNoFile)
{
    run("with recursive n(i) as (select 1 union all select i + 1 from n where i < 170) "
        "insert into hfsck(ygbh,ygxm,sfje) select printf('F%03d', i), 'x', i from n");
    auto *preview = new ReportPreview(slips());
    preview->show();
    QWidget screen; // a list screen with its export button
    auto *grid = new ListGridView(&screen);
    grid->setDataset(dbhouse->qkdst, {{QString(), "序号"}, {"ygbh", "员工编号"}, {"sfje", "实发金额"}});
    auto *gridButton = new QPushButton(&screen);
    connectCommand(gridButton, &QPushButton::clicked, gridButton, [grid] { ExportGridToXls(grid); });
    auto *pack = new GridPackView(&screen);
    pack->setDataset(dbhouse->qkdst, {{"ygbh", "员工编号"}, {"ygxm", "员工姓名"}});
    auto *packButton = new QPushButton(&screen);
    connectCommand(packButton, &QPushButton::clicked, packButton, [pack] { GridPackExport::ExportGridEh(pack); });
    screen.show();
    const LongWork slow;

    struct Case
    {
        const char *name;
        std::function<void()> run;
        QWidget *window; // where the export was started
        const char *file;
        QString said;               // by the dialog when it shows
        QStringList questions;      // before the export starts
        bool inPrintDialog = false; // the file is chosen in the print dialog, not in a file dialog
    };
    const QList<Case> cases = {
        {"PDF",
         [&] { trigger(preview, "savePdf"); },
         preview,
         "slips.pdf",
         "正在保存PDF文件：第 %1 页，共 20 页",
         {folder() + "/PDF/slips.pdf 已存在，要替换它吗？"}},
        {"print to a file",
         [&] { printToFile(preview, folder() + "/print to a file/print.pdf"); },
         preview,
         "print.pdf",
         "正在打印：第 %1 页，共 20 页",
         {},
         true},
        {"pictures",
         [&] { trigger(preview, "exportImage"); },
         preview,
         "slips.png",
         "正在保存图片：第 %1 页，共 20 页",
         {}}, // the pages' files are not that one
        {"report workbook",
         [&] { trigger(preview, "exportXls"); },
         preview,
         "slips.xls",
         "正在保存Excel文件：第 %1 页，共 20 页",
         {folder() + "/report workbook/slips.xls 已存在，要替换它吗？"}},
        {"grid",
         [&] { QTest::mouseClick(gridButton, Qt::LeftButton); },
         &screen,
         "grid.xls",
         "正在导出Excel文件：第 %1 行，共 200 行",
         {folder() + "/grid/grid.xls 已存在，要替换它吗？"}},
        {"grid pack",
         [&] { QTest::mouseClick(packButton, Qt::LeftButton); },
         &screen,
         "pack.xls",
         "正在导出文件：第 %1 行，共 200 行",
         {folder() + "/grid pack/pack.xls\n文件名已存在，是否覆盖   "}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = folder() + "/" + c.name + "/";
        QDir().mkpath(out);
        {
            QFile old(out + c.file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("older file");
        }
        QStringList seen;
        bool closed = true;
        int dialogs = 0;
        // The clerk waits for the dialog, tries to close the preview and to save again, then clicks 取消.
        const OnShow<QProgressDialog> clerk([&](QProgressDialog *progress) {
            ++dialogs;
            seen << (QApplication::overrideCursor() ? QString::number(QApplication::overrideCursor()->shape())
                                                    : "none");
            QTimer::singleShot(0, progress, [&, progress] {
                seen << progress->labelText();
                closed = c.window->close();
                trigger(preview, "savePdf");
                QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
            });
        });
        dbhouse->qkdst->open();
        if (!c.inPrintDialog)
            msg().answerFile(out + c.file);
        if (!c.questions.isEmpty())
            msg().answer(true);
        c.run();
        EXPECT_EQ(dialogs, 1);
        ASSERT_EQ(seen.size(), 2);
        EXPECT_EQ(seen[0], QString::number(Qt::BusyCursor));
        bool ok = false;
        const int at = seen[1].section("第 ", 1).section(' ', 0, 0).toInt(&ok);
        EXPECT_TRUE(ok && at > 1) << seen[1].toStdString();
        EXPECT_EQ(seen[1], c.said.arg(at));
        EXPECT_FALSE(closed);
        EXPECT_TRUE(c.window->isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(takeTexts(), c.questions) << "取消 says nothing more";
        EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{c.file});
        QFile old(out + c.file);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "older file");
    }
    // Closed once the work is over.
    EXPECT_TRUE(preview->close());
    EXPECT_TRUE(screen.close());
    delete preview;
}

// 打印 to a file and 导出图片 write their files under temporary names and put them in place only when all are
// complete: 取消, a full disk or a folder without permission leaves the files that were there as they were, byte for
// byte, and nothing beside them. Once written, the message says where the files went; pictures of an earlier
// export beyond this one's pages are left as they are.
TEST_F(ReportPreviewTest, PrintToAFileAndPicturesKeepTheOlderFilesOnCancelAndFailure)
{
    run("with recursive n(i) as (select 1 union all select i + 1 from n where i < 170) "
        "insert into hfsck(ygbh,ygxm,sfje) select printf('F%03d', i), 'x', i from n");
    ReportPreview preview(slips());
    preview.show();
    ASSERT_EQ(preview.reportLayout().pageCount(), 20);
    const QString out = folder() + "/out/";
    QStringList pictures;
    for (int page = 1; page <= 20; ++page)
        pictures << QString("slips_%1.png").arg(page);

    struct Export
    {
        const char *name;
        std::function<void()> run;
        QStringList older;   // in the folder before
        QStringList written; // by the export
        QString question;    // answered 是 before the work
        QString saved;       // said when written
        QString what;        // a failure's first words
    };
    const QList<Export> exports = {
        {"print to a file",
         [&] { printToFile(&preview, out + "print.pdf"); },
         {"print.pdf"},
         {"print.pdf"},
         QString(), // asked by the print dialog
         "PDF文件已保存到：" + out + "print.pdf",
         "PDF文件保存失败！"},
        {"pictures",
         [&] {
             msg().answerFile(out + "slips.png");
             msg().answer(true);
             trigger(&preview, "exportImage");
         },
         {"slips_1.png", "slips_2.png", "slips_21.png"},
         pictures,
         out + "slips_1.png 等 2 个文件已存在，要替换它们吗？",
         "图片已保存到：" + out + "slips_1.png … slips_20.png",
         "图片保存失败！"},
    };
    struct Outcome
    {
        const char *name;
        bool cancel;
        std::optional<FileFault::Kind> fault;
        QString cause;      // of the first file written, or of the folder
        QString folderInAt; // a folder stands where this file goes, when the export writes it
    };
    const Outcome outcomes[] = {
        {"取消", true, std::nullopt, QString()},
        {"a full disk", false, FileFault::DiskFull, "磁盘空间不足，写不下 %1"},
        {"no permission", false, FileFault::NoPermission, "没有写入权限，不能写 %1"},
        {"a folder where the third page goes", false, std::nullopt, "%1 是一个文件夹，文件不能写在它的位置上",
         "slips_3.png"},
        {"written", false, std::nullopt, QString()},
    };
    const auto contents = [&] {
        QMap<QString, QByteArray> files;
        for (const QString &name : QDir(out).entryList(QDir::Files | QDir::Hidden)) {
            QFile file(out + name);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            files.insert(name, file.readAll());
        }
        return files;
    };
    for (const Export &e : exports) {
        for (const Outcome &o : outcomes) {
            if (!o.folderInAt.isEmpty() && !e.written.contains(o.folderInAt))
                continue;
            SCOPED_TRACE(std::string(e.name) + ", " + o.name);
            QDir(out).removeRecursively();
            QDir().mkpath(out + o.folderInAt);
            for (const QString &name : e.older) {
                QFile file(out + name);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("older " + name.toUtf8());
            }
            const QMap<QString, QByteArray> before = contents();
            std::optional<LongWork> slow;
            std::unique_ptr<OnShow<QProgressDialog>> clerk;
            int cancelledAt = 0;
            if (o.cancel) {
                slow.emplace();
                clerk = std::make_unique<OnShow<QProgressDialog>>([&](QProgressDialog *progress) {
                    QTimer::singleShot(0, progress, [&, progress] {
                        cancelledAt = progress->value();
                        QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
                    });
                });
            }
            std::unique_ptr<FileFault> injected;
            if (o.fault)
                injected = std::make_unique<FileFault>(*o.fault, out);
            e.run();
            injected.reset();
            clerk.reset();
            slow.reset();

            const QMap<QString, QByteArray> after = contents();
            QStringList said = e.question.isEmpty() ? QStringList() : QStringList{e.question};
            if (o.name == std::string("written")) {
                EXPECT_EQ(takeTexts(), said << e.saved);
                QStringList names = e.older + e.written;
                names.sort();
                names.removeDuplicates();
                EXPECT_EQ(after.keys(), names);
                for (const QString &name : e.written)
                    EXPECT_TRUE(after[name].startsWith(name.endsWith(".pdf") ? "%PDF-" : "\x89PNG"))
                        << name.toStdString();
                for (const QString &name : e.older) {
                    if (!e.written.contains(name)) {
                        EXPECT_EQ(after[name], before[name]) << name.toStdString();
                    }
                }
                continue;
            }
            if (o.cancel) {
                EXPECT_GT(cancelledAt, 1) << "cancelled after some pages were written";
                EXPECT_EQ(takeTexts(), said);
            } else {
                const QString at = out + (o.folderInAt.isEmpty() ? e.written.first() : o.folderInAt);
                EXPECT_EQ(takeTexts(), said << e.what + o.cause.arg(at));
            }
            EXPECT_EQ(after, before);
        }
    }
}

// A sheet holds 65536 rows: a longer report is not cut at the last of them.
TEST_F(ReportPreviewTest, AReportLongerThanASheetIsNotExportedCut)
{
    run("with recursive n(i) as (select 1 union all select i + 1 from n where i < 66000) "
        "insert into hfsck(ygbh,ygxm,sfje) select printf('F%05d', i), 'x', i from n");
    ReportPreview preview(slips());
    preview.show();
    msg().answerFile(folder() + "/long.xls");
    trigger(&preview, "exportXls");
    const QStringList texts = takeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("Excel文件保存失败！")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains("超出 Excel 文件的范围")) << texts[0].toStdString();
    EXPECT_FALSE(QFile::exists(folder() + "/long.xls"));
}

// A name typed without an extension is saved with the one of its file type, as the clerk's system opens it. A
// picture's name keeps a picture's extension and its data that format: a name typed with another extension is
// kept whole and gets ".png". The message names the files written, of one page as of several.
TEST_F(ReportPreviewTest, NamesGetTheExtensionsOfTheirFileTypes)
{
    ReportPreview preview(slips());
    preview.show();
    ReportPreview onePage(ReportPreviewTest::onePage());
    onePage.show();
    ASSERT_EQ(onePage.reportLayout().pageCount(), 1);
    struct Case
    {
        ReportPreview *preview;
        const char *action;
        const char *typed;
        const char *written;
        QByteArray format; // of a picture
        QString saved;
    };
    const QString at = folder();
    for (const Case &c :
         {Case{&preview, "savePdf", "/slips", "/slips.pdf", {}, "PDF文件已保存到：" + at + "/slips.pdf"},
          Case{&preview, "exportImage", "/page", "/page_1.png", "png",
               "图片已保存到：" + at + "/page_1.png … page_3.png"},
          Case{&preview, "exportImage", "/w.pdf", "/w.pdf_1.png", "png",
               "图片已保存到：" + at + "/w.pdf_1.png … w.pdf_3.png"},
          Case{&preview, "exportImage", "/w.JPEG", "/w_1.JPEG", "jpeg", "图片已保存到：" + at + "/w_1.JPEG … w_3.JPEG"},
          Case{&onePage, "exportImage", "/p.pdf", "/p.pdf.png", "png", "图片已保存到：" + at + "/p.pdf.png"},
          Case{&onePage, "exportImage", "/one", "/one.png", "png", "图片已保存到：" + at + "/one.png"},
          Case{&preview, "exportXls", "/book", "/book.xls", {}, "Excel文件已保存到：" + at + "/book.xls"}}) {
        SCOPED_TRACE(c.typed);
        msg().answerFile(folder() + c.typed);
        trigger(c.preview, c.action);
        EXPECT_EQ(takeTexts(), QStringList{c.saved});
        EXPECT_TRUE(QFileInfo::exists(folder() + c.written));
        EXPECT_FALSE(QFileInfo::exists(folder() + c.typed));
        if (!c.format.isEmpty()) {
            EXPECT_EQ(QImageReader::imageFormat(folder() + c.written), c.format);
        }
    }
    EXPECT_EQ(QDir(folder()).entryList({"w_*.pdf"}), QStringList());
    EXPECT_EQ(msg().openedPaths(), QStringList{folder() + "/book.xls"});
}

// Every export saves under the extension of its file type and writes that type. A name with the extension of a
// type the dialog offers keeps it and is written as that type, whatever the list shows ("报表.jpg" a JPEG with the
// list left at its first type). Any other name (".11" of a month, a type not offered) gets the chosen type's
// extension added, and the question before replacing names the file so made.
TEST_F(ReportPreviewTest, ANameWithoutItsTypesExtensionGetsItAndTheReplaceQuestionNamesThatFile)
{
    ReportPreview preview(slips());
    preview.show();
    ReportPreview onePage(ReportPreviewTest::onePage());
    onePage.show();
    QWidget screen; // a list screen with both grids
    auto *grid = new ListGridView(&screen);
    grid->setDataset(dbhouse->qkdst, {{QString(), "序号"}, {"ygbh", "员工编号"}, {"sfje", "实发金额"}});
    auto *pack = new GridPackView(&screen);
    pack->setDataset(dbhouse->qkdst, {{"ygbh", "员工编号"}, {"ygxm", "员工姓名"}});
    screen.show();
    dbhouse->qkdst->open();

    struct Export
    {
        const char *name;
        std::function<void()> run;
        const char *filter; // chosen in the save dialog; none: the list left at its first type
        const char *extension, *other;
        QString saved;      // said once written
        QString question;   // before replacing
        QStringList others; // typed with the extension of another type offered
    };
    const QString replace = "%1 已存在，要替换它吗？";
    const QList<Export> exports = {
        {"PDF", [&] { trigger(&preview, "savePdf"); }, "(*.pdf)", "pdf", "xls", "PDF文件已保存到：%1", replace},
        {"report workbook", [&] { trigger(&preview, "exportXls"); }, "(*.xls)", "xls", "pdf", "Excel文件已保存到：%1",
         replace},
        {"list workbook", [&] { ExportGridToXls(grid); }, "(*.xls)", "xls", "pdf",
         "数据导出完毕！\nExcel文件已保存到：%1", replace},
        {"picture, list left at PNG",
         [&] { trigger(&onePage, "exportImage"); },
         "",
         "png",
         "xls",
         "图片已保存到：%1",
         replace,
         {"报表.jpg", "r.jpeg", "R.JPG"}},
        {"picture as JPEG",
         [&] { trigger(&onePage, "exportImage"); },
         "JPEG",
         "jpg",
         "xls",
         "图片已保存到：%1",
         replace,
         {"j.png", "r.jpeg"}},
        {"grid pack as Excel",
         [&] { GridPackExport::ExportGridEh(pack); },
         "(*.xls)",
         "xls",
         "pdf",
         "导出成功！\n文件已保存到：%1",
         "%1\n文件名已存在，是否覆盖   ",
         {"t.csv", "h.HTM", "w.rtf", "x.txt"}},
        {"grid pack as csv",
         [&] { GridPackExport::ExportGridEh(pack); },
         "(*.csv)",
         "csv",
         "jpg",
         "导出成功！\n文件已保存到：%1",
         "%1\n文件名已存在，是否覆盖   ",
         {"e.xls"}},
    };
    // What each type's file starts with.
    const QByteArray bom = "\xEF\xBB\xBF";
    const QMap<QString, QByteArray> starts = {
        {"pdf", "%PDF-"},
        {"xls", QByteArray("\x09\x00", 2)}, // the BOF record
        {"png", "\x89PNG"},
        {"jpg", "\xFF\xD8"},
        {"jpeg", "\xFF\xD8"},
        {"csv", bom + QString("员工编号,").toUtf8()},
        {"txt", bom + QString("员工编号\t").toUtf8()},
        {"htm", "<html>"},
        {"rtf", "{\\rtf"},
    };
    for (const Export &e : exports) {
        const QString out = folder() + "/" + e.name + "/";
        QDir().mkpath(out);
        const QString ext = e.extension, other = e.other;
        QList<QPair<QString, QString>> names = {
            {"产量2026.11", "产量2026.11." + ext},
            {"产量2026.12." + ext, "产量2026.12." + ext},
            {"upper." + ext.toUpper(), "upper." + ext.toUpper()},
            {"a." + other, "a." + other + "." + ext},
            {"none", "none." + ext},
        };
        for (const QString &typed : e.others)
            names.append({typed, typed});
        QStringList files;
        for (const auto &[typed, written] : names) {
            SCOPED_TRACE(std::string(e.name) + ": " + typed.toStdString());
            msg().answerFile(out + typed, e.filter);
            e.run();
            EXPECT_EQ(takeTexts(), QStringList{e.saved.arg(out + written)});
            files << written;
            files.sort();
            QStringList listed = QDir(out).entryList(QDir::Files);
            listed.sort();
            EXPECT_EQ(listed, files) << "nothing else";
            QFile file(out + written);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray start = starts.value(QFileInfo(written).suffix().toLower());
            ASSERT_FALSE(start.isEmpty());
            EXPECT_EQ(file.read(start.size()).toHex(' '), start.toHex(' '));
        }
        // Typed again: the question names the file written, and 否 keeps it.
        SCOPED_TRACE(e.name);
        const QString month = out + "产量2026.11." + ext;
        const QByteArray before = [&] {
            QFile file(month);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        msg().answerFile(out + "产量2026.11", e.filter);
        msg().answer(false);
        e.run();
        const QList<ScriptedMessageService::Shown> shown = msg().takeShown();
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[1].kind, ScriptedMessageService::Kind::Question) << "是/否, not 确定/取消";
        EXPECT_EQ(shown[1].text, e.question.arg(month));
        QFile file(month);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
    }
}

// Before an export replaces a file it asks about the files it will write, not about the name typed: a picture's
// name typed with another extension leaves the file of that name alone, and pictures of several pages replace
// only the pages' own files. 否 keeps every older file as it was.
TEST_F(ReportPreviewTest, TheReplaceQuestionNamesTheFilesThatWillBeReplaced)
{
    ReportPreview preview(slips());
    preview.show();
    ReportPreview onePage(ReportPreviewTest::onePage());
    onePage.show();
    const QString out = folder() + "/replace/";
    struct Case
    {
        const char *name;
        ReportPreview *preview;
        const char *action;
        const char *typed;
        QStringList older;
        QString question; // none when empty
        bool replace;
        QStringList replaced; // of the older files
        QString saved;        // none when empty
    };
    const QList<Case> cases = {
        {"one page over a file of the name typed",
         &onePage,
         "exportImage",
         "p.pdf",
         {"p.pdf"},
         QString(),
         false,
         {},
         "图片已保存到：%1p.pdf.png"},
        {"one page over its picture, kept",
         &onePage,
         "exportImage",
         "p.pdf",
         {"p.pdf", "p.pdf.png"},
         "%1p.pdf.png 已存在，要替换它吗？",
         false,
         {},
         QString()},
        {"one page over its picture, replaced",
         &onePage,
         "exportImage",
         "p.pdf",
         {"p.pdf", "p.pdf.png"},
         "%1p.pdf.png 已存在，要替换它吗？",
         true,
         {"p.pdf.png"},
         "图片已保存到：%1p.pdf.png"},
        {"pages over two of theirs",
         &preview,
         "exportImage",
         "slips.png",
         {"slips.png", "slips_1.png", "slips_3.png"},
         "%1slips_1.png 等 2 个文件已存在，要替换它们吗？",
         true,
         {"slips_1.png", "slips_3.png"},
         "图片已保存到：%1slips_1.png … slips_3.png"},
        {"a PDF typed without its extension",
         &preview,
         "savePdf",
         "book",
         {"book.pdf"},
         "%1book.pdf 已存在，要替换它吗？",
         false,
         {},
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        for (const QString &name : c.older) {
            QFile file(out + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("older " + name.toUtf8());
        }
        msg().answerFile(out + c.typed);
        if (!c.question.isEmpty())
            msg().answer(c.replace);
        trigger(c.preview, c.action);
        QStringList said;
        if (!c.question.isEmpty())
            said << c.question.arg(out);
        if (!c.saved.isEmpty())
            said << c.saved.arg(out);
        EXPECT_EQ(takeTexts(), said);
        for (const QString &name : c.older) {
            QFile file(out + name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll() == "older " + name.toUtf8(), !c.replaced.contains(name)) << name.toStdString();
        }
    }
}

// A picture of a page keeps a text's last character where its item is just wide enough on paper; a workbook gets
// a GBK character for one GBK lacks; the busy cursor shows while the report is laid out.
TEST_F(ReportPreviewTest, PicturesKeepTheLastCharacter_WorkbooksKeepEveryCharacter_BusyWhileLaidOut)
{
    const QString text = "缝制（夜班）";
    Report report;
    ReportBand &band = report.addBand(BandKind::PageHeader, 8);
    ReportItem &item = band.addText({0, 0, 10, 8}, text);
    // As wide as the text on paper, and the band ends there.
    double paper = QFontMetricsF(item.font,
                                 [] {
                                     static QImage fine(1, 1, QImage::Format_Mono);
                                     fine.setDotsPerMeterX(qRound(1200 / 0.0254));
                                     fine.setDotsPerMeterY(qRound(1200 / 0.0254));
                                     return &fine;
                                 }())
                       .horizontalAdvance(text) *
                   25.4 / 1200;
    // Shrunk to a size between whole pixels of the screen, where glyphs come out wider than on paper.
    item.fit = TextFit::ShrinkToFit;
    paper *= 0.83;
    item.rect.setWidth(paper);
    report.page.margins = QMarginsF(0, 0, 210 - paper, 0);
    ReportBand &scissors = report.addBand(BandKind::Summary, 8);
    scissors.addText({0, 0, 60, 8}, "✂ 沿虚线剪开");
    ReportPreview preview(report);
    preview.show();

    ASSERT_EQ(preview.reportLayout().pageTexts(0).value(0).text, text); // whole on paper
    msg().answerFile(folder() + "/page.png");
    trigger(&preview, "exportImage");
    const QImage image(folder() + "/page.png");
    ASSERT_FALSE(image.isNull());
    // Ink in the last character's cell: the closing bracket was drawn.
    const double pxPerMm = image.width() / 210.0;
    const int from = int(paper * pxPerMm * 5 / 6), to = int(paper * pxPerMm);
    int ink = 0;
    for (int x = from; x < to; ++x)
        for (int y = 0; y < int(8 * pxPerMm); ++y)
            ink += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(ink, 3);

    msg().answerFile(folder() + "/page.xls");
    trigger(&preview, "exportXls");
    EXPECT_EQ(takeTexts(),
              QStringList({"图片已保存到：" + folder() + "/page.png", "Excel文件已保存到：" + folder() + "/page.xls"}));
    BiffReader xls(folder() + "/page.xls");
    ASSERT_TRUE(xls.ok());
    EXPECT_EQ(xls.cell(1, 0)->text, "□ 沿虚线剪开");

    // Laid out under the busy cursor; the preview itself opens with the normal one.
    QStringList cursors;
    auto lookup = [&](const QString &name) -> Dataset * {
        cursors << (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor
                        ? "busy"
                        : "idle");
        return dbhouse->dataset(name);
    };
    onNextModal([&](QWidget *dialog) {
        cursors << (QApplication::overrideCursor() ? "busy" : "idle");
        static_cast<QDialog *>(dialog)->reject();
    });
    ReportPreview::run(slips(), &preview, lookup);
    EXPECT_EQ(cursors, QStringList({"busy", "idle"}));
    EXPECT_TRUE(takeTexts().isEmpty());
}

class ReportDesignerTest : public ReportPreviewTest
{
protected:
    void SetUp() override
    {
        ReportPreviewTest::SetUp();
        QDir().mkpath(folder() + "/report");
        m_path = folder() + "/report/t.rmf";
        ASSERT_TRUE(slips().save(m_path));
    }
    static QTableWidget *table(ReportDesigner &d) { return d.findChild<QTableWidget *>("propertyTable"); }
    // Types `value` into the property captioned `caption` of the selection.
    static void setProperty(ReportDesigner &d, const QString &caption, const QString &value)
    {
        QTableWidget *t = table(d);
        for (int row = 0; row < t->rowCount(); ++row)
            if (t->item(row, 0)->text() == caption) {
                t->item(row, 1)->setText(value);
                return;
            }
        ADD_FAILURE() << caption.toStdString();
    }
    static QString property(ReportDesigner &d, const QString &caption)
    {
        QTableWidget *t = table(d);
        for (int row = 0; row < t->rowCount(); ++row)
            if (t->item(row, 0)->text() == caption)
                return t->item(row, 1)->text();
        return "<none>";
    }
    QString m_path;
};

TEST_F(ReportDesignerTest, TreeSelectsAndPropertiesEditTheTemplate)
{
    ReportDesigner designer(m_path);
    designer.show();
    auto *tree = designer.findChild<QTreeWidget *>("bandTree");
    auto root = [tree] { return tree->topLevelItem(0); }; // the tree is rebuilt after every change
    ASSERT_EQ(root()->childCount(), 1);
    ASSERT_EQ(root()->child(0)->childCount(), 3);
    EXPECT_EQ(root()->child(0)->child(1)->text(0), "字段 [ygxm]");

    tree->setCurrentItem(root()->child(0)->child(1));
    EXPECT_EQ(designer.canvas()->selectedItem(), 1);
    EXPECT_EQ(property(designer, "左(mm)"), "40");
    setProperty(designer, "左(mm)", "25.5");
    setProperty(designer, "字段", "ygbh");
    EXPECT_EQ(designer.report().bands[0].items[1].rect.left(), 25.5);
    EXPECT_EQ(designer.report().bands[0].items[1].field, "ygbh");
    EXPECT_EQ(root()->child(0)->child(1)->text(0), "字段 [ygbh]");

    // Text, "nan" or a huge number in a number property: a message, and the old value stays.
    for (const auto &[caption, typed, message] :
         {std::tuple{"宽(mm)", "abc", "'abc' 不是有效的数值"}, std::tuple{"上(mm)", "nan", "'nan' "},
          std::tuple{"宽(mm)", "1e300", "'1e300' "}, std::tuple{"左(mm)", "2500", "'2500' 不是有效的尺寸"},
          std::tuple{"字号", "6", "字号应在7到200之间"}}) {
        setProperty(designer, caption, typed);
        const QStringList texts = takeTexts();
        ASSERT_EQ(texts.size(), 1) << typed;
        EXPECT_TRUE(texts[0].startsWith(QString::fromUtf8(message))) << texts[0].toStdString();
    }
    EXPECT_EQ(designer.report().bands[0].items[1].rect, QRectF(25.5, 0, 40, 8));
    EXPECT_EQ(property(designer, "宽(mm)"), "40");

    // A choice property through its box.
    auto *align = table(designer)->findChild<QComboBox *>("hAlign");
    ASSERT_TRUE(align);
    align->textActivated("右");
    EXPECT_TRUE(designer.report().bands[0].items[1].alignment & Qt::AlignRight);

    // The page: margins that leave no room are refused.
    tree->setCurrentItem(root());
    setProperty(designer, "左边距(mm)", "150");
    setProperty(designer, "右边距(mm)", "150");
    EXPECT_EQ(takeTexts(), QStringList{"边距太大，纸张上没有可打印的地方"});
    EXPECT_EQ(designer.report().page.margins.right(), 10);
}

TEST_F(ReportDesignerTest, ItemsAreDraggedAndResizedAndUndone)
{
    ReportDesigner designer(m_path);
    designer.show();
    ReportDesignCanvas *canvas = designer.canvas();
    const QRectF rect = canvas->itemRect(0, 2); // sfje at 90,0 30x8
    const double pxPerMm = rect.width() / 30;

    const QPoint grab = rect.center().toPoint();
    QTest::mousePress(canvas, Qt::LeftButton, {}, grab);
    QTest::mouseMove(canvas, grab + QPoint(qRound(10 * pxPerMm), qRound(5 * pxPerMm)));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, grab + QPoint(qRound(10 * pxPerMm), qRound(5 * pxPerMm)));
    EXPECT_EQ(canvas->selectedItem(), 2);
    EXPECT_EQ(designer.report().bands[0].items[2].rect, QRectF(100, 5, 30, 8));
    EXPECT_TRUE(designer.isModified());

    const QPoint corner = (canvas->itemRect(0, 2).bottomRight() - QPointF(2, 2)).toPoint();
    QTest::mousePress(canvas, Qt::LeftButton, {}, corner);
    QTest::mouseMove(canvas, corner + QPoint(qRound(-10 * pxPerMm), 0));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, corner + QPoint(qRound(-10 * pxPerMm), 0));
    EXPECT_EQ(designer.report().bands[0].items[2].rect, QRectF(100, 5, 20, 8));

    designer.undo();
    EXPECT_EQ(designer.report().bands[0].items[2].rect, QRectF(100, 5, 30, 8));
    designer.undo();
    EXPECT_EQ(designer.report().bands[0].items[2].rect, QRectF(90, 0, 30, 8));
}

TEST_F(ReportDesignerTest, BandsAndItemsAreAddedDeletedAndSaved)
{
    ReportDesigner designer(m_path);
    designer.show();
    designer.select(-1, -1);
    designer.addItem(ItemKind::Text); // no band chosen
    EXPECT_EQ(takeTexts(), QStringList{"请先选择要放置项目的报表带！"});

    // Bands go where they print: a page header before the data, a summary after.
    designer.addBand(BandKind::Summary);
    designer.addBand(BandKind::PageHeader);
    QStringList kinds;
    for (const ReportBand &band : designer.report().bands)
        kinds << Report::kindName(band.kind);
    EXPECT_EQ(kinds, QStringList({"pageHeader", "masterData", "summary"}));
    designer.addItem(ItemKind::PageNumber);
    EXPECT_EQ(int(designer.report().bands[0].items.size()), 1);
    designer.select(2, -1);
    designer.addItem(ItemKind::Sum);
    setProperty(designer, "字段", "sfje");
    designer.select(1, 0);
    designer.deleteSelected();
    EXPECT_EQ(int(designer.report().bands[1].items.size()), 2);

    ASSERT_TRUE(designer.save());
    EXPECT_EQ(takeTexts(), QStringList{"报表模板已保存到：" + QDir::toNativeSeparators(m_path)});
    EXPECT_FALSE(designer.isModified());
    Report saved;
    ASSERT_TRUE(saved.load(m_path));
    EXPECT_EQ(saved.toJson(), designer.report().toJson());
    EXPECT_EQ(saved.bands[2].items[0].field, "sfje");
}

// Leaving with changes asks 是/否/取消: Cancel (what Esc and the question's close box answer) goes back to the
// work, No leaves the file as it was, Yes saves it. Esc in the designer itself asks as its close button does.
TEST_F(ReportDesignerTest, LeavingWithChangesAsksToSaveDiscardOrGoBack)
{
    using Answer = MessageService::Answer;
    const Report saved = slips();
    const struct
    {
        Answer answer;
        bool closed;
        int bandsInFile;
    } cases[] = {{Answer::Cancel, false, 1}, {Answer::No, true, 1}, {Answer::Yes, true, 2}};
    for (const auto &c : cases) {
        ASSERT_TRUE(saved.save(m_path));
        ReportDesigner designer(m_path);
        designer.show();
        QApplication::setActiveWindow(&designer);
        designer.addBand(BandKind::Summary);
        msg().answer(c.answer);
        if (c.answer == Answer::Cancel) {
            QTest::keyClick(&designer, Qt::Key_Escape);
        } else {
            designer.close();
        }
        QStringList expected{"报表模板已修改，是否保存？"};
        if (c.answer == Answer::Yes)
            expected << "报表模板已保存到：" + QDir::toNativeSeparators(m_path);
        EXPECT_EQ(takeTexts(), expected) << int(c.answer);
        EXPECT_EQ(designer.isVisible(), !c.closed) << int(c.answer);
        EXPECT_EQ(designer.isModified(), c.answer != Answer::Yes) << int(c.answer);
        Report file;
        ASSERT_TRUE(file.load(m_path));
        EXPECT_EQ(int(file.bands.size()), c.bandsInFile) << int(c.answer);
    }
    // Without changes it simply closes.
    ReportDesigner designer(m_path);
    designer.show();
    designer.close();
    EXPECT_FALSE(designer.isVisible());
    EXPECT_TRUE(takeTexts().isEmpty());
}

// Datasets and fields are picked from lists: the report's datasets for a band, the fields of the band's dataset
// for an item; a name not in the list can still be typed.
TEST_F(ReportDesignerTest, DatasetsAndFieldsArePickedFromLists)
{
    ReportDesigner designer(m_path, {"qkdst_s"});
    designer.show();
    auto pick = [&](const char *key) { return table(designer)->findChild<QComboBox *>(key); };
    auto choices = [&](QComboBox *box) {
        QStringList items;
        for (int i = 0; box && i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    };
    designer.select(0, -1);
    ASSERT_TRUE(pick("dataset"));
    EXPECT_EQ(choices(pick("dataset")), QStringList{"qkdst_s"});
    EXPECT_TRUE(pick("dataset")->isEditable());

    designer.select(0, 2);
    QComboBox *field = pick("field");
    ASSERT_TRUE(field);
    for (const char *name : {"ygbh", "ygxm", "bmmc", "je", "sfje", "nf", "yf"})
        EXPECT_TRUE(choices(field).contains(name)) << name << choices(field).join(',').toStdString();
    field->textActivated("kkje");
    EXPECT_EQ(designer.report().bands[0].items[2].field, "kkje");
}

TEST_F(ReportDesignerTest, ATemplateThatCannotBeSavedSaysSo)
{
    // The template's folder is a file: nothing can be written there.
    QFile blocker(folder() + "/blocked");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ReportDesigner designer(folder() + "/blocked/t.rmf");
    EXPECT_TRUE(designer.report().isEmpty()); // missing: an empty report
    designer.addBand(BandKind::MasterData);
    EXPECT_FALSE(designer.save());
    const QStringList texts = takeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("报表模板保存失败，原来的模板未改动！")) << texts[0].toStdString();
    EXPECT_TRUE(designer.isModified());
}

} // namespace
