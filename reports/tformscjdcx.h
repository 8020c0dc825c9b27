#pragma once

#include "basicdata/orderlistfilters.h"
#include "core/listscreen.h"

class ListGridView;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QRadioButton;

// "生产进度查询": lists orders; a click on one rebuilds the work table x_jdb with the progress of each process of
// the order's model (required, done, outstanding, percentage) and shows it below.
class TFormscjdcx : public ListScreen
{
    Q_OBJECT
public:
    explicit TFormscjdcx(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow() override;
    void spSkinButton4Click(); // hidden: the order query
    void spSkinButton2Click(); // 导出下面进度表
    void DBGrid1CellClick(const QModelIndex &index);
    // For the order row of qcx: a row of x_jdb per process of its model, nothing done yet.
    void insertProcesses();
    // For the order row of qcx: the quantities booked against its number for its model.
    void addDone();

    OrderListFilters m_filters;
    QRadioButton *rb1, *rb2;
    QProgressBar *pg1;
    QPushButton *spSkinButton4;
    ListGridView *DBGrid1, *DBGrid2;
};
