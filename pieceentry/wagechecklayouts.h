#pragma once

#include <QString>

class QWidget;
class Report;

// The printed layouts of the wage-check summary, each over one of its datasets and grouped by employee.
enum class WageCheckLayout
{
    ByMonth,     // on qmthzcx, with the period label "2024年5月"
    ByDateRange, // on qmthzcx2, with the period label "日期从：... 到: ..."
    Daily,       // on qmthzcx3, per work date, no period label
};

Report WageCheckReport(WageCheckLayout layout, const QString &period);
// Shows the layout's preview modally, over the dataset as the last query left it (a closed one prints empty).
void PreviewWageCheckLayout(WageCheckLayout layout, const QString &period, QWidget *owner);
