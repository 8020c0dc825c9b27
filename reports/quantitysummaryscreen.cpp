/*
 * Base screen for the quantity summaries. Two radio buttons pick a month or a date range; helpers
 * write and parameterise a summary statement; status-bar figures are cached per result dataset.
 * FormShow seeds the edits from today and applies the mode, and periodChosen shows the edits of
 * that mode and refreshes the figures. A query goes through readPeriod, then setStatement (which
 * binds the period), then openOrSayEmpty, then showCountAndTotal or showFigures. Figures live in
 * m_figures keyed by dataset, are dropped when that dataset signals reset, and appear only in
 * panels whose caption is empty.
 */
#include "quantitysummaryscreen.h"

#include <QButtonGroup>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/messageservice.h"
#include "core/text/textformat.h"
#include "core/widgets/busynotice.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/panelstatusbar.h"

QuantitySummaryScreen::QuantitySummaryScreen(Dataset *result, const QString &objectName, const QString &caption,
                                             const QStringList &radioCaptions, int fromDaysBack,
                                             const QStringList &statusCaptions, QWidget *parent)
    : ListScreen(result, parent), m_fromDaysBack(fromDaysBack)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);

    m_monthRadio = new QRadioButton(radioCaptions.value(0), this);
    m_monthRadio->setObjectName(QStringLiteral("RadioButton1"));
    m_rangeRadio = new QRadioButton(radioCaptions.value(1), this);
    m_rangeRadio->setObjectName(QStringLiteral("RadioButton2"));
    // The radio is checked before the toggled connections exist, so the initial mode is applied by
    // FormShow, not by a signal.
    m_monthRadio->setChecked(true);
    auto *modes = new QButtonGroup(this);
    modes->addButton(m_monthRadio);
    modes->addButton(m_rangeRadio);

    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1998, 2050);
    SpinEdit2 = new QSpinBox(this);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2->setRange(1, 12);
    m_yearLabel = new QLabel(QStringLiteral("输出数据年份"), this);
    m_monthLabel = new QLabel(QStringLiteral("输出数据月份"), this);
    Edit3 = new DateEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->button()->setObjectName(QStringLiteral("BitBtn3"));
    Edit4 = new DateEdit(this);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->button()->setObjectName(QStringLiteral("BitBtn4"));
    Edit3->setNextFocus(Edit4);
    m_fromLabel = new QLabel(QStringLiteral("日期从"), this);
    m_toLabel = new QLabel(QStringLiteral("到"), this);
    // Switching between a month and a date range moves no button under the mouse.
    KeepRoomWhenHidden({SpinEdit1, SpinEdit2, m_yearLabel, m_monthLabel, Edit3, Edit4, Edit3->button(), Edit4->button(),
                        m_fromLabel, m_toLabel});

    StatusBar1 = new PanelStatusBar(statusCaptions, 120, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Panels with an empty caption hold the figures, in order. Captions {"记录数", "", "合计", ""} give
    // m_figurePanels {1, 3}, so the first figure goes to panel 1 and the second to panel 3.
    for (int panel = 0; panel < statusCaptions.size(); ++panel) {
        if (statusCaptions[panel].isEmpty())
            m_figurePanels << panel;
    }

    addResult(result);

    // toggled also fires for the button turning off; reacting only to "on" runs periodChosen once
    // per switch.
    connectCommand(m_monthRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            periodChosen();
    });
    connectCommand(m_rangeRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            periodChosen();
    });
}

QGridLayout *QuantitySummaryScreen::monthEditsLayout()
{
    auto *grid = new QGridLayout;
    grid->addWidget(m_yearLabel, 0, 0);
    grid->addWidget(SpinEdit1, 0, 1);
    grid->addWidget(m_monthLabel, 1, 0);
    grid->addWidget(SpinEdit2, 1, 1);
    return grid;
}

QGridLayout *QuantitySummaryScreen::dateEditsLayout()
{
    auto *grid = new QGridLayout;
    grid->addWidget(m_fromLabel, 0, 0);
    grid->addWidget(Edit3, 0, 1);
    grid->addWidget(Edit3->button(), 0, 2);
    grid->addWidget(m_toLabel, 1, 0);
    grid->addWidget(Edit4, 1, 1);
    grid->addWidget(Edit4->button(), 1, 2);
    return grid;
}

void QuantitySummaryScreen::FormShow()
{
    // The parent widget, when there is one, is what gets moved; otherwise the screen moves itself.
    QWidget *frame = parentWidget() ? parentWidget() : this;
    frame->move(dbhouse->ChildFormLeft, dbhouse->ChildFormTop);
    const QDate today = QDate::currentDate();
    SpinEdit1->setValue(today.year());
    SpinEdit2->setValue(today.month());
    // The range starts m_fromDaysBack days before today and ends today, so a value of 0 puts today
    // in both edits.
    Edit3->setText(TextFormat::dateText(today.addDays(-m_fromDaysBack)));
    Edit4->setText(TextFormat::dateText(today));
    // This call is needed because the constructor's setChecked ran before the toggled connections
    // were made.
    periodChosen();
}

