#include "screenfactory.h"

#include <memory>

#include "admin/tformcsh.h"
#include "admin/tformxtbf.h"
#include "admin/tformzxbz.h"
#include "admin/ttsfm.h"
#include "admin/tuserfm.h"
#include "admin/tyhsqglfm.h"
#include "basicdata/tformddgl.h"
#include "basicdata/tformdyzl.h"
#include "basicdata/tformgxcopy.h"
#include "basicdata/tformhhgl.h"
#include "basicdata/tformjzgxcx.h"
#include "basicdata/tformsgkgxcx.h"
#include "basicdata/tformygcx.h"
#include "core/modalresult.h"
#include "pay/tformccjegl.h"
#include "pay/tformgzkk.h"
#include "pay/tformjbgzlr.h"
#include "pay/tformjsgzcx.h"
#include "pay/tformkqsz.h"
#include "pay/tformxsgz.h"
#include "pay/tformxzgzgl.h"
#include "pay/tformygkqcx.h"
#include "pieceentry/tformcsgl.h"
#include "pieceentry/tformdrgz.h"
#include "pieceentry/tformgzlr2.h"
#include "pieceentry/tformgzlr3.h"
#include "pieceentry/tformgzlr4.h"
#include "pieceentry/tformmthzcx.h"
#include "pieceentry/tformsglr.h"
#include "reports/tformcjclhz.h"
#include "reports/tformgzsc.h"
#include "reports/tformkhhzcx.h"
#include "reports/tformscjdcx.h"
#include "reports/tformygclhz.h"

namespace {

template <class Screen> QWidget *child() { return new Screen; }

template <class Dialog> int modal(QWidget *owner)
{
    // Freed when it closes, also when it raises an error.
    auto dialog = std::make_unique<Dialog>(owner);
    return dialog->exec();
}

struct ChildScreen
{
    const char *className;
    const char *caption;
    QWidget *(*create)();
};

struct ModalScreen
{
    const char *className;
    const char *caption;
    int (*run)(QWidget *owner);
};

// One line per screen.
const ChildScreen childScreens[] = {
    {"TFormhhgl", "产品名称/型号设置", child<TFormhhgl>},
    {"TFormjzgxcx", "基础工序设置(可以不设置)", child<TFormjzgxcx>},
    {"TFormsgkgxcx", "型号/名称工序设置", child<TFormsgkgxcx>},
    {"TFormygcx", "员工管理", child<TFormygcx>},
    {"TFormccjegl", "员工超产奖算法", child<TFormccjegl>},
    {"TFormcsgl", "其它参数设置(启用最大工序数值提醒)", child<TFormcsgl>},
    {"TFormddgl", "订单录入", child<TFormddgl>},
    {"TFormgzlr2", "计件工资录入1", child<TFormgzlr2>},
    {"TFormsglr", "计件工资录入2", child<TFormsglr>},
    {"TFormgzlr3", "计件工资录入3", child<TFormgzlr3>},
    {"TFormgzlr4", "计件工资录入4", child<TFormgzlr4>},
    {"TFormxsgz", "销售人员工资录入", child<TFormxsgz>},
    {"TFormxzgzgl", "行政人员工资录入", child<TFormxzgzgl>},
    {"TFormjsgzcx", "计时工资录入", child<TFormjsgzcx>},
    {"TFormygkqcx", "员工考勤录入", child<TFormygkqcx>},
    {"TFormscjdcx", "生产进度查询", child<TFormscjdcx>},
    {"TFormgzkk", "工资扣款录入", child<TFormgzkk>},
    {"TFormjbgzlr", "加班工资录入", child<TFormjbgzlr>},
    {"TFormgzsc", "生成工资报表", child<TFormgzsc>},
    {"Tuserfm", "编辑操作员", child<Tuserfm>},
    {"Tyhsqglfm", "操作员授权管理", child<Tyhsqglfm>},
    {"TFormxtbf", "数据备份和恢复", child<TFormxtbf>},
    {"TFormcsh", "系统初始化", child<TFormcsh>},
    {"TFormzxbz", "在线帮助", child<TFormzxbz>},
    {"TFormygclhz", "员工所做工序汇总", child<TFormygclhz>},
    {"TFormcjclhz", "车间产量汇总", child<TFormcjclhz>},
    {"TFormkhhzcx", "货号/名称产量", child<TFormkhhzcx>},
};

// One line per modal dialog. The main window opens TFormygkqcx after TFormkqsz only on mrYes, so the run function
// of TFormkqsz also saves the rule it shows.
const ModalScreen modalScreens[] = {
    {"TFormdyzl", "从Excel导入基础数据", modal<TFormdyzl>},
    {"TFormdrgz", "导入计件工资数据", modal<TFormdrgz>},
    {"TFormmthzcx", "工资明细汇总查询", modal<TFormmthzcx>},
    {"TFormkqsz", "考勤设置", TFormkqsz::run},
};

// The backup notice Ttsfm: created hidden at start-up.
void createBackupNotice(QWidget *mainWindow) { tsfm = new Ttsfm(mainWindow); }

// Hook for the process copy dialog TFormgxcopy: created hidden at start-up.
void createProcessCopyDialog(QWidget *mainWindow) { Formgxcopy = new TFormgxcopy(mainWindow); }

} // namespace

QWidget *createChildScreen(const QString &className)
{
    for (const ChildScreen &screen : childScreens) {
        if (className == QLatin1String(screen.className))
            return screen.create();
    }
    qFatal("No child screen %s", qPrintable(className));
}

int runModalScreen(const QString &className, QWidget *owner)
{
    for (const ModalScreen &screen : modalScreens) {
        if (className == QLatin1String(screen.className))
            return screen.run(owner);
    }
    qFatal("No modal screen %s", qPrintable(className));
}

void createStartupForms(QWidget *mainWindow)
{
    createBackupNotice(mainWindow);
    createProcessCopyDialog(mainWindow);
}
