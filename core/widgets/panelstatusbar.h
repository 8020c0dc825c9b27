#pragma once

#include <QList>
#include <QStatusBar>

class QLabel;

// A status bar of fixed-width text panels, addressed by index (panel 0 is the leftmost).
class PanelStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    PanelStatusBar(const QStringList &texts, int panelWidth, QWidget *parent = nullptr);

    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);

private:
    QList<QLabel *> m_panels;
};
