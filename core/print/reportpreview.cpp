/*
 * A modal dialog that lays a report out, shows its pages in a ReportPageView and offers zoom,
 * paging, page setup, printing and exports from a toolbar. relayout builds a new ReportLayout from
 * the dialog's own copy of the report, both at construction and after page setup changes that
 * copy. The current page comes from the scroll position and is mirrored into the page spin box.
 * Every writer, printing included, runs under a WorkProgress, and writeFile reports afterwards
 * whether it was saved, failed or was cancelled.
 */
#include "reportpreview.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "core/command.h"
#include "core/files/exportfile.h"
#include "core/messageservice.h"
#include "core/print/reportexport.h"
#include "core/print/reportpageview.h"
#include "core/programfolder.h"
#include "core/widgets/busynotice.h"
#include "core/widgets/workprogress.h"

ReportPreview::ReportPreview(const Report &report, QWidget *parent, const ReportLayout::DatasetLookup &lookup)
    : QDialog(parent), m_report(report), m_lookup(lookup)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(report.title.isEmpty() ? QStringLiteral("打印预览") : QStringLiteral("打印预览 - ") + report.title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(900, 760);

    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("previewTools"));
    // Each toolbar action gets an object name and a shortcut, and its handler is connected through
    // connectCommand.
    auto action = [&](const char *name, const QString &text, const QKeySequence &key, auto handler) {
        QAction *a = tools->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connectCommand(a, &QAction::triggered, this, handler);
        return a;
    };
    action("zoomIn", QStringLiteral("放大"), QKeySequence::ZoomIn, [this] { zoomBy(1.25); });
    action("zoomOut", QStringLiteral("缩小"), QKeySequence::ZoomOut, [this] { zoomBy(0.8); });
    action("fitWidth", QStringLiteral("页宽"), QKeySequence(), [this] { fitWidth(); });
    tools->addSeparator();
    action("firstPage", QStringLiteral("首页"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showPage(0); });
    // One before the first page gives -1; showPage pulls it back to page 0.
    action("priorPage", QStringLiteral("上页"), QKeySequence(Qt::Key_PageUp), [this] { showPage(currentPage() - 1); });
    m_pageEdit = new QSpinBox(tools);
    m_pageEdit->setObjectName(QStringLiteral("pageEdit"));
    tools->addWidget(m_pageEdit);
    m_pageCount = new QLabel(tools);
    m_pageCount->setObjectName(QStringLiteral("pageCount"));
    tools->addWidget(m_pageCount);
    action("nextPage", QStringLiteral("下页"), QKeySequence(Qt::Key_PageDown), [this] { showPage(currentPage() + 1); });
    action("lastPage", QStringLiteral("末页"), QKeySequence(Qt::CTRL | Qt::Key_End),
           [this] { showPage(m_layout->pageCount() - 1); });
    tools->addSeparator();
    action("pageSetup", QStringLiteral("页面设置"), QKeySequence(), [this] { pageSetup(); });
    action("print", QStringLiteral("打印"), QKeySequence::Print, [this] { printReport(); });
    action("savePdf", QStringLiteral("保存PDF"), QKeySequence(), [this] { savePdf(); });
    action("exportImage", QStringLiteral("导出图片"), QKeySequence(), [this] { exportImages(); });
    action("exportXls", QStringLiteral("导出Excel"), QKeySequence(), [this] { exportXls(); });
    tools->addSeparator();
    action("closePreview", QStringLiteral("退出"), QKeySequence(), [this] { reject(); });

    m_view = new ReportPageView(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_view, 1);

    // Any scroll, by the bar or by showPage, brings the spin box up to date.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updatePageInfo(); });
    // The spin box counts from 1 and pages from 0.
    connectCommand(m_pageEdit, &QSpinBox::editingFinished, this, [this] { showPage(m_pageEdit->value() - 1); });
    // Must come after the view and the spin box exist, because relayout uses both.
    relayout();
}

