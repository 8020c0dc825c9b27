/*
 * Shared checks for the employee dialogs: number and name go through RequireFilled, and the time
 * price is read from its box, with 0 written back when the box is empty.
 */
#include "employeefields.h"

#include <QLineEdit>

#include "core/requiredfields.h"
#include "core/text/textformat.h"

void RequireEmployeeNumberAndName(const QLineEdit *ygbh, const QLineEdit *ygxm)
{
    RequireFilled({
        {ygbh, QStringLiteral("员工编号不能为空！")},
        {ygxm, QStringLiteral("员工姓名不能为空！")},
    });
}

double TimePrice(QLineEdit *jsdj)
{
    if (jsdj->text().isEmpty())
        jsdj->setText(QStringLiteral("0"));
    return TextFormat::parseNumber(jsdj->text());
}
