/*
 * The basic data import dialog: the radio buttons choose replace or append, two buttons start the
 * process or employee import, and the two links open the sample folder. importWorkbook asks before
 * a replace and lets the clerk pick a workbook. It then runs BasicDataImport::run under a busy
 * notice, with the progress bar following the callback, and reports the imported and skipped
 * counts. The bar goes back to 0 however the import ends.
 */
#include "tformdyzl.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "basicdata/importhints.h"
#include "core/command.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/programfolder.h"
#include "core/widgets/busynotice.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/linklabel.h"

TFormdyzl::TFormdyzl(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Formdyzl"));
    setWindowTitle(QStringLiteral("导入资料信息"));
    // Together with setFixedSize below, the dialog keeps the size of its finished layout.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    auto *GroupBox1 = new QGroupBox(QStringLiteral("导入方式"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    RadioButton1 = new QRadioButton(QStringLiteral("重新导入"), GroupBox1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // Replace is the default, so an import first asks and then empties the table.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("追加导入"), GroupBox1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    auto *choice = new QHBoxLayout(GroupBox1);
    choice->addWidget(RadioButton1);
    choice->addWidget(RadioButton2);
    choice->addStretch();

    auto *Label1 = new LinkLabel(QStringLiteral("Label1"), QStringLiteral("工序设置导入格式"), this);
    auto *Label2 = new LinkLabel(QStringLiteral("Label2"), QStringLiteral("员工信息导入格式"), this);
    const QList<QPushButton *> buttons =
        NumberedButtons({QStringLiteral("导入型号工序设置"), QStringLiteral("导入人员信息"), QStringLiteral("返回")});
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);

    auto *links = new QHBoxLayout;
    links->addWidget(Label1);
    links->addSpacing(24);
    links->addWidget(Label2);
    links->addStretch();
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(row);
    layout->addLayout(links);
    layout->addLayout(ImportHintLines(this));
    layout->addWidget(ProgressBar1);
    setFixedSize(sizeHint());

    connectCommand(buttons[0], &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connectCommand(buttons[1], &QPushButton::clicked, this, [this] { spSkinButton2Click(); });
    connect(buttons[2], &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
    connectCommand(Label1, &LinkLabel::clicked, this, [this] { Label1Click(); });
    // Both links run Label1Click and open the same dyexcel folder.
    connectCommand(Label2, &LinkLabel::clicked, this, [this] { Label1Click(); });
}

void TFormdyzl::Label1Click() { messages().openWithDesktop(programFolder() + QStringLiteral("/dyexcel")); }

void TFormdyzl::spSkinButton1Click()
{
    importWorkbook(BasicDataImport::Kind::Processes,
                   QStringLiteral("您确定要重新导入工序信息数据吗，如果是则原有数据会被清除"));
}

void TFormdyzl::spSkinButton2Click()
{
    importWorkbook(BasicDataImport::Kind::Employees,
                   QStringLiteral("您确定要导入员工信息数据吗，如果是则原有数据会被清除"));
}

void TFormdyzl::importWorkbook(BasicDataImport::Kind kind, const QString &question)
{
    // Append skips the question, since nothing is removed then.
    const bool replace = RadioButton1->isChecked();
    if (replace && !messages().ask(question, QStringLiteral("询问")))
        return;
    // The file dialog starts in the dyexcel folder; cancelling gives an empty path and stops here.
    const QString path = messages().openFileName(QStringLiteral("打开"), programFolder() + QStringLiteral("/dyexcel"),
                                                 QStringLiteral("excel (*.xls *.xlsx)"));
    if (path.isEmpty())
        return;
    // Reset clears the bar in its destructor, so the bar is back at 0 both after success and when
    // run throws.
    struct Reset
    {
        QProgressBar *bar;
        ~Reset() { bar->setValue(0); }
    } reset{ProgressBar1};
    BasicDataImport::Result result;
    {
        // Reading and checking a large workbook takes a moment before the bar can move.
        const BusyNotice busy(this, QStringLiteral("正在导入，请稍候……"));
        // The range is set from the row count on each call. For example, rows 200 and row 50 show
        // the bar a quarter full.
        result = BasicDataImport::run(kind, path, replace, [this](int row, int rows) {
            ProgressBar1->setRange(0, rows);
            ProgressBar1->setValue(row);
        });
    }
    // Reached only when run returns. A bad file or row throws AppError past this message, and
    // nothing is written then.
    messages().showMessage(QStringLiteral("导入成功！共导入 %1 行，跳过 %2 行（已有的或缺少编号的行）。")
                               .arg(result.imported)
                               .arg(result.skipped));
}
