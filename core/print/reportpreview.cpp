#include "reportpreview.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/messageservice.h"
#include "core/print/reportexport.h"
#include "core/print/reportpageview.h"
#include "core/programfolder.h"
#include "core/widgets/busynotice.h"

ReportPreview::ReportPreview(const Report &report, QWidget *parent, const ReportLayout::DatasetLookup &lookup)
    : QDialog(parent), m_report(report), m_lookup(lookup)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(report.title.isEmpty() ? QStringLiteral("打印预览") : QStringLiteral("打印预览 - ") + report.title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(900, 760);

    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("previewTools"));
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

    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updatePageInfo(); });
    connectCommand(m_pageEdit, &QSpinBox::editingFinished, this, [this] { showPage(m_pageEdit->value() - 1); });
    relayout();
}

// The child widgets outlive the layout: the page edit reports its focus leaving as the window is torn down, and
// the scroll bar its last move, so both are cut off first.
ReportPreview::~ReportPreview()
{
    m_pageEdit->disconnect(this);
    m_view->verticalScrollBar()->disconnect(this);
    m_view->setLayout(nullptr);
}

// A long report (a year of a large workshop) takes a moment to lay out: the busy cursor and a notice meanwhile.
void ReportPreview::run(const Report &report, QWidget *parent, const ReportLayout::DatasetLookup &lookup)
{
    auto busy = std::make_unique<BusyNotice>(parent, QStringLiteral("正在准备报表，请稍候……"));
    ReportPreview preview(report, parent, lookup);
    busy.reset();
    preview.exec();
}

void ReportPreview::relayout()
{
    m_view->setLayout(nullptr);
    m_layout = std::make_unique<ReportLayout>(m_report, m_lookup);
    m_view->setLayout(m_layout.get());
    m_pageEdit->setRange(1, m_layout->pageCount());
    m_pageCount->setText(QStringLiteral(" / %1 页 ").arg(m_layout->pageCount()));
    updatePageInfo();
}

int ReportPreview::currentPage() const
{
    return m_view->pageAt(m_view->verticalScrollBar()->value() + m_view->viewport()->height() / 3);
}

void ReportPreview::showPage(int page)
{
    page = qBound(0, page, m_layout->pageCount() - 1);
    m_view->verticalScrollBar()->setValue(m_view->pageTop(page) - 6);
    updatePageInfo();
}

void ReportPreview::updatePageInfo()
{
    const QSignalBlocker block(m_pageEdit);
    m_pageEdit->setValue(currentPage() + 1);
}

void ReportPreview::zoomBy(double factor)
{
    const int page = currentPage();
    m_view->setZoom(m_view->zoom() * factor);
    showPage(page);
}

void ReportPreview::fitWidth()
{
    const int page = currentPage();
    const double paper = m_layout->pageSize().width() * m_view->logicalDpiX() / 25.4;
    m_view->setZoom((m_view->viewport()->width() - 30) / paper);
    showPage(page);
}

void ReportPreview::pageSetup()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(m_report.page.size), m_report.page.orientation, m_report.page.margins,
                                      QPageLayout::Millimeter));
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QPageLayout chosen = printer.pageLayout();
    m_report.page.size = chosen.pageSize().id();
    m_report.page.orientation = chosen.orientation();
    m_report.page.margins = chosen.margins(QPageLayout::Millimeter);
    relayout();
}

void ReportPreview::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(m_report.page.size));
    printer.setPageOrientation(m_report.page.orientation);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, m_layout->pageCount());
    if (dialog.exec() == QDialog::Accepted)
        m_layout->print(printer);
}

void ReportPreview::savePdf()
{
    const QString path = messages().saveFileWithSuffix(QStringLiteral("保存为PDF文件"), programFolder(),
                                                       QStringLiteral("PDF文件 (*.pdf)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!m_layout->writePdf(path, &error)) {
        messages().showMessage(QStringLiteral("PDF文件保存失败！") + error);
        return;
    }
    messages().showMessage(QStringLiteral("PDF文件已保存到：%1").arg(QDir::toNativeSeparators(path)));
}

void ReportPreview::exportImages()
{
    const QString path = messages().saveFileWithSuffix(QStringLiteral("导出为图片"), programFolder(),
                                                       QStringLiteral("位图文件 (*.png);;JPEG 文件 (*.jpg)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!ReportExport::writeImages(*m_layout, path, &error))
        messages().showMessage(error);
}

void ReportPreview::exportXls()
{
    const QString path = messages().saveFileWithSuffix(QStringLiteral("导出为Excel文件"), programFolder(),
                                                       QStringLiteral("Excel文件 (*.xls)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!ReportExport::writeXls(*m_layout, path, &error)) {
        messages().showMessage(QStringLiteral("Excel文件保存失败！") + error);
        return;
    }
    messages().openWithDesktop(path);
}
