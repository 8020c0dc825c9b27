/*
 * Runs the operator login. A code and a numeric password are checked against userk with
 * PasswordHash, and after every counted attempt the operator's granted functions from yhqxb are
 * emitted. The visible 登录 and 退出 buttons only forward to the hidden BitBtn1 and BitBtn2, and
 * eventFilter catches Enter in the edits, so every login path ends in BitBtn1Click. A success or a
 * third failure closes the dialog; closeEvent then runs FormClose and calls done() with the result
 * taken from LoginOk.
 */
#include "tloginfm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "admin/passwordhash.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/messageservice.h"
#include "core/text/tglobal.h"

Tloginfm::Tloginfm(QWidget *owner) : FormShownOnce<QDialog>(owner)
{
    setObjectName(QStringLiteral("loginfm"));
    setWindowTitle(QStringLiteral("用户登录"));
    // Asks for a title bar with no other window buttons, kept above other windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

    Label1 = new QLabel(QStringLiteral("用户代码："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label2 = new QLabel(QStringLiteral("口    令:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    lts = new QLabel(QStringLiteral("提示：系统默认用户代码为 admin，口令为 1，请登录后及时修改口令！"), this);
    lts->setObjectName(QStringLiteral("lts"));
    lts->setStyleSheet(QStringLiteral("color: blue;"));
    lts->setWordWrap(true);

    spSkinButton3 = new QPushButton(QStringLiteral("登录"), this);
    spSkinButton3->setObjectName(QStringLiteral("spSkinButton3"));
    spSkinButton1 = new QPushButton(QStringLiteral("退出"), this);
    spSkinButton1->setObjectName(QStringLiteral("spSkinButton1"));
    BitBtn1 = new QPushButton(QStringLiteral("登陆"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // BitBtn1 and BitBtn2 are never shown; they carry the handlers that the visible buttons and
    // Enter reach through click().
    BitBtn1->hide();
    BitBtn2 = new QPushButton(QStringLiteral("退出"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->hide();
    // Enter is handled by the edits themselves; no button may take it as the dialog's default.
    for (QPushButton *button : {spSkinButton3, spSkinButton1, BitBtn1, BitBtn2}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Fires once: Timer1Timer stops it on its first timeout, so Edit1 takes the focus half a
    // second after the dialog is built, over whatever took it meanwhile.
    Timer1->setInterval(500);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Edit2, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(spSkinButton3);
    buttons->addWidget(spSkinButton1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(lts);
    layout->addLayout(buttons);
    // The dialog keeps its layout's size and cannot be resized, so hiding lts in FormShow shrinks
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    connectCommand(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connectCommand(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(spSkinButton3, &QPushButton::clicked, BitBtn1, &QPushButton::click);
    connect(spSkinButton1, &QPushButton::clicked, BitBtn2, &QPushButton::click);
    connectCommand(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    Timer1->start();
}

Tloginfm::~Tloginfm() = default;

void Tloginfm::FormShow()
{
    // Reads the admin row's stored hash. The hint lts is shown only while that hash still verifies
    // the shipped password, and it stays hidden when there is no admin row.
    Dataset *q1 = dbhouse->q1;
    q1->close();
    q1->clearSql();
    q1->addSql(QStringLiteral("select * from userk where dm=:dm"));
    q1->setParam(QStringLiteral("dm"), QStringLiteral("admin"));
    q1->open();
    lts->setVisible(!q1->isEmpty() && PasswordHash::verify(PasswordHash::shippedPassword(), q1->asString("pd")));
    q1->close();
    // Prefills the code saved by the last counted attempt in BitBtn1Click.
    Edit1->setText(Global->strjczy);
    Edit1->setFocus();
}

void Tloginfm::Timer1Timer()
{
    Timer1->stop();
    Edit1->setFocus();
}

bool Tloginfm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Edit1)
                runCommand([this] { Edit1KeyPress(); });
            else if (watched == Edit2)
                runCommand([this] { Edit2KeyPress(); });
            // Enter in either edit is consumed here, so it never reaches the dialog or a button;
            // other events go on to QDialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tloginfm::Edit1KeyPress()
{
    if (!Edit1->text().isEmpty())
        Edit2->setFocus();
}

void Tloginfm::Edit2KeyPress()
{
    // With both fields filled this goes the same way as a click on 登录; otherwise Enter does
    // nothing.
    if (!Edit1->text().isEmpty() && !Edit2->text().isEmpty())
        BitBtn1->click();
}

void Tloginfm::BitBtn1Click()
{
    if (Edit2->text().isEmpty() || Edit1->text().isEmpty()) {
        messages().showMessage(QStringLiteral("请输和用户名和密码"));
        Edit1->setFocus();
        return;
    }
    // Only toInt's ok flag is used: "123" passes, while "12a" or a number beyond int range is
    // refused.
    bool numeric = false;
    Edit2->text().toInt(&numeric);
    if (!numeric) {
        messages().messageBox(QStringLiteral("密码必须为数字值！"), QStringLiteral("提示"), MessageService::Icon::None);
        Edit2->setFocus();
        return;
    }
    // An attempt counts only from here, so an empty or non-numeric entry neither sets LoginTried
    // nor adds to LoginFailures.
    LoginTried = true;

    Dataset *userk = dbhouse->userk;
    userk->close();
    userk->clearSql();
    userk->addSql(QStringLiteral("select * from userk where dm=:tj1 "));
    userk->setParam(QStringLiteral("tj1"), Edit1->text());
    userk->open();
    bool accepted = false;
    if (!userk->isEmpty()) {
        // CurrentUserCode is taken from the row found, before the password is checked; an unknown
        // code leaves it as it was.
        dbhouse->CurrentUserCode = userk->asString("dm");
        if (PasswordHash::verify(Edit2->text(), userk->asString("pd"))) {
            accepted = true;
        } else {
            messages().showMessage(QStringLiteral("口令错误!,请核对后重新输入！"));
            ++LoginFailures;
        }
    } else {
        messages().showMessage(QStringLiteral("用户或密码输入不对！"));
        // Only the not-found case closes userk here; a found row stays open until FormClose.
        userk->close();
        ++LoginFailures;
    }

    // Runs after every counted attempt, accepted or not.
    ApplyUserRights();

    LoginOk = accepted;
    // The count goes 1, 2, 3, and the third failure closes the dialog with Rejected. close() runs
    // closeEvent at once, and the two lines below still run afterwards.
    if (accepted || LoginFailures > 2)
        close();
    // The typed code is saved on every counted attempt, so FormShow offers it next time.
    Global->strjczy = Edit1->text();
    Global->SaveSettings();
}

// Collects funcename from each yhqxb row whose loginuser is CurrentUserCode; with no rows the list
// is empty.
void Tloginfm::ApplyUserRights()
{
    Dataset *pub = dbhouse->pub;
    pub->close();
    pub->clearSql();
    pub->addSql(QStringLiteral("select * from yhqxb where loginuser=:tjq1"));
    pub->setParam(QStringLiteral("tjq1"), dbhouse->CurrentUserCode);
    pub->open();
    QStringList granted;
    for (pub->first(); !pub->eof(); pub->next())
        granted << pub->asString("funcename");
    pub->close();
    emit attempted(dbhouse->CurrentUserCode, granted);
}

void Tloginfm::BitBtn2Click()
{
    // close() runs closeEvent, so with no attempt made FormClose also closes the main window
    // before the application is told to quit.
    close();
    QCoreApplication::quit();
}

void Tloginfm::reject() {}

void Tloginfm::closeEvent(QCloseEvent *event)
{
    runCommand([this] { FormClose(); });
    event->accept();
    done(LoginOk ? QDialog::Accepted : QDialog::Rejected);
}

void Tloginfm::FormClose()
{
    if (!LoginTried && parentWidget())
        parentWidget()->close();
    // Closes userk, which BitBtn1Click leaves open after finding a code.
    dbhouse->userk->close();
}
