/*
 * Checks how TGlobal reads and saves its settings in a GBK-encoded INI file in the test folder.
 * The fixture's helpers write and read that file as raw GBK bytes, so the tests can seed it and
 * then see exactly what SaveSettings wrote. Each test builds a TGlobal on the path, checks its
 * fields and then saves and inspects the file.
 */
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "core/apperror.h"
#include "core/text/tglobal.h"
#include "fixture/apptest.h"

namespace {

class SettingsTest : public AppTest
{
protected:
    QString iniPath() const { return folder() + "/settings.ini"; }
    // Decodes the whole file from GBK so that comparisons see the non-ASCII values exactly as they
    // were saved.
    QString readGbk() const
    {
        QFile file(iniPath());
        file.open(QIODevice::ReadOnly);
        return QStringDecoder("GBK").decode(file.readAll());
    }
    // Opening with WriteOnly truncates the file, so the text seeds it completely before a TGlobal
    // reads it.
    void writeGbk(const QString &text) const
    {
        QFile file(iniPath());
        file.open(QIODevice::WriteOnly);
        file.write(QStringEncoder("GBK").encode(text));
    }
};

TEST_F(SettingsTest, MissingFileGivesTheDefaultsAndSaveWritesEveryKeyInOrder)
{
    TGlobal settings(iniPath());
    EXPECT_EQ(settings.server_name, "127.0.0.1");
    EXPECT_EQ(settings.strjczy, "admin");
    EXPECT_EQ(settings.strautobh, "Y");
    EXPECT_EQ(settings.s_sfcc, QStringLiteral("否"));
    EXPECT_TRUE(settings.strautopath.isEmpty());
    settings.SaveSettings();
    // Every key is written, including the empty ones, in this fixed order under a single [Judge]
    // header with CRLF line ends.
    EXPECT_EQ(readGbk(), QStringLiteral("[Judge]\r\nserver_name=127.0.0.1\r\nstrlckzs=1\r\nstrss=1\r\nstrautopath=\r\n"
                                        "strjczy=admin\r\nstrjbzsm=\r\nstrautobh=Y\r\ns_sfcc=否\r\n"));
}

TEST_F(SettingsTest, ReadsAnyCaseOfTheSectionInGbkAndKeepsOtherSections)
{
    // The header is lower-case and one key is upper-case here, so reading must match both without
    // regard to case.
    writeGbk(QStringLiteral("[other]\r\nx=1\r\n[judge]\r\nstrjbzsm=夜班加工\r\nS_SFCC=是\r\n"));
    TGlobal settings(iniPath());
    EXPECT_EQ(settings.strjbzsm, QStringLiteral("夜班加工"));
    EXPECT_EQ(settings.s_sfcc, QStringLiteral("是"));
    settings.strautopath = QStringLiteral("/tmp/备份");
    settings.SaveSettings();
    const QString text = readGbk();
    // The other section keeps its place ahead of the rewritten one, and the header comes out as
    // [Judge] only once.
    EXPECT_TRUE(text.startsWith("[other]\r\nx=1\r\n[Judge]\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("strautopath=/tmp/备份\r\n")));
    EXPECT_EQ(text.count("[Judge]"), 1);
    TGlobal again(iniPath());
    // A fresh TGlobal reads the non-ASCII path back, so the value survives the GBK round trip.
    EXPECT_EQ(again.strautopath, QStringLiteral("/tmp/备份"));
}

TEST_F(SettingsTest, AnUnwritableFileGivesAClearError)
{
    // The folder does not exist, so saving cannot open the file for writing.
    TGlobal settings(folder() + "/no/such/folder/x.ini");
    try {
        settings.SaveSettings();
        FAIL() << "no error";
    } catch (const AppError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("无法写入设置文件")));
    }
}

} // namespace
