#pragma once

#include <QWidget>

class QCheckBox;

// "其它参数设置": the over-quantity reminder switch (x_csb.cs1 and MaxQtyReminder).
class TFormcsgl : public QWidget
{
    Q_OBJECT
public:
    explicit TFormcsgl(QWidget *parent = nullptr);
    ~TFormcsgl() override;

    QCheckBox *cbmax;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void cbmaxClick();

    bool m_shown = false;
};

extern TFormcsgl *Formcsgl;
