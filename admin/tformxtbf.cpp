/*
 * Backs the database up into a chosen folder, restores it from a chosen backup file for the
 * operator ADMIN, and keeps the folder of the automatic copy in the global settings. Three radio
 * buttons pick the mode: the default folder, a folder typed or picked into Edit1, or a restore
 * source in Edit2. A backup or restore runs inside withNotice, which drives the notice tsfm with
 * the copy's progress and hides it afterwards. Restoring closes the live database, replaces its
 * file and reopens it, and puts the old file back when the new one cannot be opened.
 */
#include "tformxtbf.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "admin/databasecopy.h"
#include "admin/tformqdlj2.h"
#include "admin/tqdljfm.h"
#include "admin/ttsfm.h"
#include "core/apperror.h"
#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/programfolder.h"
#include "core/text/numerickeyfilter.h"
#include "core/text/tglobal.h"
#include "core/widgets/dialoglayout.h"

namespace {

const QString Title = QStringLiteral("提示");

// The notice over a copy: shown while `work` runs, hidden whatever happens.
template <class Work> void withNotice(const QString &text, Work work)
{
    // The notice is stopped from a destructor, so it goes away even when work throws, as a failed
    // backup does.
    struct Hide
    {
        ~Hide()
        {
            if (tsfm)
                tsfm->stop();
        }
    } hide;
    if (tsfm)
        tsfm->start(text);
    // The progress callback reaches the notice through the global tsfm and checks it each time, so
    // the work can run with no notice at all.
    work([](qint64 done, qint64 total) {
        if (tsfm)
            tsfm->advance(done, total);
    });
}

} // namespace

