/*
 * Builds the WorkbookError a reader throws for each way a workbook fails to load. Each message
 * names the file with native separators, so the clerk sees the path as the system shows it.
 * notStored maps the result a WorkbookSheet gave when it refused a cell onto these same messages,
 * so sheet limits and damaged files read alike.
 */
#pragma once

#include <QDir>
#include <QString>

#include "core/apperror.h"
#include "core/files/workbooksheet.h"

// A workbook that cannot be read, with the reason in words a clerk understands.
class WorkbookError : public AppError
{
public:
    using AppError::AppError;

    static WorkbookError cannotOpen(const QString &path, const QString &reason)
    {
        return WorkbookError(QStringLiteral("无法打开文件 %1：%2").arg(shown(path), reason));
    }
    static WorkbookError notWorkbook(const QString &path)
    {
        return WorkbookError(QStringLiteral("文件 %1 不是 Excel 工作簿（.xls 或 .xlsx），无法读取。").arg(shown(path)));
    }
    static WorkbookError damaged(const QString &path, const QString &detail)
    {
        return WorkbookError(QStringLiteral("工作簿 %1 已损坏，无法读取（%2）。").arg(shown(path), detail));
    }
    // The limit is shown in whole megabytes by integer division: 100 * 1024 * 1024 bytes shows as
    // 100.
    static WorkbookError tooLarge(const QString &path, qint64 limitBytes)
    {
        return WorkbookError(QStringLiteral("工作簿 %1 太大（超过 %2 MB），无法读取。")
                                 .arg(shown(path))
                                 .arg(limitBytes / (1024 * 1024)));
    }
    static WorkbookError unpacksTooLarge(const QString &path, qint64 limitBytes)
    {
        return WorkbookError(QStringLiteral("工作簿 %1 解压后超过 %2 MB，远大于任何考勤或资料表，无法读取。")
                                 .arg(shown(path))
                                 .arg(limitBytes / (1024 * 1024)));
    }
    static WorkbookError tooManyColumns(const QString &path, const QString &sheet, int limit)
    {
        return WorkbookError(QStringLiteral("工作簿 %1 的工作表“%2”用到了超过 %3 列，不是能导入的表格，无法读取。")
                                 .arg(shown(path), sheet)
                                 .arg(limit));
    }
    // What a sheet refused to store, as the error of the file it came from.
    static WorkbookError notStored(const QString &path, const WorkbookSheet &sheet, WorkbookSheet::Stored stored)
    {
        // Only TooManyColumns names the column limit; every other result, such as OutsideSheet, is
        // reported as a damaged file naming the sheet.
        return stored == WorkbookSheet::Stored::TooManyColumns
                   ? tooManyColumns(path, sheet.name(), WorkbookSheet::MaxUsedColumns)
                   : damaged(path, QStringLiteral("工作表“%1”的单元格超出工作表范围").arg(sheet.name()));
    }
    static WorkbookError locked(const QString &path)
    {
        return WorkbookError(
            QStringLiteral("工作簿 %1 设有密码保护，请先在 Excel 中取消密码，另存后再导入。").arg(shown(path)));
    }

private:
    // On Windows "C:/a/b.xls" shows as "C:\a\b.xls".
    static QString shown(const QString &path) { return QDir::toNativeSeparators(path); }
};
