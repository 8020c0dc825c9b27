#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "core/print/reportlayout.h"

class QLabel;
class QSpinBox;
class ReportPageView;

// The preview window of a report: zoom, page navigation, page setup, print, PDF, images and .xls.
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    ReportPreview(const Report &report, QWidget *parent = nullptr, const ReportLayout::DatasetLookup &lookup = {});
    ~ReportPreview() override;

    // Lays the report out and shows the preview modally.
    static void run(const Report &report, QWidget *parent = nullptr, const ReportLayout::DatasetLookup &lookup = {});

    const ReportLayout &reportLayout() const { return *m_layout; }
    int currentPage() const; // 0-based
    void showPage(int page);

    void zoomBy(double factor);
    void fitWidth();
    void pageSetup();
    void printReport();
    void savePdf();
    void exportImages();
    void exportXls();

private:
    using PageWriter = std::function<bool(const QString &path, QString *error, const ReportLayout::PageStep &step)>;
    // The files an export writes for the name chosen; by default the name itself.
    using FilesWritten = std::function<QStringList(const QString &path)>;
    // Asks for the file and writes the pages by writeFile; the path written, empty when nothing was (cancelled,
    // failed, no file chosen, older files kept).
    QString writePages(const QString &what, const QString &caption, const QString &filter, const PageWriter &write,
                       const FilesWritten &files = {});
    // Writes `pages` pages to `path` under the progress notice (`doing`) and says where they went, naming the
    // `files` written, or why they did not; false when nothing was written.
    bool writeFile(const QString &what, const QString &doing, const QString &path, int pages, const PageWriter &write,
                   const QStringList &files);
    void relayout();
    void updatePageInfo();

    Report m_report;
    ReportLayout::DatasetLookup m_lookup;
    std::unique_ptr<ReportLayout> m_layout;
    ReportPageView *m_view;
    QSpinBox *m_pageEdit;
    QLabel *m_pageCount;
};