// The child widgets outlive the layout: the page edit reports its focus leaving as the window is torn down, and
// the scroll bar its last move, so both are cut off first.
ReportPreview::~ReportPreview()
{
    m_pageEdit->disconnect(this);
    m_view->verticalScrollBar()->disconnect(this);
    // Detached before the reset so the view never holds the freed layout.
    m_view->setLayout(nullptr);
    m_layout.reset();
#ifdef __GLIBC__
    // A year's layout leaves many small blocks free; the allocator would keep their pages for the program.
    malloc_trim(0);
#endif
}

// A long report (a year of a large workshop) takes a moment to lay out: the busy cursor and a notice meanwhile.
void ReportPreview::run(const Report &report, QWidget *parent, const ReportLayout::DatasetLookup &lookup)
{
    auto busy = std::make_unique<BusyNotice>(parent, QStringLiteral("正在准备报表，请稍候……"));
    ReportPreview preview(report, parent, lookup);
    // Dropped once the constructor has laid the report out, so the notice is gone before the
    // dialog runs modally.
    busy.reset();
    preview.exec();
}

void ReportPreview::relayout()
{
    // The assignment below destroys the old layout, so the view lets go of it first.
    m_view->setLayout(nullptr);
    m_layout = std::make_unique<ReportLayout>(m_report, m_lookup);
    m_view->setLayout(m_layout.get());
    m_pageEdit->setRange(1, m_layout->pageCount());
    m_pageCount->setText(QStringLiteral(" / %1 页 ").arg(m_layout->pageCount()));
    updatePageInfo();
}

int ReportPreview::currentPage() const
{
    // The page a third of the way down the view: with a 900 px view scrolled to 1000 and 1123 px
    // pages, y 1300 gives page 1.
    return m_view->pageAt(m_view->verticalScrollBar()->value() + m_view->viewport()->height() / 3);
}

void ReportPreview::showPage(int page)
{
    // Requests past either end land on the first or the last page.
    page = qBound(0, page, m_layout->pageCount() - 1);
    // Six pixels, half the view's gap, above the page's top, so its edge shows with a little gray
    // above it; the scroll bar clamps values beyond its range.
    m_view->verticalScrollBar()->setValue(m_view->pageTop(page) - 6);
    updatePageInfo();
}

void ReportPreview::updatePageInfo()
{
    // Blocked so that setting the value while following the scroll position sends none of the spin
    // box's signals.
    const QSignalBlocker block(m_pageEdit);
    m_pageEdit->setValue(currentPage() + 1);
}

void ReportPreview::zoomBy(double factor)
{
    // Taken before zooming because the zoom moves every page's top; showPage brings the same page
    // back.
    const int page = currentPage();
    m_view->setZoom(m_view->zoom() * factor);
    showPage(page);
}

void ReportPreview::fitWidth()
{
    const int page = currentPage();
    // The paper's width in pixels at zoom 1. The 30 pixels cover the two 12 px gaps and a little
    // more: a 824 px view and A4 at 96 DPI (793.7 px) give a zoom of 794 / 793.7, about 1.
    const double paper = m_layout->pageSize().width() * m_view->logicalDpiX() / 25.4;
    m_view->setZoom((m_view->viewport()->width() - 30) / paper);
    showPage(page);
}

void ReportPreview::pageSetup()
{
    QPrinter printer(QPrinter::HighResolution);
    // Starts the dialog on the report's present paper, orientation and margins.
    printer.setPageLayout(QPageLayout(QPageSize(m_report.page.size), m_report.page.orientation, m_report.page.margins,
                                      QPageLayout::Millimeter));
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QPageLayout chosen = printer.pageLayout();
    // Only the dialog's copy of the report changes; relayout reflows the pages onto the new paper.
    m_report.page.size = chosen.pageSize().id();
    m_report.page.orientation = chosen.orientation();
    m_report.page.margins = chosen.margins(QPageLayout::Millimeter);
    relayout();
}

