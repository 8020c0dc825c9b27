#include <QDir>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Every page of the manual, as the help window reads it: each link leads to a page of the manual and each picture
// is there, so that no click in the help window ends on an empty page.
TEST(ManualPages, EveryLinkAndPictureIsThere)
{
    const QDir manual(QStringLiteral(SOURCE_DIR "/resources/操作说明"));
    const QStringList pages = manual.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_TRUE(pages.contains(QStringLiteral("index.html")));
    QTextBrowser browser;
    for (const QString &page : pages) {
        browser.setSource(QUrl::fromLocalFile(manual.filePath(page)));
        EXPECT_FALSE(browser.documentTitle().isEmpty()) << page.toStdString();
        int links = 0;
        for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                const QString href = format.anchorHref();
                if (!href.isEmpty()) {
                    ++links;
                    EXPECT_TRUE(href.endsWith(QStringLiteral(".html")) && pages.contains(href))
                        << page.toStdString() << " links to " << href.toStdString();
                }
                if (format.isImageFormat()) {
                    const QString picture = format.toImageFormat().name();
                    EXPECT_TRUE(QFileInfo(manual.filePath(picture)).isFile())
                        << page.toStdString() << " shows " << picture.toStdString();
                }
            }
        }
        // The contents line at the top reaches every page.
        EXPECT_GE(links, pages.size()) << page.toStdString();
    }
}

} // namespace