bool QuantitySummaryScreen::byMonth() const { return m_monthRadio->isChecked(); }

void QuantitySummaryScreen::periodChosen()
{
    const bool month = byMonth();
    for (QWidget *w : {static_cast<QWidget *>(SpinEdit1), static_cast<QWidget *>(SpinEdit2),
                       static_cast<QWidget *>(m_yearLabel), static_cast<QWidget *>(m_monthLabel)})
        w->setVisible(month);
    for (QWidget *w : {static_cast<QWidget *>(Edit3), static_cast<QWidget *>(Edit4),
                       static_cast<QWidget *>(m_fromLabel), static_cast<QWidget *>(m_toLabel)})
        w->setVisible(!month);
    refreshFigures();
}

// Only the fields of the chosen mode are read; the others keep Period's defaults.
QuantitySummaryScreen::Period QuantitySummaryScreen::readPeriod() const
{
    Period period;
    period.byMonth = byMonth();
    if (period.byMonth) {
        period.nf = SpinEdit1->value();
        period.yf = SpinEdit2->value();
    } else {
        period.rq0 = TextFormat::parseDateTime(Edit3->text());
        period.rq1 = TextFormat::parseDateTime(Edit4->text());
    }
    return period;
}

// The statement must use :nf and :yf in month mode, or :rq0 and :rq1 in range mode, because only
// those names are bound here.
void QuantitySummaryScreen::bindPeriod(Dataset *q, const Period &period)
{
    if (period.byMonth) {
        q->setParam(QStringLiteral("nf"), period.nf);
        q->setParam(QStringLiteral("yf"), period.yf);
    } else {
        q->setParam(QStringLiteral("rq0"), period.rq0);
        q->setParam(QStringLiteral("rq1"), period.rq1);
    }
}

void QuantitySummaryScreen::setStatement(Dataset *q, const QString &first, const QList<Filter> &filters,
                                         const QString &last, const Period &period)
{
    // The dataset is closed before its SQL text is replaced.
    q->close();
    q->clearSql();
    q->addSql(first);
    // The text is built as first, then each filter clause in list order, then last. Parameters are
    // bound only after all the text is in: the period first, then each filter's params.
    for (const Filter &filter : filters)
        q->addSql(filter.clause);
    if (!last.isEmpty())
        q->addSql(last);
    bindPeriod(q, period);
    for (const Filter &filter : filters) {
        for (const auto &[name, value] : filter.params)
            q->setParam(name, value);
    }
}

namespace {

const QString Summing = QStringLiteral("正在统计，请稍候……");

} // namespace

bool QuantitySummaryScreen::openOrSayEmpty(Dataset *q, const QString &message)
{
    {
        // The notice lasts only while open runs, so it is gone before the empty-result message
        // appears.
        const BusyNotice busy(this, Summing);
        q->open();
    }
    if (!q->isEmpty())
        return true;
    // Closed behind the message already, and its figures with it.
    q->close();
    messages().messageBox(message, QStringLiteral("提示"), MessageService::Icon::None);
    return false;
}

void QuantitySummaryScreen::showCountAndTotal()
{
    openTotal();
    Dataset *total = dbhouse->qsum;
    // Two figures are stored under list(): the row count and qsum's expr1001. They show while that
    // result is the shown one.
    showFigures(list(), {double(list()->recordCount()), total->asFloat(QStringLiteral("expr1001"))});
    // qsum is closed as soon as it is read, so the next total opens it afresh.
    total->close();
}

void QuantitySummaryScreen::addResult(Dataset *result)
{
    // Whatever closes or reopens a result (a summary, a print, a change of option) takes its old figures along.
    connect(result, &Dataset::reset, this, [this, result] {
        // remove returns the number of entries dropped, so the bar refreshes only when the reset
        // result had figures.
        if (m_figures.remove(result))
            refreshFigures();
    });
}

void QuantitySummaryScreen::showFigures(Dataset *result, const QList<double> &figures)
{
    m_figures.insert(result, figures);
    refreshFigures();
}

void QuantitySummaryScreen::refreshFigures()
{
    // A result with no stored figures shows a zero in every figure panel.
    const QList<double> figures = m_figures.value(shownResult(), QList<double>(m_figurePanels.size(), 0));
    // The loop stops at the shorter of the two lists; surplus figures are skipped, and surplus
    // panels keep their text.
    for (qsizetype i = 0; i < figures.size() && i < m_figurePanels.size(); ++i)
        StatusBar1->setPanelText(m_figurePanels[i], TextFormat::numberText(figures[i]));
}

void QuantitySummaryScreen::openTotal()
{
    // The notice shows only while qsum opens; qsum is left open for the caller to read.
    const BusyNotice busy(this, Summing);
    dbhouse->qsum->open();
}
