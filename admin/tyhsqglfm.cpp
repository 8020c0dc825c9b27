/*
 * Edits the rights of one operator, the rows of yhqxb. Picking a code in ComboBox1 opens that
 * operator's rows in Look2 and shows the name. Look1 lists the main functions of fcd, and look3
 * lists the scd rows of the current main function. Entering a list turns on either the grant
 * buttons (Look1, look3) or the revoke buttons (Look2) and remembers that list's label in
 * m_activeLabel, which SB1Click reads. Each grant deletes the old row before inserting the new
 * one, then reopens yhgrant. The queries pub, cx and qed are shared scratch datasets from dbhouse.
 */
#include "tyhsqglfm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/messageservice.h"
#include "core/widgets/listgridview.h"

namespace {
// QToolTip's palette is application-wide, so every tooltip in the program takes this colour until
// FormClose sets white.
void setHintColour(const QColor &colour)
{
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, colour);
    QToolTip::setPalette(palette);
}

// Shows one field of the dataset as a single column with no header, the last section stretched to
// fill the list's width.
ListGridView *makeList(QWidget *parent, const char *name, Dataset *dataset, const QString &field)
{
    auto *list = new ListGridView(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setDataset(dataset, {{field, QString()}});
    list->horizontalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);
    return list;
}
} // namespace

