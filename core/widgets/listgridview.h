#pragma once

#include "core/widgets/datasetgridview.h"

// A read-only list: whole rows are selected; a column without a field titled "序号" shows the record number.
class ListGridView : public DatasetGridView
{
    Q_OBJECT
public:
    explicit ListGridView(QWidget *parent = nullptr);
};
