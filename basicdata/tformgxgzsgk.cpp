/*
 * Rewrites the unit price gxdj in saved piece-wage rows (jjgzbak) from the current prices in sgkgx
 * for the model in Edit3. It works either for one year and month (nf, yf) or for a range on rq.
 * The radio buttons decide which of two control groups is visible. FormShow seeds the year and
 * month with today and the range with the last 90 days. On confirm, the model's processes are read
 * through qcx and one update per process is issued through qup inside one transaction, with the
 * bar stepping once per process.
 */
#include "tformgxgzsgk.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/text/textformat.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"

TFormgxgzsgk::TFormgxgzsgk(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formgxgzsgk"));
    setWindowTitle(QStringLiteral("重新计算工资"));

    auto *hint = new QLabel(QStringLiteral("请确定您已经把工序单价已经修改好了！"));
    hint->setStyleSheet(QStringLiteral("color: red"));
    Edit3 = NamedEdit(QStringLiteral("Edit3"));
    // The dialog never fills this box itself, so the caller must set the model before showing it.
    Edit3->setReadOnly(true);
    RadioButton1 = new QRadioButton(QStringLiteral("按年月重计算工资"));
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("按日期段重计算工资"));
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    sp1 = new QSpinBox;
    sp1->setObjectName(QStringLiteral("sp1"));
    sp1->setRange(1900, 2050);
    sp2 = new QSpinBox;
    sp2->setObjectName(QStringLiteral("sp2"));
    sp2->setRange(1, 12);
    Edit1 = new DateEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->button()->setObjectName(QStringLiteral("BitBtn1"));
    Edit2 = new DateEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->button()->setObjectName(QStringLiteral("BitBtn2"));
    Edit1->setNextFocus(Edit2);
    // The ">>>" buttons go with the date range, not with the focus.
    Edit1->setButtonAlwaysShown(true);
    Edit2->setButtonAlwaysShown(true);
    // Each date box is at least as wide as the text "0000-00-00" in its font, plus 16 pixels.
    for (DateEdit *edit : {Edit1, Edit2})
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 16);
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);

    auto *yearLabel = new QLabel(QStringLiteral("重新计算工资年份"));
    auto *monthLabel = new QLabel(QStringLiteral("重新计算工资月份"));
    auto *fromLabel = new QLabel(QStringLiteral("日期从"));
    auto *toLabel = new QLabel(QStringLiteral("到"));
    // The groups are listed so that RadioButtonClick can swap them as wholes. The picker buttons
    // are included so they hide with their date boxes.
    m_monthControls = {yearLabel, sp1, monthLabel, sp2};
    m_rangeControls = {fromLabel, Edit1, Edit1->button(), toLabel, Edit2, Edit2->button()};

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("产品名称/型号")), 0, 0);
    grid->addWidget(Edit3, 0, 1, 1, 3);
    grid->addWidget(RadioButton1, 1, 0, 1, 2);
    grid->addWidget(RadioButton2, 1, 2, 1, 2);
    grid->addWidget(yearLabel, 2, 0);
    grid->addWidget(sp1, 2, 1);
    grid->addWidget(monthLabel, 2, 2);
    grid->addWidget(sp2, 2, 3);
    auto *from = new QHBoxLayout;
    from->addWidget(Edit1);
    from->addWidget(Edit1->button());
    auto *to = new QHBoxLayout;
    to->addWidget(Edit2);
    to->addWidget(Edit2->button());
    grid->addWidget(fromLabel, 3, 0);
    grid->addLayout(from, 3, 1);
    grid->addWidget(toLabel, 3, 2);
    grid->addLayout(to, 3, 3);

    auto *ok = new QPushButton(QStringLiteral("确定"));
    ok->setObjectName(QStringLiteral("spSkinButton1"));
    ok->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("取消"));
    cancel->setObjectName(QStringLiteral("spSkinButton2"));
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(ProgressBar1);

    connectCommand(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButtonClick(); });
    connectCommand(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButtonClick(); });
    connectCommand(ok, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
    // Sets the initial visibility before the first show: month mode, since RadioButton1 starts
    // checked.
    RadioButtonClick();
}