TFormxtbf::TFormxtbf(QWidget *parent) : FormShownOnce<QWidget>(parent)
{
    setObjectName(QStringLiteral("Formxtbf"));
    setWindowTitle(QStringLiteral("数据备份与恢复"));
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    RadioButton1 = new QRadioButton(QStringLiteral("备份到系统默认路径"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("备份到指定路径"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    Label1 = new QLabel(QStringLiteral("路径:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = NamedEdit(QStringLiteral("Edit1"), this);
    Edit1->setEnabled(false);
    Edit1->installEventFilter(this);
    BitBtn4 = CommandButton(QStringLiteral("BitBtn4"), QStringLiteral("..."), this);
    BitBtn4->setEnabled(false);
    rb3 = new QRadioButton(QStringLiteral("数据恢复时需选择的源数据路径(备份时的路径)"), this);
    rb3->setObjectName(QStringLiteral("rb3"));
    Edit2 = NamedEdit(QStringLiteral("Edit2"), this);
    Edit2->setEnabled(false);
    BitBtn5 = CommandButton(QStringLiteral("BitBtn5"), QStringLiteral("..."), this);
    BitBtn5->setVisible(false);
    spb1 = CommandButton(QStringLiteral("spb1"), QStringLiteral("备份"), this);
    spb2 = CommandButton(QStringLiteral("spb2"), QStringLiteral("恢复"), this);
    spSkinButton3 = CommandButton(QStringLiteral("spSkinButton3"), QStringLiteral("返回"), this);

    GroupBox44 = new QGroupBox(QStringLiteral("自动备份目录设置(退出软件时，会自动备份到指定的目录下)"), this);
    GroupBox44->setObjectName(QStringLiteral("GroupBox44"));
    auto *Label237 = new QLabel(QStringLiteral("自动备份目录"), GroupBox44);
    Label237->setObjectName(QStringLiteral("Label237"));
    Edit213 = NamedEdit(QStringLiteral("Edit213"), GroupBox44);
    BitBtn151 = CommandButton(QStringLiteral("BitBtn151"), QStringLiteral("选择备份目录"), GroupBox44);
    auto *autoRow = new QHBoxLayout(GroupBox44);
    autoRow->addWidget(Label237);
    autoRow->addWidget(Edit213, 1);
    autoRow->addWidget(BitBtn151);

    auto *grid = new QGridLayout;
    grid->addWidget(RadioButton1, 0, 0, 1, 3);
    grid->addWidget(RadioButton2, 1, 0, 1, 3);
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(Edit1, 2, 1);
    grid->addWidget(BitBtn4, 2, 2);
    grid->addWidget(rb3, 3, 0, 1, 3);
    grid->addWidget(Edit2, 4, 1);
    grid->addWidget(BitBtn5, 4, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(spb1);
    buttons->addWidget(spb2);
    buttons->addWidget(spSkinButton3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(GroupBox44);
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedSize(560, 300);

    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    connect(rb3, &QRadioButton::clicked, this, [this] { rb3Click(); });
    connectCommand(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connectCommand(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connectCommand(BitBtn151, &QPushButton::clicked, this, [this] { BitBtn151Click(); });
    connectCommand(spb1, &QPushButton::clicked, this, [this] { spb1Click(); });
    connectCommand(spb2, &QPushButton::clicked, this, [this] { spb2Click(); });
    connect(spSkinButton3, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    // The file button shows only while its edit (or the button) has the focus.
    m_focusWatch.start([this](QWidget *, QWidget *) { showRestoreButton(); });
}

QString TFormxtbf::defaultFolder() const { return backupFolder(); }

void TFormxtbf::FormShow()
{
    Edit1->setText(defaultFolder());
    // The code is trimmed and upper-cased, so " admin " also counts as admin. Other operators see
    // no restore button, no restore option and no source edit.
    const bool admin = dbhouse->CurrentUserCode.trimmed().toUpper() == QLatin1String("ADMIN");
    for (QWidget *restore : {static_cast<QWidget *>(spb2), static_cast<QWidget *>(rb3), static_cast<QWidget *>(Edit2)})
        restore->setVisible(admin);
    BitBtn5->setVisible(false);
    // An empty automatic folder falls back to the default one, and the setting is saved even when
    // it has not changed.
    if (Global->strautopath.isEmpty())
        Global->strautopath = defaultFolder();
    Edit213->setText(Global->strautopath);
    Global->SaveSettings();
}

void TFormxtbf::showRestoreButton()
{
    QWidget *focus = QApplication::focusWidget();
    // Edit2 is hidden for operators other than admin, so for them the button never shows. Focus on
    // the button itself keeps it visible while it is being clicked.
    BitBtn5->setVisible(Edit2->isVisible() && (focus == Edit2 || focus == BitBtn5));
}

void TFormxtbf::closeEvent(QCloseEvent *event)
{
    // FormClose runs through runCommand, and the close goes ahead whatever its outcome.
    runCommand([this] { FormClose(); });
    event->accept();
}

void TFormxtbf::FormClose()
{
    // An emptied edit keeps the saved automatic folder rather than clearing it.
    if (Edit213->text().isEmpty())
        return;
    Global->strautopath = Edit213->text();
    Global->SaveSettings();
}

bool TFormxtbf::eventFilter(QObject *watched, QEvent *event)
{
    // Letters, digits and Backspace only; other folders are chosen through the picker.
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QChar c = TypedCharacter(key);
        // Keys without a character, such as the cursor keys and Delete, pass, and so do letters
        // and digits. A typed ":" or "\" beeps and is dropped, so a path with separators cannot be
        // typed here.
        if (key->key() != Qt::Key_Backspace && !c.isNull() && !c.isLetterOrNumber()) {
            QApplication::beep();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFormxtbf::RadioButton1Click()
{
    // Goes back to the default folder and locks both edits and the picker button.
    Edit1->setText(defaultFolder());
    Edit1->setEnabled(false);
    Edit2->setEnabled(false);
    BitBtn4->setEnabled(false);
}

void TFormxtbf::RadioButton2Click()
{
    Edit1->setEnabled(true);
    BitBtn4->setEnabled(true);
    Edit2->setEnabled(false);
    Edit1->setFocus();
}

void TFormxtbf::rb3Click()
{
    Edit2->setEnabled(true);
    Edit2->setFocus();
    Edit1->setEnabled(false);
}

void TFormxtbf::BitBtn4Click()
{
    // The picker starts at the current Edit1 text, and its folder is taken only when it ends with
    // mrYes.
    Tqdljfm picker(Edit1->text(), this);
    if (picker.exec() == ModalResult::mrYes)
        Edit1->setText(picker.folder());
}

void TFormxtbf::BitBtn5Click()
{
    // The file dialog starts in the default backup folder.
    const QString file = messages().openFileName(QStringLiteral("选择备份的数据库文件"), defaultFolder(),
                                                 QStringLiteral("数据库文件 (*.db);;db文件 (*.db)"));
    if (!file.isEmpty())
        Edit2->setText(file);
}

void TFormxtbf::BitBtn151Click()
{
    // A picked folder is saved at once, not only when the screen closes.
    TFormqdlj2 picker(Edit213->text(), this);
    if (picker.exec() != ModalResult::mrYes)
        return;
    Edit213->setText(picker.folder());
    Global->strautopath = Edit213->text();
    Global->SaveSettings();
}

void TFormxtbf::spb1Click()
{
    // With the restore option chosen there is no backup folder to use.
    if (rb3->isChecked()) {
        messages().showMessage(QStringLiteral("请您先选择备份路径！"));
        return;
    }
    const QString folder = Edit1->text().trimmed();
    if (!QFileInfo(folder).isDir()) {
        messages().messageBox(QStringLiteral("路径不存在，不能备份！"), Title, MessageService::Icon::None);
        return;
    }
    // The same folder may be reached by another path (a link, a second mount): only the folder itself tells.
    if (DatabaseCopy::sameFile(folder, QFileInfo(dbhouse->databasePath()).absolutePath())) {
        messages().messageBox(QStringLiteral("备份路径不对，不能备份！"), Title, MessageService::Icon::None);
        return;
    }
    // An AppError from the copy is caught here after withNotice has hidden the notice. The screen
    // then stays open so another folder can be tried; after a successful backup it closes.
    try {
        withNotice(QStringLiteral("系统正在进行数据备份,请稍候..."), [&](const DatabaseCopy::Progress &progress) {
            // The backup file is named by DatabaseCopy::backupFileName and placed inside the
            // checked folder.
            DatabaseCopy::backup(QDir(folder).filePath(DatabaseCopy::backupFileName()), progress);
        });
    } catch (const AppError &error) {
        messages().messageBox(QStringLiteral("数据备份出错：%1").arg(error.message()), Title,
                              MessageService::Icon::Information);
        return;
    }
    messages().messageBox(QStringLiteral("数据备份完毕"), Title, MessageService::Icon::Information);
    CloseScreen(this);
}

void TFormxtbf::spb2Click()
{
    // A restore needs the rb3 option and a non-empty source; whether the file exists is checked
    // only after the operator confirms.
    if (!rb3->isChecked() || Edit2->text().isEmpty()) {
        messages().showMessage(QStringLiteral("请您先选择需恢复的源数据路径！"));
        return;
    }
    // The question names the folder of the live database, where the replaced file is kept,
    // together with the name pattern of the kept copy.
    if (!messages().ask(QStringLiteral("您确定要恢复数据吗?数据如果被恢复,则原有的数据将被覆盖!\n"
                                       "原有的数据库会另存在 %1 文件夹中，文件名为 %2。")
                            .arg(QDir::toNativeSeparators(QFileInfo(dbhouse->databasePath()).absolutePath()),
                                 DatabaseCopy::keptCopyName(dbhouse->databasePath(), QStringLiteral("日期-时间"))),
                        Title))
        return;
    const QString source = Edit2->text();
    if (!QFileInfo(source).isFile()) {
        messages().messageBox(QStringLiteral("以前备份的路径或文件找不到,不能恢复！"), Title,
                              MessageService::Icon::None);
        return;
    }
    const QString live = dbhouse->databasePath();
    QString failure, kept;
    withNotice(QStringLiteral("系统正在进行数据恢复,请稍候..."), [&](const DatabaseCopy::Progress &progress) {
        // The live database is closed before its file is replaced, and every path below reopens it
        // before returning.
        dbhouse->closeDatabase();
        try {
            // On success kept holds the path of the old database file, which the success message
            // shows and putKeptCopyBack uses.
            kept = DatabaseCopy::replaceDatabaseFile(source, live, progress);
        } catch (const DatabaseCopy::Refused &refused) {
            // A refusal's message is shown as it stands; any other AppError is wrapped with the
            // note that the old database is unchanged.
            failure = refused.message();
        } catch (const AppError &error) {
            failure = QStringLiteral("数据恢复出错：%1！\n原来的数据库没有改变。").arg(error.message());
        }
        if (!failure.isEmpty()) {
            dbhouse->openDatabase(live); // untouched by a refused or failed copy
            return;
        }
        try {
            dbhouse->openDatabase(live);
        } catch (const AppError &) {
            // The restored file cannot be opened, so the kept old file is moved back over it and
            // opened instead.
            DatabaseCopy::putKeptCopyBack(kept, live);
            dbhouse->openDatabase(live);
            failure = QStringLiteral("恢复的数据库不能打开，原来的数据库已放回，数据没有改变！");
        }
    });
    // Failures are shown after withNotice returns, so the notice is gone before the message box
    // appears.
    if (!failure.isEmpty()) {
        messages().messageBox(failure, Title, MessageService::Icon::Information);
        return;
    }
    messages().messageBox(QStringLiteral("数据已经恢复!\n原来的数据库另存为：%1").arg(QDir::toNativeSeparators(kept)),
                          Title, MessageService::Icon::Information);
    CloseScreen(this);
}
