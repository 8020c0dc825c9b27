#pragma once

#include <QDir>
#include <QString>

#include "core/apperror.h"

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
        return WorkbookError(
            QStringLiteral("文件 %1 不是 Excel 工作簿（.xls 或 .xlsx），无法读取。").arg(shown(path)));
    }
    static WorkbookError damaged(const QString &path, const QString &detail)
    {
        return WorkbookError(QStringLiteral("工作簿 %1 已损坏，无法读取（%2）。").arg(shown(path), detail));
    }
    static WorkbookError tooLarge(const QString &path, qint64 limitBytes)
    {
        return WorkbookError(QStringLiteral("工作簿 %1 太大（超过 %2 MB），无法读取。")
                                 .arg(shown(path))
                                 .arg(limitBytes / (1024 * 1024)));
    }
    static WorkbookError locked(const QString &path)
    {
        return WorkbookError(
            QStringLiteral("工作簿 %1 设有密码保护，请先在 Excel 中取消密码，另存后再导入。").arg(shown(path)));
    }

private:
    static QString shown(const QString &path) { return QDir::toNativeSeparators(path); }
};
