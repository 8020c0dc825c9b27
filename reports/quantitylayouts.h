#pragma once

#include <QString>

class Dataset;
class QWidget;
class Report;

// The printed layouts of the quantity summaries, over qc1 as the print statements leave it.
enum class QuantityLayout
{
    PerWorkshopEmployees, // "人员所做工序汇总" grouped by workshop (B5, one column)
    PerEmployee,          // "人员所做工序汇总" grouped by employee (A4, two columns)
    PerWorkshop,          // "车间数量汇总" grouped by workshop, models and processes (A4, two columns)
};

// The label "年月" shows: the current row's year and month as plain integers, "2024-6".
QString QuantityLayoutLabel(Dataset *result);
Report QuantityReport(QuantityLayout layout, const QString &yearMonth);
void PreviewQuantityLayout(QuantityLayout layout, const QString &yearMonth, QWidget *owner);
