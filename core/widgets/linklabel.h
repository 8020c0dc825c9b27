#pragma once

#include <QLabel>

// A blue, bold, underlined label with a hand cursor that reacts to a click like a link.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    LinkLabel(const QString &name, const QString &text, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