void TFormgxgzsgk::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only programmatic shows reseed the values, so restoring the window keeps what the user
    // typed.
    if (!event->spontaneous())
        runCommand([this] { FormShow(); });
}

void TFormgxgzsgk::FormShow()
{
    const QDate today = QDate::currentDate();
    sp1->setValue(today.year());
    sp2->setValue(today.month());
    // The range starts 90 days before today and ends today.
    Edit1->setText(TextFormat::dateText(today.addDays(-90)));
    Edit2->setText(TextFormat::dateText(today));
}

void TFormgxgzsgk::RadioButtonClick()
{
    const bool byMonth = RadioButton1->isChecked();
    // std::as_const keeps the range-for from detaching the shared QList.
    for (QWidget *w : std::as_const(m_monthControls))
        w->setVisible(byMonth);
    for (QWidget *w : std::as_const(m_rangeControls))
        w->setVisible(!byMonth);
}

void TFormgxgzsgk::spSkinButton1Click()
{
    // Only emptiness is checked; a name with no processes still gets through and updates nothing.
    if (Edit3->text().isEmpty()) {
        messages().showMessage(QStringLiteral("产品名称/型号不能为空！"));
        return;
    }
    if (!messages().ask(QStringLiteral("您确定要重新计算工资吗？"), QStringLiteral("询问")))
        return;
    // The mode is read once so that the date conversion and the SQL chosen in the loop always
    // agree.
    const bool byMonth = RadioButton1->isChecked();
    // Both dates are converted before anything is written. The range takes in the whole of its last day.
    QDateTime from, to;
    if (!byMonth) {
        from = QDateTime(TextFormat::parseDate(Edit1->text()), QTime(0, 0));
        // The upper bound is set to 23:59:59 rather than midnight, so rows stamped later on that
        // day still satisfy rq<=.
        to = QDateTime(TextFormat::parseDate(Edit2->text()), QTime(23, 59, 59));
    }
    Dataset *processes = dbhouse->qcx;
    processes->close();
    processes->clearSql();
    processes->addSql(QStringLiteral("select * from sgkgx where hh= :hh order by iid "));
    processes->setParam(QStringLiteral("hh"), Edit3->text());
    processes->open();
    // qMax keeps the range from being 0..0 when there are no processes, which QProgressBar would
    // draw as a busy indicator; the loop then runs zero times.
    ProgressBar1->setRange(0, qMax(1, processes->recordCount()));
    ProgressBar1->setValue(0);

    Transaction transaction;
    Dataset *q = dbhouse->qup;
    for (processes->first(); !processes->eof(); processes->next()) {
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        q->close();
        q->clearSql();
        // The SQL is rebuilt on each row because q was closed and cleared. Only the mode-specific
        // filter differs between the two branches.
        if (byMonth) {
            q->addSql(QStringLiteral("update jjgzbak set gxdj= :gxdj where hh= :hh and gxbh= :gxbh and nf= :nf and "
                                     "yf= :yf "));
            q->setParam(QStringLiteral("nf"), sp1->value());
            q->setParam(QStringLiteral("yf"), sp2->value());
        } else {
            q->addSql(QStringLiteral("update jjgzbak set gxdj= :gxdj where hh= :hh and gxbh= :gxbh and rq>= :rq0 and "
                                     "rq<= :rq1 "));
            q->setParam(QStringLiteral("rq0"), from);
            q->setParam(QStringLiteral("rq1"), to);
        }
        // Price, model and process number all come from the current process row, so each update
        // touches only that process's wage rows.
        q->setParam(QStringLiteral("gxdj"), processes->asFloat(QStringLiteral("gxdj")));
        q->setParam(QStringLiteral("hh"), processes->asString(QStringLiteral("hh")));
        q->setParam(QStringLiteral("gxbh"), processes->asString(QStringLiteral("gxbh")));
        q->exec();
    }
    // All per-process updates are committed together once the loop ends.
    transaction.commit();
    processes->close();
    // The completion message appears whatever number of wage rows actually changed.
    messages().showMessage(QStringLiteral("工资重新计算完成！"));
    ProgressBar1->setValue(0);
}
