#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/tformmain.h"
#include "fixture/apptest.h"
#include "mainwindowsteps.h"

namespace {

QString fieldText(QWidget *field)
{
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->currentText();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
        return spin->text();
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->text();
    return QStringLiteral("<%1>").arg(QLatin1String(field->metaObject()->className()));
}

// The program as the clerk starts it: the main window shown and active, a few rows of every kind in the database.
class OpeningKeysTest : public MainWindowTestBase
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        const QString today = QDate::currentDate().toString("yyyy-MM-dd 00:00:00");
        const int year = QDate::currentDate().year(), month = QDate::currentDate().month();
        run("insert into ryk(ygbh,ygxm,pyzjh,bmmc,jsdj) "
            "values('E01','张三','zs','裁剪车间',25),('E02','李四','ls','缝制车间',20)");
        run("insert into x_hhb(hh) values('A100'),('A200')");
        run("insert into x_jzgxb(gxbh,gxmc,dw,gxdj,pyzjh) values('001','车缝','件',1,'cf')");
        run("insert into sgkgx(hh,gxbh,gxmc,dw,gxdj,pyzjh,xs) "
            "values('A100','001','车缝','件',1,'cf',1),('A200','001','车缝','件',1,'cf',1),"
            "('A200','002','锁边','件',1,'sb',1)");
        run("insert into x_ddb(zdhtbh,htbh,khmc,hh,zsl,drq,sfwc,bzsm) "
            "values('HT001','HT001','客户','A100',100,?,'否',''),('HT002','HT002','客户','A200',100,?,'否','')",
            {today, today});
        run("insert into gzkk(ygbh,ygxm,pyzjh,bmmc,kkje,yy,rq,nf,yf,bz) "
            "values('E01','张三','zs','裁剪车间',20,'旷工',?,?,?,"
            "'否')",
            {today, year, month});
        run("insert into gzjb(ygbh,ygxm,pyzjh,bmmc,sl,dj,jbje,yy,rq,nf,yf,bz) "
            "values('E01','张三','zs','裁剪车间',2,10,20,"
            "'赶工',?,?,?,'否')",
            {today, year, month});
        run("insert into x_jsgzb(nf,yf,ygbh,ygxm,xss,jsdj,jsje,drq,bmmc) "
            "values(?,?,'E01','张三',8,25,200,?,'裁剪车间')",
            {year, month, today});
        run("insert into x_kqjlb(nf,yf,ygbh,ygxm,bmmc,kqts,ycqts,je,czy,rq,bzsm) "
            "values(?,?,'E01','张三','裁剪车间',26,26,"
            "100,'admin',?,'')",
            {year, month, today});
        run("insert into x_ccje(je,fw1,fw2) values(10,0,100)");
        run("update x_csb set cs1='是'");
        run("insert into ygtcb(ygbh,ygxm,bmmc,tcl) values('E01','张三','裁剪车间',3)");
        window = std::make_unique<TFormmain>();
        startMainWindow(window.get());
        window->findChild<QTimer *>("Timer1")->stop();
        // The window takes commands once an operator has logged in.
        loginByKeys();
        activate();
    }
    void TearDown() override
    {
        window.reset();
        AppTest::TearDown();
    }

    // The window system makes the clerk's window active: the dialog on top, else the main window again when a
    // notice over it has gone.
    void activate()
    {
        QWidget *top = QApplication::activeModalWidget();
        if (!top)
            top = QApplication::activeWindow() ? QApplication::activeWindow() : window.get();
        if (QApplication::activeWindow() != top)
            QApplication::setActiveWindow(top);
        ASSERT_EQ(QApplication::activeWindow(), top);
    }

    void trigger(const char *item) { window->findChild<QAction *>(item)->trigger(); }
    void press(const char *button) { QTest::mouseClick(window->findChild<QPushButton *>(button), Qt::LeftButton); }
    QWidget *screen() const { return window->mdiArea()->currentSubWindow()->widget(); }
    // A click on the visible button of that name in the open screen.
    void click(const char *button)
    {
        for (QPushButton *b : screen()->findChildren<QPushButton *>(button)) {
            if (b->isVisible()) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no visible button " << button;
    }
    void showTab(int index)
    {
        QTabBar *bar = screen()->findChild<QTabWidget *>("pg1")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    void clickRow(const char *grid) { clickCell(grid, 1); }
    // A click on a cell of the first row.
    void clickCell(const char *grid, int column)
    {
        auto *view = screen()->findChild<QAbstractItemView *>(grid);
        ASSERT_TRUE(view) << grid;
        const QRect cell = view->visualRect(view->model()->index(0, column));
        ASSERT_TRUE(cell.isValid()) << grid << " shows no row";
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

// Each window the menus, the navigation panel and the screens' buttons open, with the field that has the focus
// as it opens: the clerk types at once, and the text typed replaces what the field showed. A window whose focus
// is on something else than a text field names that.
TEST_F(OpeningKeysTest, TheFieldFocusedAsAWindowOpensIsTypedOver)
{
    struct Opening
    {
        const char *window;
        // The clerk's steps up to the last one; the last one opens the window, modally when `modal`.
        std::function<void()> before;
        std::function<void()> open;
        bool modal;
        const char *field;
        const char *typed = nullptr;
        const char *expected = nullptr;
    };
    const auto nothing = [] {};
    const auto item = [this](const char *name) { return [this, name] { trigger(name); }; };
    const auto nav = [this](const char *name) { return [this, name] { press(name); }; };
    const auto button = [this](const char *name) { return [this, name] { click(name); }; };
    // A screen opened the clerk's way, then the clerk's clicks and keys in it.
    const auto after = [this](const std::function<void()> &opening,
                              std::initializer_list<std::function<void()>> steps) {
        QList<std::function<void()>> all{steps};
        return [this, opening, all] {
            opening();
            for (const auto &step : all) {
                activate();
                step();
            }
            activate();
        };
    };
    const auto in = [&](const char *menuItem, std::initializer_list<std::function<void()>> steps) {
        return after(item(menuItem), steps);
    };
    const auto field = [this](const char *name) {
        return [this, name] {
            QWidget *edit = screen()->findChild<QLineEdit *>(name);
            QTest::mouseClick(edit, Qt::LeftButton);
        };
    };
    const auto screenAction = [this](const char *name) {
        return [this, name] { screen()->findChild<QAction *>(name)->trigger(); };
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers) {
        return [k, modifiers] { QTest::keyClick(QApplication::focusWidget(), k, modifiers); };
    };
    const auto keys = [](const char *text) { return [text] { typeKeys(QString::fromUtf8(text)); }; };
    const auto tab = [this](int index) { return [this, index] { showTab(index); }; };
    const auto cell = [this](const char *grid, int column) {
        return [this, grid, column] { clickCell(grid, column); };
    };
    const auto row = [this](const char *grid) { return [this, grid] { clickRow(grid); }; };
    // The attendance list opens after its rule is confirmed.
    const auto attendance = [this] {
        onNextModal(
            [](QWidget *rule) { QTest::mouseClick(rule->findChild<QPushButton *>("BitBtn1"), Qt::LeftButton); });
        trigger("N14");
        activate();
    };
    const QList<Opening> openings = {
        {"产品名称/型号设置", nothing, item("N2"), false, "Edit1", "A1", "A1"},
        {"基础工序设置", nothing, item("s_zggx"), false, "Edit1", "01", "01"},
        {"型号/名称工序设置", nothing, item("s_sgkgx"), false, "Edit1", "A1", "A1"},
        {"员工管理", nothing, item("s_rysz"), false, "Edit1", "E0", "E0"},
        {"员工超产奖算法", nothing, item("N15"), false, "spSkinButton2"},
        {"其它参数设置", nothing, item("N17"), false, "cbmax"},
        {"订单录入", nothing, item("N16"), false, "Edit1", "HT", "HT"},
        {"计件工资录入1", nothing, item("s_zgjjlr"), false, "Edit1", "E0", "E0"},
        {"计件工资录入2", nothing, item("N21"), false, "Edit1", "A2", ""}, // read-only: looked up by Enter
        {"计件工资录入3", nothing, nav("spSkinButton12"), false, "Edit1", "A2", ""}, // read-only: looked up by Enter
        {"计件工资录入4", nothing, nav("spSkinButton16"), false, "Edit1", "E0", "E0"},
        {"销售人员工资录入", nothing, item("N5"), false, "Edit13", "2025", "2025"},
        {"行政人员工资录入", nothing, item("N6"), false, "Edit1", "2025", "2025"},
        {"计时工资录入", nothing, item("N8"), false, "qt_tabwidget_tabbar"},
        {"生产进度查询", nothing, item("N19"), false, "Edit1", "HT", "HT"},
        {"工资扣款录入", nothing, item("s_gzkk"), false, "Edit1", "E0", "E0"},
        {"加班工资录入", nothing, item("s_jblr"), false, "Edit1", "E0", "E0"},
        {"生成工资报表", nothing, item("s_gzbb"), false, "rb1"},
        {"编辑操作员", nothing, item("s_czy"), false, "DBGrid1"},
        {"操作员授权管理", nothing, item("s_czysqgl"), false, "ComboBox1"},
        {"数据备份和恢复", nothing, item("s_sjbf"), false, "RadioButton1"},
        {"系统初始化", nothing, item("s_csh"), false, "spSkinButton1"},
        {"在线帮助", nothing, item("N4"), false, "ListBox1"},
        {"员工所做工序汇总", nothing, nav("spSkinButton3"), false, "RadioButton1"},
        {"车间产量汇总", nothing, nav("spSkinButton2"), false, "RadioButton1"},
        {"货号/名称产量", nothing, nav("spSkinButton10"), false, "RadioButton1"},
        {"从Excel导入基础数据", nothing, item("s_dysj"), true, "RadioButton1"},
        {"导入计件工资数据", nothing, item("N12"), true, "spSkinButton1"},
        {"全勤奖参数设置", nothing, item("N14"), true, "Edit1", "28", "28"},
        {"员工考勤录入", nothing, attendance, false, "qt_tabwidget_tabbar"},
        // The screens' dialogs.
        {"新增型号", in("N2", {}), button("spSkinButton2"), true, "Edit1", "B2", "B2"},
        {"修改型号", in("N2", {row("DBGrid1")}), button("spSkinButton5"), true, "Edit1", "B2", "B2"},
        // The number is generated: the clerk starts at the name.
        {"新增基础工序", in("s_zggx", {}), button("spSkinButton3"), true, "Edit3", "锁边", "锁边"},
        {"修改基础工序", in("s_zggx", {button("spSkinButton1"), row("DBGrid1")}), button("spSkinButton5"), true,
         "Edit2", "002", "001"}, // read-only
        {"新增型号工序", in("s_sgkgx", {}), button("spSkinButton3"), true, "Edit1", "B2", "B2"},
        {"修改型号工序", in("s_sgkgx", {button("spSkinButton1"), row("DBGrid1")}), button("spSkinButton5"), true,
         "Edit1", "B2", "A100"}, // read-only
        {"复制新增型号工序", in("s_sgkgx", {button("spSkinButton1"), row("DBGrid1")}), button("spSkinButton10"), true,
         "Edit1", "B2", "B2"},
        {"型号工价", in("s_sgkgx", {button("spSkinButton1"), row("DBGrid1")}), button("spSkinButton7"), true, "Edit3",
         "B2", "A100"}, // read-only
        {"工序复制", in("s_sgkgx", {}), button("spSkinButton9"), true, "Edit1", "B2",
         ""}, // read-only: picked by its >>>,
        {"批量新增工序", in("s_sgkgx", {}), button("spSkinButton11"), true, "Edit1", "B2", "B2"},
        {"新增员工", in("s_rysz", {}), button("spSkinButton2"), true, "Edit1", "E2", "E2"},
        {"修改员工", in("s_rysz", {button("spSkinButton1"), row("DBGrid1")}), button("spSkinButton5"), true, "Edit1",
         "E2", "E01"}, // read-only
        {"新增订单", in("N16", {}), button("spSkinButton2"), true, "Edit1", "HT2", "HT2"},
        {"修改订单", in("N16", {button("spSkinButton1"), row("DBGrid1")}), button("spSkinButton5"), true, "Edit1",
         "HT2", "HT001"}, // read-only,
        {"订单状态", in("N16", {button("spSkinButton1"), row("DBGrid1")}), button("spSkinButton6"), true, "Edit1",
         "HT2", "HT001"}, // read-only,
        {"新增超产奖", in("N15", {}), button("spSkinButton2"), true, "Edit1", "20", "20"},
        {"修改超产奖", in("N15", {row("DBGrid1")}), button("spSkinButton5"), true, "Edit1", "20", "20"},
        {"修改计时工资", in("N8", {row("DBGrid1")}), button("BitBtn14"), true, "Edit1", "2025", "2025"},
        {"计时工资汇总", in("N8", {tab(1)}), button("BitBtn12"), true, "rb1"},
        {"批量复制", in("N6", {}), button("BitBtn13"), true, "cbsnf", "2025", "2025"},
        {"修改扣款", in("s_gzkk", {tab(1), button("spSkinButton4"), row("DBGrid2")}), button("spSkinButton7"), true,
         "Edit1", "E2", "E2"},
        {"修改加班", in("s_jblr", {tab(1), button("spSkinButton4"), row("DBGrid2")}), button("spSkinButton7"), true,
         "Edit1", "E2", "E2"},
        {"清空工资", in("s_gzbb", {}), button("spSkinButton5"), true, "sp1", "2025", "2025"},
        {"工资明细汇总查询", in("s_zgjjlr", {tab(1)}), button("spSkinButton11"), true, "SpinEdit1", "2025", "2025"},
        {"清除工资", in("s_zgjjlr", {tab(1)}), button("spSkinButton12"), true, "Edit1", "2025", "2025"},
        {"密码修改", in("s_czy", {}), button("spSkinButton2"), true, "Edit1", "12", "12"},
        {"修改全勤奖",
         [&] {
             attendance();
             showTab(1);
             activate();
             click("BitBtn7");
             activate();
             clickRow("DBGrid2");
             activate();
         },
         button("BitBtn15"), true, "Edit1", "2025", "2025"},
        {"导入考勤记录", attendance, button("BitBtn11"), true, "spSkinButton2"},
        {"选择员工", in("s_gzkk", {}), button("BitBtn4"), true, "DBGrid1"},
        {"选择日期", in("s_gzkk", {field("Edit5")}), button("BitBtn1"), true, "qt_calendar_calendarview"},
        {"批量修改型号/名称", in("s_sgkgx", {}), screenAction("N1"), true, "Edit1", "B2", "B2"},
        {"选择型号",
         [this] {
             press("spSkinButton12");
             activate();
             QTest::mouseClick(screen()->findChild<QLineEdit *>("Edit1"), Qt::LeftButton);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
         },
         key(Qt::Key_Return, Qt::NoModifier), true, "DBGrid1"},
        {"订单记录查询", after(nav("spSkinButton12"), {field("Edit3"), keys("HT")}),
         key(Qt::Key_Return, Qt::NoModifier), true, "DBGrid1"},
        {"工序多选",
         in("s_zgjjlr", {field("Edit1"), keys("E01"), key(Qt::Key_Return, Qt::NoModifier), keys("HT002"),
                         key(Qt::Key_Return, Qt::NoModifier), cell("DBGrid1", 4), keys("0")}),
         key(Qt::Key_Return, Qt::NoModifier), true, "dbgrid3"},
        {"操作员密码",
         in("s_czy", {button("spSkinButton1"), keys("u1"), key(Qt::Key_Return, Qt::NoModifier), keys("ww"),
                      key(Qt::Key_Return, Qt::NoModifier), keys("103")}),
         button("BitBtn1"), true, "Edit1", "12", "12"},
        {"超数提示",
         after(
             [&] {
                 trigger("N17"); // its screen reads the reminder, on in the database
                 activate();
                 press("spSkinButton16");
             },
             {field("Edit1"), keys("E01"), key(Qt::Key_Return, Qt::NoModifier), cell("DBGrid1", 2), keys("HT001"),
              key(Qt::Key_Return, Qt::NoModifier), keys("001"), key(Qt::Key_Return, Qt::NoModifier), keys("200")}),
         key(Qt::Key_Return, Qt::NoModifier), true, "BitBtn1"},
        {"查找", in("s_sgkgx", {button("spSkinButton1"), row("DBGrid1")}), key(Qt::Key_F, Qt::ControlModifier), false,
         "cbTextToFind", "A1", "A1"},
        {"查找, 再次打开",
         [this] {
             QTest::mouseClick(QApplication::activeWindow()->findChild<QPushButton *>("bCancel"), Qt::LeftButton);
             activate();
         },
         key(Qt::Key_F, Qt::ControlModifier), false, "cbTextToFind", "B2", "B2"},
        // Last: the login that the main window's timer runs ends the program when it is left.
        {"登录", nothing, [this] { window->Timer1Timer(); }, true, "Edit1", "qob", "qob"},
    };
    for (const Opening &o : openings) {
        SCOPED_TRACE(o.window);
        const auto typeOver = [this, &o] {
            activate();
            QWidget *focus = QApplication::focusWidget();
            ASSERT_TRUE(focus) << "no field has the focus";
            ASSERT_EQ(focus->objectName().toStdString(), o.field)
                << "the focus is on " << focus->objectName().toStdString() << " " << focus->metaObject()->className()
                << " [" << fieldText(focus).toStdString() << "]";
            if (!o.typed)
                return;
            typeKeys(QString::fromUtf8(o.typed));
            EXPECT_EQ(fieldText(focus).toStdString(), o.expected);
        };
        o.before();
        if (o.modal) {
            onNextModal([typeOver](QWidget *dialog) {
                typeOver();
                static_cast<QDialog *>(dialog)->done(0);
            });
            o.open();
        } else {
            o.open();
            QApplication::processEvents();
            typeOver();
        }
        activate();
        takeTexts();
    }
}

// Each entry screen opens with the cursor in its header's first field, so that what the clerk types at once takes
// effect there: the employee typed in 计件工资录入1 and 4 is looked up, Enter in the model of 2 and 3 lists the
// models to pick from; the cursor goes on along the header.
TEST_F(OpeningKeysTest, WhatIsTypedAsAnEntryScreenOpensTakesEffectInItsFirstHeaderField)
{
    struct Case
    {
        const char *screen;
        std::function<void()> open;
        const char *typed; // at once, then Enter
        QList<std::pair<const char *, const char *>> header;
        const char *next;
    };
    const auto item = [this](const char *name) { return [this, name] { trigger(name); }; };
    const auto nav = [this](const char *name) { return [this, name] { press(name); }; };
    const QList<std::pair<const char *, const char *>> employee = {
        {"Edit1", "E02"}, {"Edit10", "李四"}, {"Edit11", "缝制车间"}};
    const QList<Case> cases = {
        {"计件工资录入1", item("s_zgjjlr"), "李四", employee, "Edit3"},
        {"计件工资录入2", item("N21"), "", {{"Edit1", "A200"}}, "Edit3"},
        {"计件工资录入3", nav("spSkinButton12"), "", {{"Edit1", "A200"}}, "Edit3"},
        {"计件工资录入4", nav("spSkinButton16"), "李四", employee, "Edit4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        c.open();
        QApplication::processEvents();
        activate();
        // Enter in the empty model lists the models; the clerk takes the second by the arrow key and Enter.
        if (!*c.typed) {
            onNextModal([](QWidget *) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
        }
        typeKeys(QString::fromUtf8(c.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        activate();
        for (const auto &[field, expected] : c.header)
            EXPECT_EQ(screen()->findChild<QLineEdit *>(field)->text().toStdString(), expected) << field;
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.next);
        EXPECT_EQ(takeTexts(), QStringList());
    }
}

// A dialog that stays open for the next record puts the cursor back into the first field the clerk fills after each
// save: the clerk saves one record and types the next one at once. The process dialogs number the next process
// themselves (the automatic numbering is on as installed), so their next record starts at the name: the first
// record's number is typed over the generated one (新增基础工序: back from the name, where it opens), the second
// keeps it. 新增型号工序 keeps its model.
TEST_F(OpeningKeysTest, ADialogThatStaysOpenTakesTheNextRecordTypedAtOnceAfterASave)
{
    // The month's n-th generated process number; the process cases share the catalogue the numbers count in.
    const auto generated = [](int n) {
        return QDate::currentDate().toString("yyMM") + QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0'));
    };
    const auto in = [](QWidget *dialog, const char *name) { return dialog->findChild<QWidget *>(name); };
    const auto save = [in](QWidget *dialog, const char *button) {
        QTest::mouseClick(qobject_cast<QPushButton *>(in(dialog, button)), Qt::LeftButton);
    };
    const auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
    struct Case
    {
        const char *dialog;
        std::function<void()> open; // the screen, then the click on its "新增"
        // Record 1 or 2 typed from where the cursor is, then saved.
        std::function<void(QWidget *dialog, int record)> type;
        const char *saved;
        QStringList expected;
        QStringList said; // messages of the two saves
    };
    const auto opening = [this](const char *item, const char *button) {
        return [this, item, button] {
            trigger(item);
            activate();
            click(button);
        };
    };
    const QList<Case> cases = {
        {"新增员工",
         opening("s_rysz", "spSkinButton2"),
         [&](QWidget *d, int r) {
             typeKeys(r == 1 ? "E03" : "E04");
             enter();
             typeKeys(r == 1 ? "王五" : "赵六");
             save(d, "spSkinButton1");
         },
         "select ygbh,ygxm from ryk where ygbh>'E02' order by ygbh",
         {"E03|王五", "E04|赵六"},
         {}},
        {"新增产品名称/型号",
         opening("N2", "spSkinButton2"),
         [&](QWidget *d, int r) {
             typeKeys(r == 1 ? "B300" : "B400");
             save(d, "spSkinButton1");
         },
         "select hh from x_hhb where hh like 'B%' order by hh",
         {"B300", "B400"},
         {}},
        {"新增基础工序",
         opening("s_zggx", "spSkinButton3"),
         [&](QWidget *d, int r) {
             // The first record's number, back from the name, over the generated one.
             if (r == 1) {
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
                 typeKeys("002");
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             }
             typeKeys(r == 1 ? "锁边" : "缝合");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the price
             typeKeys(r == 1 ? "0.5" : "1.2");
             save(d, "spSkinButton1");
         },
         "select gxbh,gxmc,gxdj,pyzjh from x_jzgxb where gxbh>'001' order by gxbh",
         {"002|锁边|0.5|sb", generated(1) + "|缝合|1.2|fh"},
         {}},
        {"新增型号工序",
         opening("s_sgkgx", "spSkinButton3"),
         [&](QWidget *d, int r) {
             if (r == 1) {
                 typeKeys("A100");
                 enter();
                 typeKeys("002");
                 enter();
             }
             typeKeys(r == 1 ? "锁边" : "包装");
             enter();
             enter(); // the unit
             typeKeys(r == 1 ? "0.5" : "0.8");
             save(d, "spSkinButton1");
         },
         "select hh,gxbh,gxmc,gxdj from sgkgx where hh='A100' and gxbh>'001' order by gxbh",
         {"A100|002|锁边|0.5", "A100|" + generated(2) + "|包装|0.8"},
         {}},
        {"新增订单",
         opening("N16", "spSkinButton2"),
         [&](QWidget *d, int r) {
             typeKeys(r == 1 ? "HT3" : "HT4");
             typeInto(in(d, "Edit3"), "A100");
             typeInto(in(d, "Edit4"), r == 1 ? "30" : "40");
             save(d, "spSkinButton1");
         },
         "select htbh,hh,zsl from x_ddb where htbh like 'HT_' order by htbh",
         {"HT3|A100|30", "HT4|A100|40"},
         {"新增成功！", "新增成功！"}},
        {"超产金额设置",
         opening("N15", "spSkinButton2"),
         [&](QWidget *d, int r) {
             typeKeys(r == 1 ? "20" : "30");
             typeInto(in(d, "Edit2"), r == 1 ? "100" : "200");
             typeInto(in(d, "Edit3"), r == 1 ? "200" : "99999");
             save(d, "BitBtn1");
         },
         "select je,fw1,fw2 from x_ccje where je>10 order by je",
         {"20|100|200", "30|200|99999"},
         {}},
        {"提成员工设置",
         [this] {
             run("insert into ryk(ygbh,ygxm,pyzjh,bmmc) values('E05','周七','zq','裁剪车间')");
             trigger("s_gzbb");
             activate();
             // Its button on the wage-slip screen stays hidden.
             QTest::mouseClick(screen()->findChild<QPushButton *>("spSkinButton6"), Qt::LeftButton);
         },
         [&](QWidget *d, int r) {
             typeKeys(r == 1 ? "ls" : "zq");
             save(d, "BitBtn1"); // >>>: the employee
             save(d, "spSkinButton2");
         },
         "select ygbh,ygxm from ygtcb order by ygbh",
         {"E01|张三", "E02|李四", "E05|周七"},
         {}},
        // Last, as the switch is kept as a setting: with the numbering switched off no number is generated, and
        // the next record starts at its number.
        {"新增基础工序, 不自动生成",
         opening("s_zggx", "spSkinButton3"),
         [&](QWidget *d, int r) {
             if (r == 1) {
                 clickOption(qobject_cast<QAbstractButton *>(in(d, "cb1")));
                 typeInto(in(d, "Edit2"), "004");
             } else
                 typeKeys("005");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             typeKeys(r == 1 ? "熨烫" : "检验");
             save(d, "spSkinButton1");
         },
         "select gxbh,gxmc from x_jzgxb where gxbh in ('004','005') order by gxbh",
         {"004|熨烫", "005|检验"},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dialog);
        onNextModal([&](QWidget *dialog) {
            for (int record : {1, 2}) {
                activate();
                c.type(dialog, record);
            }
            activate();
            static_cast<QDialog *>(dialog)->done(0);
        });
        c.open();
        activate();
        EXPECT_EQ(rows(c.saved), c.expected);
        EXPECT_EQ(takeTexts(), c.said);
    }
}

// After a refused save the cursor is in the field the refusal names, its text selected: the clerk types the
// correction at once, saves again, and the record is saved as corrected.
TEST_F(OpeningKeysTest, ADialogThatStaysOpenTakesTheCorrectionTypedAtOnceAfterARefusedSave)
{
    const auto in = [](QWidget *dialog, const char *name) { return dialog->findChild<QWidget *>(name); };
    const auto clickOn = [in](QWidget *dialog, const char *button) {
        QTest::mouseClick(qobject_cast<QPushButton *>(in(dialog, button)), Qt::LeftButton);
    };
    const auto saveBy = [clickOn](const char *button) {
        return [clickOn, button](QWidget *dialog) { clickOn(dialog, button); };
    };
    const auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
    const auto opening = [this](const char *item, const char *button) {
        return [this, item, button] {
            trigger(item);
            activate();
            click(button);
        };
    };
    struct Case
    {
        const char *dialog;
        std::function<void()> open;                // the screen, then the click on its "新增"
        std::function<void(QWidget *dialog)> type; // the refused record, from where the cursor is
        std::function<void(QWidget *dialog)> save;
        const char *refusal;
        const char *correction; // typed at once, then saved again
        const char *saved;
        QStringList expected;
        QStringList said; // by the second save
    };
    const QList<Case> cases = {
        {"新增员工",
         opening("s_rysz", "spSkinButton2"),
         [&](QWidget *) {
             typeKeys("E01");
             enter();
             typeKeys("王五");
         },
         saveBy("spSkinButton1"),
         "员工编号相同，不能保存！",
         "E03",
         "select ygbh,ygxm from ryk where ygxm='王五'",
         {"E03|王五"},
         {}},
        {"新增产品名称/型号",
         opening("N2", "spSkinButton2"),
         [](QWidget *) {},
         saveBy("spSkinButton1"),
         "新增货号不能为空！",
         "B300",
         "select hh from x_hhb where hh like 'B%'",
         {"B300"},
         {}},
        {"新增基础工序",
         opening("s_zggx", "spSkinButton3"),
         [&](QWidget *d) {
             typeInto(in(d, "Edit2"), "001");
             typeInto(in(d, "Edit3"), "锁边");
         },
         saveBy("spSkinButton1"),
         "存在相同的编号不能保存！",
         "002",
         "select gxbh,gxmc from x_jzgxb where gxmc='锁边'",
         {"002|锁边"},
         {}},
        {"新增型号工序",
         opening("s_sgkgx", "spSkinButton3"),
         [&](QWidget *) {
             typeKeys("A100");
             enter();
             typeKeys("002");
             enter();
             enter(); // no name
             enter(); // the unit
             typeKeys("0.5");
         },
         saveBy("spSkinButton1"),
         "工序名称不能为空！",
         "锁边",
         "select hh,gxbh,gxmc,gxdj from sgkgx where hh='A100' and gxbh='002'",
         {"A100|002|锁边|0.5"},
         {}},
        {"新增订单",
         opening("N16", "spSkinButton2"),
         [&](QWidget *d) {
             typeKeys("HT3");
             typeInto(in(d, "Edit4"), "30");
         },
         saveBy("spSkinButton1"),
         "产品名称/型号不能为空！",
         "A100",
         "select htbh,hh,zsl from x_ddb where htbh='HT3'",
         {"HT3|A100|30"},
         {"新增成功！"}},
        {"超产金额设置",
         opening("N15", "spSkinButton2"),
         [&](QWidget *d) {
             typeKeys("abc");
             typeInto(in(d, "Edit2"), "100");
             typeInto(in(d, "Edit3"), "200");
         },
         saveBy("BitBtn1"),
         "超产奖金额“abc”不是有效的数值，请重新输入！",
         "20",
         "select je,fw1,fw2 from x_ccje where je>10",
         {"20|100|200"},
         {}},
        {"提成员工设置",
         [this] {
             trigger("s_gzbb");
             activate();
             // Its button on the wage-slip screen stays hidden.
             QTest::mouseClick(screen()->findChild<QPushButton *>("spSkinButton6"), Qt::LeftButton);
         },
         [](QWidget *) { typeKeys("zs"); },
         [clickOn](QWidget *d) {
             clickOn(d, "BitBtn1"); // >>>: the employee
             clickOn(d, "spSkinButton2");
         },
         "存在相同的员工编号，不能保存！",
         "ls",
         "select ygbh,ygxm from ygtcb order by ygbh",
         {"E01|张三", "E02|李四"},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dialog);
        onNextModal([&](QWidget *dialog) {
            activate();
            c.type(dialog);
            c.save(dialog);
            EXPECT_EQ(takeTexts(), QStringList{c.refusal});
            activate();
            typeKeys(QString::fromUtf8(c.correction));
            c.save(dialog);
            activate();
            static_cast<QDialog *>(dialog)->done(0);
        });
        c.open();
        activate();
        EXPECT_EQ(rows(c.saved), c.expected);
        EXPECT_EQ(takeTexts(), c.said);
    }
}

// The screens whose Enter order ends on a button, and a button reached by Tab: Enter there presses it.
TEST_F(OpeningKeysTest, EnterOnTheButtonAnEnterOrderEndsOnPressesIt)
{
    const auto enter = [this] {
        activate();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    const auto clickField = [this](const char *name) {
        activate();
        QTest::mouseClick(screen()->findChild<QLineEdit *>(name), Qt::LeftButton);
    };
    QString opened;
    struct Case
    {
        const char *screen;
        std::function<void()> open;
        // The clerk's keys from the screen as it opened to the button.
        std::function<void()> reach;
        const char *button;
        // What the button did: a count of rows, or the window it opened.
        std::function<QString()> effect;
        QString expected;
    };
    const QList<Case> cases = {
        {"计时工资录入", [this] { trigger("N8"); },
         [&] {
             clickField("Edit4");
             typeKeys("E01");
             click("BitBtn6"); // 选择: the rate comes, the focus goes to it
             enter();
             typeKeys("3");
             enter();
             enter();
         },
         "BitBtn2", [this] { return scalar("select count(*) from x_jsgzb where xss=3").toString(); }, "1"},
        {"销售人员工资录入", [this] { trigger("N5"); },
         [&] {
             for (int i = 0; i < 3; ++i) // year, month, date
                 enter();
             typeKeys("E01");
             enter();                     // looks the employee up
             for (int i = 0; i < 11; ++i) // name to deductions; the last computes the pay
                 enter();
         },
         "BitBtn3", [this] { return scalar("select count(*) from x_xsgzb where ygbh='E01'").toString(); }, "1"},
        {"行政人员工资录入", [this] { trigger("N6"); },
         [&] {
             for (int i = 0; i < 3; ++i) // year, month, date
                 enter();
             typeKeys("E01");
             enter();                    // looks the employee up
             for (int i = 0; i < 6; ++i) // name to the total, which computes it
                 enter();
         },
         "BitBtn2", [this] { return scalar("select count(*) from x_xzgzb where ygbh='E01'").toString(); }, "1"},
        {"计件工资录入1", [this] { trigger("s_zgjjlr"); },
         [&] {
             clickField("Edit1");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             onNextModal([&opened](QWidget *dialog) {
                 opened = QLatin1String(dialog->metaObject()->className());
                 static_cast<QDialog *>(dialog)->done(0);
             });
         },
         "BitBtn5", [&] { return opened; }, "TFormdcryxx"},
        {"计件工资录入3", [this] { press("spSkinButton12"); },
         [&] {
             clickField("Edit3");
             typeKeys("HT001");
             enter(); // the order is taken, the focus goes on to 列出工序
         },
         "BitBtn6", [this] { return scalar("select count(*) from jjgz_sgk where djh='HT001'").toString(); }, "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        c.open();
        activate();
        c.reach();
        activate();
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        ASSERT_EQ(focus->objectName().toStdString(), c.button);
        QTest::keyClick(focus, Qt::Key_Return);
        activate();
        EXPECT_EQ(c.effect().toStdString(), c.expected.toStdString());
        takeTexts();
    }
}

} // namespace