// The four grant and revoke buttons start disabled; only the FocusIn handlers of the lists enable
// them.
Tyhsqglfm::Tyhsqglfm(QWidget *parent) : FormShownOnce<QWidget>(parent)
{
    setObjectName(QStringLiteral("yhsqglfm"));
    setWindowTitle(QStringLiteral("用户授权管理"));
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint); // closes through "关闭[&C]" only

    auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    QLabel *Label6 = label("Label6", QStringLiteral("用户授权管理"));
    QFont title = Label6->font();
    title.setBold(true);
    title.setPixelSize(20);
    Label6->setFont(title);
    QLabel *codeLabel = label("Label3", QStringLiteral("代号"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setCompleter(nullptr); // the code is taken as typed
    // Codes typed into the combo are cut to 8 characters.
    ComboBox1->lineEdit()->setMaxLength(8);
    QLabel *nameLabel = label("Label4", QStringLiteral("姓名"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Filled only by ComboBox1Change from the userk lookup; never typed into.
    Edit1->setReadOnly(true);

    Label1 = label("Label1", QStringLiteral("主要功能"));
    Label5 = label("Label5", QStringLiteral("相关子功能"));
    Label2 = label("Label2", QStringLiteral("当前使用功能"));
    // Look1 shows the main functions, look3 the sub-functions of the current main function, and
    // Look2 the chosen operator's granted rows.
    Look1 = makeList(this, "Look1", dbhouse->funk, QStringLiteral("ownercname"));
    look3 = makeList(this, "look3", dbhouse->subfunk, QStringLiteral("funccname"));
    Look2 = makeList(this, "Look2", dbhouse->yhgrant, QStringLiteral("funccname"));

    SB1 = button("SB1", QStringLiteral("&S  授 权 "));
    SB3 = button("SB3", QStringLiteral(" 撤 消   &Q"));
    SB4 = button("SB4", QStringLiteral("全部撤消 &N"));
    sb2 = button("sb2", QStringLiteral("&A 全部授权"));
    for (QPushButton *b : {SB1, SB3, SB4, sb2})
        b->setEnabled(false);
    BitBtn1 = button("BitBtn1", QStringLiteral("关闭[&C]"));
    QLabel *Label7 = label("Label7", QStringLiteral("注：权限设置好后，请重新登录系统！"));
    Label7->setStyleSheet(QStringLiteral("color: red;"));

    auto *operatorRow = new QHBoxLayout;
    operatorRow->addWidget(codeLabel);
    operatorRow->addWidget(ComboBox1);
    operatorRow->addWidget(nameLabel);
    operatorRow->addWidget(Edit1);
    operatorRow->addStretch();
    auto *commands = new QVBoxLayout;
    commands->addStretch();
    for (QPushButton *b : {SB1, SB3, SB4, sb2})
        commands->addWidget(b);
    commands->addStretch();
    auto *lists = new QGridLayout;
    lists->addWidget(Label1, 0, 0);
    lists->addWidget(Look1, 1, 0);
    lists->addWidget(Label5, 2, 0);
    lists->addWidget(look3, 3, 0);
    lists->addLayout(commands, 1, 1, 3, 1);
    lists->addWidget(Label2, 0, 2);
    lists->addWidget(Look2, 1, 2, 3, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label7);
    bottom->addStretch();
    bottom->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label6, 0, Qt::AlignHCenter);
    layout->addLayout(operatorRow);
    layout->addLayout(lists);
    layout->addLayout(bottom);
    setFixedSize(620, 520);

    // For an editable combo this signal fires on each typed character, so the name and the rights
    // are looked up again for every partial code.
    connectCommand(ComboBox1, &QComboBox::currentTextChanged, this, [this] { ComboBox1Change(); });
    // Leaving the code's edit field goes through eventFilter to ComboBox1Exit.
    ComboBox1->lineEdit()->installEventFilter(this);
    for (ListGridView *list : {Look1, look3, Look2}) {
        list->installEventFilter(this);
        // A click only gives the list the focus (Look1Click, look3Click, Look2Click).
        connect(list, &QAbstractItemView::clicked, list, [list] { list->setFocus(); });
    }
    connectCommand(Look1, &QAbstractItemView::doubleClicked, this, [this] { Look1DblClick(); });
    connectCommand(look3, &QAbstractItemView::doubleClicked, this, [this] { look3DblClick(); });
    connectCommand(Look2, &QAbstractItemView::doubleClicked, this, [this] { Look2DblClick(); });
    connectCommand(SB1, &QPushButton::clicked, this, [this] { SB1Click(); });
    connectCommand(SB3, &QPushButton::clicked, this, [this] { SB3Click(); });
    connectCommand(SB4, &QPushButton::clicked, this, [this] { SB4Click(); });
    connectCommand(sb2, &QPushButton::clicked, this, [this] { sb2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    // The sub-function list follows the chosen main function.
    connectCommand(dbhouse->funk, &Dataset::currentRowChanged, this, [this] { openSubFunctions(); });
    // The application's hints take the screen's colour while it is open.
    setHintColour(QColor(221, 26, 99));
}

Tyhsqglfm::~Tyhsqglfm() = default;

// Moves the MDI frame to the shared child position, normalises the first operator's code, opens
// the catalogues and fills the code list.
void Tyhsqglfm::FormShow()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->move(dbhouse->ChildFormLeft, dbhouse->ChildFormTop);
    ComboBox1->setFocus();

    // The first operator's code is stored without surrounding blanks; its rights move with it.
    Dataset *qed = dbhouse->qed;
    qed->close();
    qed->clearSql();
    qed->addSql(QStringLiteral("select * from userk "));
    // Keyed by dm, so the post below writes the trimmed code back to the same userk row.
    qed->setUpdateTable(QStringLiteral("userk"), QStringLiteral("dm"));
    qed->open();
    // Only the row current after open is checked. Example: " abc " becomes "abc", and every yhqxb
    // row whose loginuser is " abc " is moved to "abc".
    if (!qed->isEmpty()) {
        const QString code = qed->asString("dm");
        const QString trimmed = code.trimmed();
        if (trimmed != code) {
            // Both writes come before the commit, so the renamed code and the moved rights are
            // committed together.
            Transaction transaction;
            qed->edit();
            qed->setValue(QStringLiteral("dm"), trimmed);
            qed->post();
            Dataset *cx = dbhouse->cx;
            cx->close();
            cx->clearSql();
            cx->addSql(QStringLiteral("update yhqxb set loginuser=:newdm where loginuser=:olddm"));
            cx->setParam(QStringLiteral("newdm"), trimmed);
            cx->setParam(QStringLiteral("olddm"), code);
            cx->exec();
            transaction.commit();
        }
    }
    qed->close();

    Dataset *funk = dbhouse->funk;
    funk->close();
    funk->clearSql();
    funk->addSql(QStringLiteral("select * from fcd "));
    funk->open();
    // Loads look3 for the main function that is current right after funk opens.
    openSubFunctions();

    Dataset *pub = dbhouse->pub;
    pub->close();
    pub->clearSql();
    pub->addSql(QStringLiteral("select loginuser,dm from userk"));
    pub->open();
    QStringList codes;
    for (pub->first(); !pub->eof(); pub->next())
        codes << pub->asString("dm");
    pub->close();
    // Filling and clearing the combo would otherwise run ComboBox1Change; with the signals
    // blocked, no rights open until the user picks a code.
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->addItems(codes);
    // With no item and empty text, chosenCode is empty, so every grant and revoke handler refuses
    // until a code is chosen.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
}

// Closes subfunk first, so when funk is closed look3 stays empty; an empty funk gives an empty
// parameter.
void Tyhsqglfm::openSubFunctions()
{
    Dataset *funk = dbhouse->funk;
    Dataset *subfunk = dbhouse->subfunk;
    subfunk->close();
    if (!funk->isOpen())
        return;
    subfunk->clearSql();
    subfunk->addSql(QStringLiteral("select * from scd where ownerename=:ownerename"));
    subfunk->setParam(QStringLiteral("ownerename"), funk->isEmpty() ? QString() : funk->asString("ownerename"));
    subfunk->open();
}

void Tyhsqglfm::closeEvent(QCloseEvent *event)
{
    // The close is accepted whatever FormClose does.
    runCommand([this] { FormClose(); });
    event->accept();
}

// Closes the three datasets that back the lists and resets the tooltip colour to white.
void Tyhsqglfm::FormClose()
{
    dbhouse->funk->close();
    dbhouse->subfunk->close();
    dbhouse->yhgrant->close();
    setHintColour(Qt::white);
}

// Returned as typed, not trimmed: only refuseAdmin and sb2Click trim it, so " abc" and "abc" are
// different operators to the other handlers.
QString Tyhsqglfm::chosenCode() const { return ComboBox1->currentText(); }

// Reopens yhgrant with only this operator's rows; Look2 shows them.
void Tyhsqglfm::openRights(const QString &code)
{
    Dataset *yhgrant = dbhouse->yhgrant;
    yhgrant->close();
    yhgrant->clearSql();
    yhgrant->addSql(QStringLiteral("select * from yhqxb where loginuser=:iddifjd"));
    yhgrant->setParam(QStringLiteral("iddifjd"), code);
    yhgrant->open();
}

// An empty text returns at once and leaves the rights and name of the previous code shown. An
// unknown code clears Edit1 and opens whatever yhqxb rows carry that exact text.
void Tyhsqglfm::ComboBox1Change()
{
    const QString code = chosenCode();
    if (code.isEmpty())
        return;
    openRights(code);
    Dataset *pub = dbhouse->pub;
    pub->close();
    pub->clearSql();
    pub->addSql(QStringLiteral("select loginuser,dm from userk where dm= :tj"));
    pub->setParam(QStringLiteral("tj"), code);
    pub->open();
    Edit1->setText(pub->isEmpty() ? QString() : pub->asString("loginuser"));
    pub->close();
    Look1->setCursor(Qt::PointingHandCursor);
    look3->setCursor(Qt::PointingHandCursor);
}

// Reopens the rights when the code field loses focus, so the list matches the final text.
void Tyhsqglfm::ComboBox1Exit()
{
    if (!chosenCode().isEmpty())
        openRights(chosenCode());
}

// Events are only watched and always passed on, so the lists and the edit field still get their
// focus handling.
bool Tyhsqglfm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == ComboBox1->lineEdit())
        runCommand([this] { ComboBox1Exit(); });
    if (event->type() == QEvent::FocusIn) {
        if (watched == Look1)
            runCommand([this] { Look1Enter(); });
        else if (watched == look3)
            runCommand([this] { look3Enter(); });
        else if (watched == Look2)
            runCommand([this] { Look2Enter(); });
    }
    return QWidget::eventFilter(watched, event);
}

// Clicking a button takes the focus away from the list, so the label stored here, not the focus,
// tells SB1Click which list was entered last.
void Tyhsqglfm::setActiveLabel(QLabel *active)
{
    m_activeLabel = active;
    for (QLabel *l : {Label1, Label5, Label2})
        l->setStyleSheet(l == active ? QStringLiteral("color: rgb(255, 0, 0);") : QStringLiteral("color: black;"));
}

// Grant buttons turn on only when a code is chosen and its rights are open; the label turns red
// either way.
void Tyhsqglfm::Look1Enter()
{
    if (dbhouse->yhgrant->isOpen() && !chosenCode().isEmpty()) {
        SB1->setEnabled(true);
        sb2->setEnabled(true);
        SB3->setEnabled(false);
        SB4->setEnabled(false);
        Look1->setCursor(Qt::PointingHandCursor);
    }
    setActiveLabel(Label1);
}

void Tyhsqglfm::look3Enter()
{
    if (!chosenCode().isEmpty()) {
        SB1->setEnabled(true);
        sb2->setEnabled(true);
        SB3->setEnabled(false);
        SB4->setEnabled(false);
        look3->setCursor(Qt::PointingHandCursor);
    }
    setActiveLabel(Label5);
}

// Here the condition is only that funk is open, so revoke buttons may turn on with no code;
// SB3Click and SB4Click then stop at refuseEmptyCode.
void Tyhsqglfm::Look2Enter()
{
    if (dbhouse->funk->isOpen()) {
        SB1->setEnabled(false);
        sb2->setEnabled(false);
        SB3->setEnabled(true);
        SB4->setEnabled(true);
    }
    setActiveLabel(Label2);
}

// Returns true after showing the message, so callers write "if (refuse…) return".
bool Tyhsqglfm::refuseEmptyCode()
{
    if (!chosenCode().isEmpty())
        return false;
    messages().showMessage(QStringLiteral("代号不能为空！"));
    ComboBox1->setFocus();
    return true;
}

// Only the exact texts "admin" and "ADMIN" after trimming are refused, and only the revoke
// handlers call this; grants to them go through.
bool Tyhsqglfm::refuseAdmin()
{
    const QString code = chosenCode().trimmed();
    if (code != QLatin1String("admin") && code != QLatin1String("ADMIN"))
        return false;
    messages().showMessage(QStringLiteral("超级用户不能修改!"));
    return true;
}

// A double-click grants only when fcd has rows and SB1 is on, that is, after a grant list was
// entered with a code chosen.
bool Tyhsqglfm::canGrantByDoubleClick()
{
    if (!dbhouse->funk->isEmpty() && SB1->isEnabled())
        return true;
    messages().messageBox(QStringLiteral("没有选择权限等级，操作无效!"), QStringLiteral("提示"),
                          MessageService::Icon::Error);
    return false;
}

// Deletes the chosen operator's row for the current main function (ownerename of funk) or the
// current sub-function (funcename of subfunk).
void Tyhsqglfm::scjl(bool subFunction)
{
    Dataset *pub = dbhouse->pub;
    pub->close();
    pub->clearSql();
    pub->addSql(QStringLiteral("delete from yhqxb where funcename=:fdde and loginuser= :user"));
    pub->setParam(QStringLiteral("fdde"),
                  subFunction ? dbhouse->subfunk->asString("funcename") : dbhouse->funk->asString("ownerename"));
    pub->setParam(QStringLiteral("user"), chosenCode());
    pub->exec();
}

// Runs on cx, not pub, so sb2Click can walk pub's rows while this inserts.
void Tyhsqglfm::insertRight(const QString &code, const QString &funcename, const QString &funccname)
{
    Dataset *cx = dbhouse->cx;
    cx->close();
    cx->clearSql();
    cx->addSql(QStringLiteral("insert into yhqxb(loginuser,funcename,funccname)"));
    cx->addSql(QStringLiteral(" values(:t0,:t1,:t2)"));
    cx->setParam(QStringLiteral("t0"), code);
    cx->setParam(QStringLiteral("t1"), funcename);
    cx->setParam(QStringLiteral("t2"), funccname);
    cx->exec();
}

// The delete comes before the insert, so granting a right that is already there leaves one row,
// not two.
void Tyhsqglfm::regrant(bool subFunction, const QString &code)
{
    scjl(subFunction);
    if (subFunction)
        insertRight(code, dbhouse->subfunk->asString("funcename"), dbhouse->subfunk->asString("funccname"));
    else
        insertRight(code, dbhouse->funk->asString("ownerename"), dbhouse->funk->asString("ownercname"));
}

// regrant(true) reads subfunk's current row, so walking subfunk grants each sub-function in turn.
// Example: a main function with 3 sub-functions gives 4 deletes and 4 inserts in one transaction.
// The reopen after the commit shows them in Look2.
void Tyhsqglfm::grantMainFunction()
{
    Dataset *subfunk = dbhouse->subfunk;
    const QString code = chosenCode();
    Transaction transaction;
    regrant(false, code);
    for (subfunk->first(); !subfunk->eof(); subfunk->next())
        regrant(true, code);
    transaction.commit();
    openRights(code);
}

void Tyhsqglfm::grantSubFunction()
{
    const QString code = chosenCode();
    // A sub-function is never granted without its main function.
    Transaction transaction;
    // Re-grants the main function, then the current sub-function only when scd has rows for it.
    regrant(false, code);
    if (!dbhouse->subfunk->isEmpty())
        regrant(true, code);
    transaction.commit();
    openRights(code);
}

void Tyhsqglfm::SB1Click()
{
    if (refuseEmptyCode())
        return;
    // Returns silently, unlike the double-click path, which shows an error box.
    if (dbhouse->funk->isEmpty() || !SB1->isEnabled())
        return;
    // With Label2 or no label remembered, the click does nothing.
    if (m_activeLabel == Label1)
        grantMainFunction();
    else if (m_activeLabel == Label5)
        grantSubFunction();
}

void Tyhsqglfm::Look1DblClick()
{
    if (refuseEmptyCode() || !canGrantByDoubleClick())
        return;
    grantMainFunction();
}

void Tyhsqglfm::look3DblClick()
{
    if (refuseEmptyCode() || !canGrantByDoubleClick())
        return;
    grantSubFunction();
}

// Revokes the row under Look2's cursor, keyed by that row's own loginuser and funcename.
void Tyhsqglfm::SB3Click()
{
    if (refuseEmptyCode() || refuseAdmin())
        return;
    Dataset *yhgrant = dbhouse->yhgrant;
    // An operator with no rows has nothing to revoke.
    if (!yhgrant->hasRows())
        return;
    Dataset *pub = dbhouse->pub;
    pub->close();
    pub->clearSql();
    pub->addSql(QStringLiteral("delete from yhqxb where loginuser=:user and funcename=:fdde"));
    pub->setParam(QStringLiteral("user"), yhgrant->asString("loginuser"));
    pub->setParam(QStringLiteral("fdde"), yhgrant->asString("funcename"));
    pub->exec();
    // After the reopen the cursor goes back to the same position, which now holds the row that
    // followed the revoked one. Example: revoking the second of 5 rows leaves 4, and the cursor
    // lands on the former third row.
    const int row = yhgrant->currentRow();
    openRights(chosenCode());
    yhgrant->moveTo(row);
}

// Same refusals as SB3.
void Tyhsqglfm::Look2DblClick() { SB3Click(); }

// Deletes every right of the operator in one statement, with no confirmation, then shows the empty
// list.
void Tyhsqglfm::SB4Click()
{
    if (refuseEmptyCode() || refuseAdmin())
        return;
    Dataset *cx = dbhouse->cx;
    cx->close();
    cx->clearSql();
    cx->addSql(QStringLiteral("delete from yhqxb where loginuser=:ssw2"));
    cx->setParam(QStringLiteral("ssw2"), chosenCode());
    cx->exec();
    messages().showMessage(QStringLiteral("用户权限删除成功！"));
    openRights(chosenCode());
}

// Replaces all of the trimmed code's rights with one row per fcd row and one per scd row,
// committed together. Example: " bob" receives the rows under "bob".
void Tyhsqglfm::sb2Click()
{
    if (refuseEmptyCode())
        return;
    const QString code = chosenCode().trimmed();
    Transaction transaction;
    Dataset *pub = dbhouse->pub;
    pub->close();
    pub->clearSql();
    pub->addSql(QStringLiteral("delete from yhqxb where loginuser=:swqdqq"));
    pub->setParam(QStringLiteral("swqdqq"), code);
    pub->exec();
    // pub is reused to read the catalogues after its delete; the inserts go through cx, so this
    // walk is not disturbed.
    pub->clearSql();
    pub->addSql(QStringLiteral("select * from fcd "));
    pub->open();
    for (pub->first(); !pub->eof(); pub->next())
        insertRight(code, pub->asString("ownerename"), pub->asString("ownercname"));
    pub->close();
    pub->clearSql();
    pub->addSql(QStringLiteral("select * from scd "));
    pub->open();
    for (pub->first(); !pub->eof(); pub->next())
        insertRight(code, pub->asString("funcename"), pub->asString("funccname"));
    pub->close();
    transaction.commit();
    openRights(code);
}