void ReportPreview::printReport()
{
    // Only one piece of work runs at a time; a request made while another runs is ignored.
    if (WorkProgress::isRunning())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(m_report.page.size));
    printer.setPageOrientation(m_report.page.orientation);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, m_layout->pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The range the dialog chose, giving the page count for the progress.
    const auto [from, to] = m_layout->printedPages(printer);
    // Ignores the path, so printing has the writer's shape and writeFile can run it.
    auto print = [&](const QString &, QString *error, const ReportLayout::PageStep &step) {
        return m_layout->print(printer, error, step);
    };
    // Printed to a file: told as 保存PDF tells it.
    if (!printer.outputFileName().isEmpty()) {
        writeFile(QStringLiteral("PDF文件"), QStringLiteral("正在打印"), printer.outputFileName(), to - from + 1, print,
                  {printer.outputFileName()});
        return;
    }
    // Sent to a printer, the progress counts the chosen pages and its stepper is passed in as the
    // step.
    WorkProgress progress(this, QStringLiteral("正在打印"), QStringLiteral("页"), to - from + 1);
    print(QString(), nullptr, progress.stepper());
}

void ReportPreview::savePdf()
{
    writePages(QStringLiteral("PDF文件"), QStringLiteral("保存为PDF文件"), QStringLiteral("PDF文件 (*.pdf)"),
               [this](const QString &path, QString *error, const ReportLayout::PageStep &step) {
                   return m_layout->writePdf(path, error, step);
               });
}

void ReportPreview::exportImages()
{
    writePages(
        QStringLiteral("图片"), QStringLiteral("导出为图片"),
        QStringLiteral("位图文件 (*.png);;JPEG 文件 (*.jpg *.jpeg)"),
        [this](const QString &path, QString *error, const ReportLayout::PageStep &step) {
            return ReportExport::writeImages(*m_layout, path, error, step);
        },
        [this](const QString &path) { return ReportExport::imageFiles(*m_layout, path); });
}

void ReportPreview::exportXls()
{
    const QString path =
        writePages(QStringLiteral("Excel文件"), QStringLiteral("导出为Excel文件"), QStringLiteral("Excel文件 (*.xls)"),
                   [this](const QString &path, QString *error, const ReportLayout::PageStep &step) {
                       return ReportExport::writeXls(*m_layout, path, error, step);
                   });
    // An empty path means nothing was written, so only a written file is opened.
    if (!path.isEmpty())
        messages().openWithDesktop(path);
}

QString ReportPreview::writePages(const QString &what, const QString &caption, const QString &filter,
                                  const PageWriter &write, const FilesWritten &files)
{
    // Returns the written path, or an empty string when the user chose no file, the write failed
    // or it was cancelled.
    if (WorkProgress::isRunning())
        return QString();
    const QString path = messages().saveFileWithSuffix(caption, programFolder(), filter, files);
    if (path.isEmpty() || !writeFile(what, QStringLiteral("正在保存") + what, path, m_layout->pageCount(), write,
                                     files ? files(path) : QStringList{path}))
        return QString();
    return path;
}

bool ReportPreview::writeFile(const QString &what, const QString &doing, const QString &path, int pages,
                              const PageWriter &write, const QStringList &files)
{
    QString error;
    bool written = false, cancelled = false;
    {
        WorkProgress progress(this, doing, QStringLiteral("页"), pages);
        // Read inside the block so the progress is closed before any message appears.
        written = write(path, &error, progress.stepper());
        cancelled = progress.wasCancelled();
    }
    // A cancel brings no message.
    if (cancelled)
        return false;
    if (!written) {
        messages().showMessage(ExportFile::failedText(what, error));
        return false;
    }
    // Several files: the first and the last of them.
    messages().showMessage(ExportFile::savedText(what, files.size() == 1 ? files.first()
                                                                         : files.first() + QStringLiteral(" … ") +
                                                                               QFileInfo(files.last()).fileName()));
    return true;
}
