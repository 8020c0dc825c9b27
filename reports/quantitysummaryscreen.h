#pragma once

#include <QDateTime>
#include <QHash>

#include "core/listscreen.h"

class Dataset;
class DateEdit;
class PanelStatusBar;
class QGridLayout;
class QLabel;
class QRadioButton;
class QSpinBox;

// What the quantity summaries share: a month or a range of work dates, the year and month edits, the two date
// edits with their ">>>" pickers, a status bar of captions each followed by its figure, and the rule that the
// figures are always those of the result whose grid is shown: 0 for each while that result is closed (a summary
// without rows says so in a box titled "提示" and closes its result).
class QuantitySummaryScreen : public ListScreen
{
    Q_OBJECT
public:
    // `result` is the dataset the screen lists (closed with the screen); `fromDaysBack` presets the from-date;
    // `statusCaptions` are the status bar's panels, an empty one holding the figure of the caption before it.
    QuantitySummaryScreen(Dataset *result, const QString &objectName, const QString &caption,
                          const QStringList &radioCaptions, int fromDaysBack, const QStringList &statusCaptions,
                          QWidget *parent = nullptr);

    void FormShow() override;

protected:
    // The period of one summary, read before any statement is given (a bad date opens nothing).
    struct Period
    {
        bool byMonth = true;
        int nf = 0;
        int yf = 0;
        QDateTime rq0, rq1;
    };
    Period readPeriod() const;
    bool byMonth() const;
    // Binds the period's parameters (nf/yf or rq0/rq1) on `q`.
    static void bindPeriod(Dataset *q, const Period &period);
    // A clause added to a statement only when its edit is filled, with the parameters it binds.
    struct Filter
    {
        QString clause;
        QList<std::pair<QString, QString>> params;
    };
    // Gives `q` the statement `first`, the filters, `last`, and binds the period and the filters.
    static void setStatement(Dataset *q, const QString &first, const QList<Filter> &filters, const QString &last,
                             const Period &period);
    // Opens `q` under the busy notice; without rows: `q` closed, `message` in a box titled "提示", false.
    bool openOrSayEmpty(Dataset *q, const QString &message);
    // Opens the total (`expr1001`, on qsum) and shows the result's row count and the total in the status bar.
    void showCountAndTotal();
    // The figures of `result`, in the order of their panels; shown while its grid is.
    void showFigures(Dataset *result, const QList<double> &figures);
    // A result of the screen besides the one it lists; its figures go when it is closed or opened again.
    void addResult(Dataset *result);
    // The result whose grid is shown.
    virtual Dataset *shownResult() const { return list(); }
    // Opens the total statement given to qsum, under the busy notice.
    void openTotal();
    // The year and month edits with their labels, and the two date edits with labels and buttons, for the
    // screen to place.
    QGridLayout *monthEditsLayout();
    QGridLayout *dateEditsLayout();
    // Shows the month edits or the date edits as the month/range choice says, and the figures of the result
    // shown then; screens add their own changes.
    virtual void periodChosen();

    QRadioButton *m_monthRadio, *m_rangeRadio;
    QSpinBox *SpinEdit1, *SpinEdit2;
    DateEdit *Edit3, *Edit4;
    QLabel *m_yearLabel, *m_monthLabel, *m_fromLabel, *m_toLabel;
    PanelStatusBar *StatusBar1;

private:
    void refreshFigures();

    int m_fromDaysBack;
    QList<int> m_figurePanels;
    QHash<const Dataset *, QList<double>> m_figures; // of the open results
};
