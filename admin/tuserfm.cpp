/*
 * Maintains the operator table userk through the shared dataset quserk. The grid and three edits
 * show the current row, the edits write each keystroke into it, and the dataset's signals redraw
 * the edits. A beforePost hook installed on show lets quserk post only from BitBtn1Click. That
 * method checks the fields and the uniqueness of id and code, asks for a password through
 * TDialogfm, and posts, carrying any rename into the rights table yhqxb in the same transaction.
 * Deleting removes an operator's rights and row together, and the password change writes a new
 * hash straight into userk after checking the old one.
 */
#include "tuserfm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/passwordhash.h"
#include "admin/tdialogfm.h"
#include "admin/tmmlr1_fm.h"
#include "core/apperror.h"
#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/text/numerickeyfilter.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"

namespace {
// Records which screen's beforePost hook is on quserk; null when none is.
const Tuserfm *guardOwner = nullptr;

// Trimmed and case-blind, so " Admin " counts as the admin code.
bool isAdminCode(const QString &code) { return code.trimmed().toUpper() == QLatin1String("ADMIN"); }
} // namespace

Tuserfm::Tuserfm(QWidget *parent) : ListScreen(dbhouse->quserk, parent)
{
    setObjectName(QStringLiteral("userfm"));
    setWindowTitle(QStringLiteral("用户管理"));
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint); // closes through "返回" only

    DBGrid1 = new ListGridView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("密码修改"));
    N1->setObjectName(QStringLiteral("N1"));

    auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    Label1 = label("Label1", QStringLiteral("用户代号:"));
    DBEdit1 = NamedEdit(QStringLiteral("DBEdit1"), this);
    Label2 = label("Label2", QStringLiteral("用户姓名:"));
    DBEdit2 = NamedEdit(QStringLiteral("DBEdit2"), this);
    Label3 = label("Label3", QStringLiteral("用户ID"));
    DBEdit3 = NamedEdit(QStringLiteral("DBEdit3"), this);
    QLabel *Label4 = label("Label4", QStringLiteral("注：用户ID号不能有重复！"));
    QLabel *Label5 = label("Label5", QStringLiteral("admin用户是系统默认用户,用户代号不能删除和修改，密码可以修改"));
    QLabel *Label6 = label("Label6", QStringLiteral("输入用户ID后请直接回车或点上面的“保存”按钮！"));
    for (QLabel *note : {Label4, Label5, Label6})
        note->setStyleSheet(QStringLiteral("color: red;"));

    auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    spSkinButton1 = button("spSkinButton1", QStringLiteral("新增"));
    BitBtn2 = button("BitBtn2", QStringLiteral("修改"));
    BitBtn3 = button("BitBtn3", QStringLiteral("删除"));
    BitBtn6 = button("BitBtn6", QStringLiteral("取消"));
    BitBtn1 = button("BitBtn1", QStringLiteral("保存"));
    spSkinButton2 = button("spSkinButton2", QStringLiteral("密码修改"));
    BitBtn5 = button("BitBtn5", QStringLiteral("返回"));

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {spSkinButton1, BitBtn2, BitBtn3, BitBtn6, BitBtn1, spSkinButton2, BitBtn5})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(DBEdit1, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(DBEdit2, 1, 1);
    fields->addWidget(Label3, 2, 0);
    fields->addWidget(DBEdit3, 2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(DBGrid1);
    layout->addLayout(fields);
    layout->addWidget(Label4);
    layout->addWidget(Label5);
    layout->addWidget(Label6);
    setFixedSize(560, 480);

    Dataset *quserk = dbhouse->quserk;
    DBGrid1->setDataset(quserk, {{QStringLiteral("dm"), QStringLiteral("用户代码")},
                                 {QStringLiteral("loginuser"), QStringLiteral("用户姓名")},
                                 {QStringLiteral("userid"), QStringLiteral("用户ID")}});
    m_bindings = {
        {DBEdit1, QStringLiteral("dm")}, {DBEdit2, QStringLiteral("loginuser")}, {DBEdit3, QStringLiteral("userid")}};
    for (const auto &[lineEdit, field] : std::as_const(m_bindings)) {
        // Each edit accepts no more characters than its field's size.
        lineEdit->setMaxLength(quserk->field(field).size);
        // textEdited fires for typing only, not for setText in refreshEdits, so writing the row
        // never loops back through these handlers.
        connectCommand(lineEdit, &QLineEdit::textEdited, this, [this, field = field](const QString &text) {
            if (dbhouse->quserk->isOpen())
                dbhouse->quserk->setValue(field, text);
        });
    }
    // Split into two lists because an initializer list of member pointers needs one type; each
    // pair shares a signature.
    for (auto signal : {&Dataset::reset, &Dataset::stateChanged})
        connect(quserk, signal, this, [this] { refreshEdits(); });
    for (auto signal : {&Dataset::currentRowChanged, &Dataset::rowChanged})
        connect(quserk, signal, this, [this] { refreshEdits(); });

    // Installed on DBEdit3 before the screen's own filter, so the screen sees Enter there first.
    NumericKeyEventFilter::install(DBEdit3);
    for (QLineEdit *e : {DBEdit1, DBEdit2, DBEdit3})
        e->installEventFilter(this);
    // A click or a key on another row would post the blank new row; it is dropped first.
    DBGrid1->viewport()->installEventFilter(this);
    DBGrid1->installEventFilter(this);

    // textChanged also fires on setText, so the admin lock follows every row that refreshEdits
    // shows.
    connectCommand(DBEdit1, &QLineEdit::textChanged, this, [this] { DBEdit1Change(); });
    connectCommand(DBGrid1, &QAbstractItemView::clicked, this, [this] { DBGrid1CellClick(); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(pos)); });
    connectCommand(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connectCommand(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connectCommand(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connectCommand(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connectCommand(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connectCommand(N1, &QAction::triggered, this, [this] { N1Click(); });
    connect(spSkinButton2, &QPushButton::clicked, N1, &QAction::trigger);
    connect(BitBtn5, &QPushButton::clicked, this, [this] { CloseScreen(this); });
}

// The hook captures this, so it is removed along with the screen that owns it.
Tuserfm::~Tuserfm() { releasePostGuard(); }

void Tuserfm::installPostGuard()
{
    // An operator row is written only by the save below, with its checks and its password. A closed screen
    // awaiting destruction may outlive the opening of a fresh one, so only the guard's owner removes it.
    guardOwner = this;
    // Any post of quserk while m_saving is false shows the notice and throws Abort out of the
    // post.
    dbhouse->quserk->beforePost = [this](Dataset &) {
        if (!m_saving) {
            messages().showMessage(QStringLiteral("当前记录正在修改，请先保存或取消，再选择其他记录！"));
            throw Abort();
        }
    };
}

void Tuserfm::releasePostGuard()
{
    if (guardOwner != this)
        return;
    guardOwner = nullptr;
    if (dbhouse)
        dbhouse->quserk->beforePost = nullptr;
}

void Tuserfm::FormShow()
{
    // Inside an MDI frame, the frame is placed at the child-form position held in dbhouse.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->move(dbhouse->ChildFormLeft, dbhouse->ChildFormTop);
    installPostGuard();
    reopen();
    setEditing(true);
    // The screen opens on a blank new row; isBlankNewRow lets a grid click or key drop it again.
    dbhouse->quserk->append();
}

void Tuserfm::reopen()
{
    Dataset *quserk = dbhouse->quserk;
    quserk->close();
    quserk->open();
}

void Tuserfm::refreshEdits()
{
    Dataset *quserk = dbhouse->quserk;
    // A positive recNo means there is a current row; otherwise every edit is blanked.
    const bool onRow = quserk->isOpen() && quserk->recNo() > 0;
    // m_rowCode keeps the stored code. It is taken while browsing, cleared for a new row and left
    // alone in edit state, so a row being renamed still knows its old code.
    if (onRow && quserk->state() == Dataset::State::Browse)
        m_rowCode = quserk->asString("dm");
    else if (onRow && quserk->state() == Dataset::State::Insert)
        m_rowCode.clear();
    for (const auto &[lineEdit, field] : std::as_const(m_bindings)) {
        const QString text = onRow ? quserk->asString(field) : QString();
        // Text is set only when it differs, so typing, which writes the row and comes back here,
        // does not move the cursor.
        if (lineEdit->text() != text)
            lineEdit->setText(text);
    }
}

bool Tuserfm::isBlankNewRow() const
{
    Dataset *quserk = dbhouse->quserk;
    if (quserk->state() != Dataset::State::Insert)
        return false;
    // Every field counts, pd included: any non-empty value means the new row holds input.
    for (const FieldDef &def : quserk->fields()) {
        if (!quserk->asString(def.name).isEmpty())
            return false;
    }
    return true;
}

bool Tuserfm::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonPress) ||
        (watched == DBGrid1 && event->type() == QEvent::KeyPress)) {
        // Dropping the blank row before the grid acts keeps the click or key from posting it into
        // the guard.
        if (isBlankNewRow())
            dbhouse->quserk->cancel();
        // Returning false lets the grid still handle the event.
        return false;
    }
    // Entering and leaving DBEdit1 both refresh its admin lock.
    if (watched == DBEdit1 && event->type() == QEvent::FocusIn)
        runCommand([this] { DBEdit1Enter(); });
    if (watched == DBEdit1 && event->type() == QEvent::FocusOut)
        runCommand([this] { DBEdit1Exit(); });
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == DBEdit1)
                runCommand([this] { DBEdit1KeyPress(); });
            else if (watched == DBEdit2)
                runCommand([this] { DBEdit2KeyPress(); });
            else if (watched == DBEdit3)
                runCommand([this] { DBEdit3KeyPress(); });
            // Enter in the edits is consumed; it moves on through DBEdit1, DBEdit2 and DBEdit3,
            // and Enter in the last one saves.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tuserfm::DBEdit1Protect() { DBEdit1->setReadOnly(isAdminCode(DBEdit1->text())); }

void Tuserfm::DBEdit1Enter() { DBEdit1Protect(); }

void Tuserfm::DBEdit1Exit() { DBEdit1Protect(); }

void Tuserfm::DBEdit1Change() { DBEdit1Protect(); }

void Tuserfm::DBEdit1KeyPress() { DBEdit2->setFocus(); }

void Tuserfm::DBEdit2KeyPress() { DBEdit3->setFocus(); }

void Tuserfm::DBEdit3KeyPress() { BitBtn1Click(); }

void Tuserfm::DBGrid1CellClick()
{
    if (!hasRows())
        return;
    Dataset *quserk = dbhouse->quserk;
    // The clicked row's code, trimmed and upper-cased, is kept for the edit check in BitBtn2Click.
    m_clickedCode = quserk->asString("dm").trimmed().toUpper();
    DBEdit1->setReadOnly(m_clickedCode == QLatin1String("ADMIN"));
}

void Tuserfm::setEditing(bool writable)
{
    // DBEdit3 is never locked here, so the id stays writable.
    DBEdit1->setReadOnly(!writable);
    DBEdit2->setReadOnly(!writable);
}

void Tuserfm::spSkinButton1Click()
{
    setEditing(true);
    // A second 新增 on an untouched new row reuses it instead of appending another.
    if (!isBlankNewRow())
        dbhouse->quserk->append();
    DBEdit1->setFocus();
}

void Tuserfm::BitBtn2Click()
{
    // Refused when the edit shows admin or when the last clicked row was admin.
    if (isAdminCode(DBEdit1->text()) || m_clickedCode == QLatin1String("ADMIN")) {
        DBEdit1->setReadOnly(true);
        messages().showMessage(QStringLiteral("超级用户不能修改！"));
        return;
    }
    setEditing(true);
}

void Tuserfm::BitBtn6Click()
{
    setEditing(false);
    dbhouse->quserk->cancel();
}

void Tuserfm::refuse(const QString &text, QLineEdit *focus)
{
    messages().messageBox(text, QStringLiteral("提示"), MessageService::Icon::Information);
    focus->setFocus();
}

void Tuserfm::BitBtn1Click()
{
    if (!hasRows())
        return;
    Dataset *quserk = dbhouse->quserk;
    // Values come from the row, not the edits, since the edits have already written each keystroke
    // into it.
    const QString code = quserk->asString("dm");
    if (code.isEmpty())
        return refuse(QStringLiteral("请输入用户代号!"), DBEdit1);
    if (quserk->asString("loginuser").isEmpty())
        return refuse(QStringLiteral("请输入用户姓名!"), DBEdit2);
    const QString id = quserk->asString("userid");
    if (id.isEmpty())
        return refuse(QStringLiteral("请输入用户ID号!"), DBEdit3);
    // The id must be exactly 3 characters: "12" and "1234" are refused, while "007" passes.
    if (id.size() != 3)
        return refuse(QStringLiteral("输入用户ID号长度应为3位!"), DBEdit3);

    // The id and the code must be unused by every other operator, for a new and for an edited one alike.
    const bool isNew = quserk->state() == Dataset::State::Insert;
    // For an edited row the stored code m_rowCode is excluded, so operator u1 keeping its id 007
    // finds no clash with itself.
    const QString otherRows = isNew ? QString() : QStringLiteral(" and dm<>:olddm");
    Dataset *qy = dbhouse->qy;
    qy->close();
    qy->clearSql();
    qy->addSql(QStringLiteral("select * from userk where userid=:userid") + otherRows);
    qy->setParam(QStringLiteral("userid"), id);
    if (!isNew)
        qy->setParam(QStringLiteral("olddm"), m_rowCode);
    qy->open();
    const bool idUsed = !qy->isEmpty();
    qy->close();
    if (idUsed) {
        messages().showMessage(QStringLiteral("用户ID不能重复！"));
        return;
    }

    // The password typed in this dialog is hashed into pd below; declining the dialog abandons the
    // save with the row still pending.
    TDialogfm dialog(this);
    dialog.Label2->setText(QStringLiteral("用户代号：") + code);
    if (dialog.exec() != ModalResult::mrYes)
        return;

    qy->clearSql();
    // The code is checked after the dialog, with the same exclusion; a clash discards the row's
    // pending values.
    qy->addSql(QStringLiteral("select * from userk where dm=:dm") + otherRows);
    qy->setParam(QStringLiteral("dm"), code);
    if (!isNew)
        qy->setParam(QStringLiteral("olddm"), m_rowCode);
    qy->open();
    const bool codeUsed = !qy->isEmpty();
    qy->close();
    if (codeUsed) {
        messages().messageBox(QStringLiteral("用户重复，请重新输入!"), QStringLiteral("提示"),
                              MessageService::Icon::Information);
        quserk->cancel();
        return;
    }

    const QString oldCode = m_rowCode;
    try {
        quserk->setValue(QStringLiteral("pd"), PasswordHash::hash(dialog.Edit1->text()));
        Transaction transaction;
        // m_saving opens the guard for this post only.
        m_saving = true;
        quserk->post();
        m_saving = false;
        // A renamed operator keeps its rights.
        if (!isNew && oldCode != code) {
            // Runs in the same transaction as the post, so the rights and the code change
            // together.
            Dataset *qup = dbhouse->qup;
            qup->close();
            qup->clearSql();
            qup->addSql(QStringLiteral("update yhqxb set loginuser=:newdm where loginuser=:olddm"));
            qup->setParam(QStringLiteral("newdm"), code);
            qup->setParam(QStringLiteral("olddm"), oldCode);
            qup->exec();
        }
        transaction.commit();
    } catch (...) {
        // On any failure the guard is closed again, the pending values are dropped and the grid is
        // reloaded, and then the error goes on.
        m_saving = false;
        quserk->cancel();
        reopen();
        throw;
    }
    setEditing(false);
    reopen();
}

void Tuserfm::BitBtn3Click()
{
    Dataset *quserk = dbhouse->quserk;
    Dataset *pub = dbhouse->pub;
    pub->close();
    pub->clearSql();
    pub->addSql(QStringLiteral("select * from userk"));
    pub->open();
    // Counts every operator in userk; when only one is left, nothing is deleted.
    const int operators = pub->recordCount();
    pub->close();
    if (operators == 1) {
        messages().messageBox(QStringLiteral("系统至少要有一条用户登录记录!"), QStringLiteral("提示"),
                              MessageService::Icon::Information);
        return;
    }
    if (!hasRows()) {
        messages().showMessage(QStringLiteral("没有数据记录可删除了!"));
        return;
    }
    if (!messages().ask(QStringLiteral("您确定要删除该记录吗？!"), QStringLiteral("提示")))
        return;
    // A new row is not in the database yet: it just goes. An edited row is deleted under its stored code.
    if (quserk->state() == Dataset::State::Insert) {
        quserk->cancel();
        return;
    }
    // Cancelling first makes asString read the stored code rather than typed text.
    quserk->cancel();
    const QString code = quserk->asString("dm");
    // An exact match, so only the lower-case stored code is refused here.
    if (code == QLatin1String("admin")) {
        messages().showMessage(QStringLiteral("超级用户，不能删除!"));
        return;
    }
    Transaction transaction;
    Dataset *qup = dbhouse->qup;
    qup->close();
    qup->clearSql();
    // The rights go first and then the row, both under one transaction.
    qup->addSql(QStringLiteral("delete from yhqxb where loginuser=:dm"));
    qup->setParam(QStringLiteral("dm"), code);
    qup->exec();
    quserk->deleteCurrent();
    transaction.commit();
}

void Tuserfm::N1Click()
{
    Tmmlr1_fm dialog(this);
    if (dialog.exec() != ModalResult::mrYes)
        return;
    Dataset *pub = dbhouse->pub;
    pub->close();
    pub->clearSql();
    // The old password is checked against the operator named in DBEdit1, not the grid's current
    // row; an unknown code fails as a wrong password.
    pub->addSql(QStringLiteral("select * from userk where dm= :sm"));
    pub->setParam(QStringLiteral("sm"), DBEdit1->text());
    pub->open();
    const bool oldMatches = !pub->isEmpty() && PasswordHash::verify(dialog.Edit1->text(), pub->asString("pd"));
    pub->close();
    if (!oldMatches) {
        messages().showMessage(QStringLiteral("原密码输入不对！"));
        return;
    }
    pub->clearSql();
    // Written by SQL through pub rather than posted through quserk, so the post guard is not
    // involved.
    pub->addSql(QStringLiteral("update userk set pd=:aaspd where dm=:qdsm"));
    // Edit3 holds the confirmation, which the dialog has checked equals Edit2.
    pub->setParam(QStringLiteral("aaspd"), PasswordHash::hash(dialog.Edit3->text()));
    pub->setParam(QStringLiteral("qdsm"), DBEdit1->text());
    pub->exec();
    messages().showMessage(QStringLiteral("密码成功更改！"));
}
