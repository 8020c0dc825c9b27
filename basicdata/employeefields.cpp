#include "employeefields.h"

#include <QLineEdit>

#include "core/messageservice.h"
#include "core/textformat.h"

bool HasEmployeeNumberAndName(const QLineEdit *ygbh, const QLineEdit *ygxm)
{
    if (ygbh->text().isEmpty()) {
        messages().showMessage(QStringLiteral("员工编号不能为空！"));
        return false;
    }
    if (ygxm->text().isEmpty()) {
        messages().showMessage(QStringLiteral("员工姓名不能为空！"));
        return false;
    }
    return true;
}

double TimePrice(QLineEdit *jsdj)
{
    if (jsdj->text().isEmpty())
        jsdj->setText(QStringLiteral("0"));
    return TextFormat::parseNumber(jsdj->text());
}
