#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <functional>

#include "core/data/datasetmodel.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "fixture/apptest.h"
#include "reports/tformgzsc.h"

// Rows one per line, so that a failure shows them readably.
inline std::string lines(const QStringList &rows) { return rows.join('\n').toStdString(); }

inline const char *slipColumns =
    "select ygbh,ygxm,pyzjh,nf,yf,bmmc,je,jsje,jbje,qqje,tcgz,kkje,sfje from hfsck order by ygbh";

// The wage-slip screen with a few employees on file, and the steps a clerk takes on it.
class WageSlipTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        run("insert into ryk(ygbh,ygxm,bmmc) values('E01','张三','裁剪车间'),('E02','李四','缝制车间'),"
            "('E04','王五','包装车间'),('E05','赵六','包装车间')");
    }

    void piece(int nf, int yf, const QString &rq, const QString &ygbh, const QString &ygxm, double gxdj, double sl)
    {
        run("insert into jjgzbak(nf,yf,rq,ygbh,ygxm,gxdj,sl,je) values(?,?,?,?,?,?,?,?)",
            {nf, yf, rq + " 00:00:00", ygbh, ygxm, gxdj, sl, gxdj * sl});
    }
    void timeWage(int nf, int yf, const QString &drq, const QString &ygbh, const QString &ygxm, double jsje)
    {
        run("insert into x_jsgzb(nf,yf,drq,ygbh,ygxm,jsje) values(?,?,?,?,?,?)",
            {nf, yf, drq + " 00:00:00", ygbh, ygxm, jsje});
    }
    void bonus(int nf, int yf, const QString &rq, const QString &ygbh, const QString &ygxm, double je)
    {
        run("insert into x_kqjlb(nf,yf,rq,ygbh,ygxm,je) values(?,?,?,?,?,?)",
            {nf, yf, rq + " 00:00:00", ygbh, ygxm, je});
    }
    void deduction(int nf, int yf, const QString &rq, const QString &ygbh, const QString &ygxm, double kkje)
    {
        run("insert into gzkk(nf,yf,rq,ygbh,ygxm,kkje) values(?,?,?,?,?,?)",
            {nf, yf, rq + " 00:00:00", ygbh, ygxm, kkje});
    }
    void overtime(int nf, int yf, const QString &rq, const QString &ygbh, const QString &ygxm, double jbje)
    {
        run("insert into gzjb(nf,yf,rq,ygbh,ygxm,jbje) values(?,?,?,?,?,?)",
            {nf, yf, rq + " 00:00:00", ygbh, ygxm, jbje});
    }
    void bracket(double je, double fw1, double fw2)
    {
        run("insert into x_ccje(je,fw1,fw2) values(?,?,?)", {je, fw1, fw2});
    }

    TFormgzsc *openScreen()
    {
        auto *form = new TFormgzsc;
        form->show();
        return form;
    }
    template <typename T> static T *child(TFormgzsc *form, const char *name)
    {
        T *w = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // A click into the field (a spin box's text under the pointer), Ctrl+A and Delete, then the keys, which go
    // where the focus is. The offscreen platform leaves no window active after a dialog: the screen is activated.
    static void typeInto(QWidget *edit, const QString &text)
    {
        QApplication::setActiveWindow(edit->window());
        QWidget *under = edit->childAt(edit->rect().center());
        QTest::mouseClick(under ? under : edit, Qt::LeftButton);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus == edit || edit->isAncestorOf(focus)) << "the click did not bring the focus";
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        pressDelete(focus);
        for (const QChar ch : text) {
            if (ch.unicode() < 128)
                QTest::keyClick(focus, char(ch.unicode()));
            else // QTest has no key for Chinese characters; an input method sends text like this
                QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    static void click(TFormgzsc *form, const char *button)
    {
        QTest::mouseClick(child<QPushButton>(form, button), Qt::LeftButton);
    }
    void runMonth(TFormgzsc *form, int year, int month, const QString &name = QString())
    {
        typeInto(child<QSpinBox>(form, "SpinEdit1"), QString::number(year));
        typeInto(child<QSpinBox>(form, "SpinEdit2"), QString::number(month));
        typeInto(child<QLineEdit>(form, "Edit1"), name);
        click(form, "spSkinButton2");
    }
    void runRange(TFormgzsc *form, const QString &from, const QString &to, const QString &name = QString())
    {
        clickOption(child<QRadioButton>(form, "rb2"));
        typeInto(child<QLineEdit>(form, "Edit2"), name);
        typeInto(child<QLineEdit>(form, "Edit3"), from);
        typeInto(child<QLineEdit>(form, "Edit4"), to);
        click(form, "spSkinButton2");
    }

    // The texts of the grid's visible cells, row by ro
    static QStringList gridRows(TFormgzsc *form) { return gridTexts(child<ListGridView>(form, "DBGrid1")); }
    static std::string panel(TFormgzsc *form, int index)
    {
        return child<PanelStatusBar>(form, "StatusBar1")->panelText(index).toStdString();
    }
};
