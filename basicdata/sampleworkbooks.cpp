/*
 * Writes three sample .xls workbooks into a folder: the process and employee layouts read by the
 * basic data import, and a piece-wage template. Each workbook is a list of rows whose first row
 * holds the titles. writeSample writes them cell by cell through XlsWriter, and the three calls
 * are chained with && so the first failure stops the rest.
 */
#include "sampleworkbooks.h"

#include <QDir>
#include <QVariant>
#include <cstdio>

#include "core/files/xlswriter.h"

namespace {

using Row = QVariantList;

bool writeSample(const QString &path, const QList<Row> &rows)
{
    XlsWriter writer;
    writer.open(path);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant &value = rows[r][c];
            // Int and Double values become number cells; anything else, dates included, is written
            // as text. For example, 15 becomes a number and the date column stays text.
            if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int)
                writer.writeNumber(r, c, value.toDouble());
            else
                writer.writeText(r, c, value.toString());
        }
    }
    // Success is judged by close alone; on failure the path and the writer's reason go to stderr.
    if (writer.close())
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

QString t(const char *text) { return QString::fromUtf8(text); }

} // namespace

bool WriteSampleWorkbooks(const QString &folderPath)
{
    const QDir folder(folderPath);
    if (!folder.mkpath(QStringLiteral(".")))
        return false;
    return writeSample(folder.filePath(t("工序设置导入格式.xls")),
                       {{t("型号"), t("工序编号"), t("工序名称"), t("单位"), t("单价")},
                        {t("T100"), t("01"), t("裁片"), t("件"), 0.35},
                        {t("T100"), t("02"), t("缝合侧缝"), t("件"), 1.2},
                        {t("T100"), t("03"), t("锁边"), t("件"), 0.5},
                        {t("T200"), t("01"), t("整烫包装"), t("打"), 2.4}}) &&
           writeSample(folder.filePath(t("员工信息导入格式.xls")),
                       {{t("员工编号"), t("员工姓名"), t("所属部门"), t("计时单价")},
                        {t("0001"), t("张三"), t("裁剪车间"), 15},
                        {t("0002"), t("李四"), t("缝制车间"), 15},
                        {t("0003"), t("王五"), t("包装车间"), 12.5}}) &&
           writeSample(folder.filePath(t("导入计件工资模板.xls")),
                       {{t("员工编号"), t("员工姓名"), t("型号"), t("工序编号"), t("工序名称"), t("单价"), t("数量"),
                         t("日期")},
                        {t("0001"), t("张三"), t("T100"), t("01"), t("裁片"), 0.35, 120, t("2024-05-06")},
                        {t("0002"), t("李四"), t("T100"), t("02"), t("缝合侧缝"), 1.2, 80, t("2024-05-06")}});
}
