#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "超产金额设置": adds or replaces an over-production bracket, keyed by its bonus amount. Stays open after a save.
class TFormxzccsz : public QDialog
{
    Q_OBJECT
public:
    explicit TFormxzccsz(QWidget *parent = nullptr);

    // Empties the edits (the hidden button "ini"), then shows a bracket's values (the empty texts for none).
    void setBracket(const QString &je, const QString &fw1, const QString &fw2);

private:
    bool BitBtn1Click();

    QLineEdit *Edit1, *Edit2, *Edit3;
    QPushButton *ini;
};
