/*
 * Builds one sunken, fixed-width label per given text and keeps the labels in order, so callers
 * read and set panels by index.
 */
#include "panelstatusbar.h"

#include <QLabel>

PanelStatusBar::PanelStatusBar(const QStringList &texts, int panelWidth, QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (int i = 0; i < texts.size(); ++i) {
        auto *panel = new QLabel(texts[i], this);
        panel->setObjectName(QStringLiteral("panel%1").arg(i));
        panel->setFixedWidth(panelWidth);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        addWidget(panel);
        m_panels << panel;
    }
}

QString PanelStatusBar::panelText(int index) const
{
    // An out-of-range index reads as an empty string; setPanelText ignores it.
    return index >= 0 && index < m_panels.size() ? m_panels[index]->text() : QString();
}

void PanelStatusBar::setPanelText(int index, const QString &text)
{
    if (index >= 0 && index < m_panels.size())
        m_panels[index]->setText(text);
}
