/*
 * Edits one report template in a dialog that combines a toolbar, a tree of the page, its bands and
 * their items, the design canvas and a two-column property table. The selection is held as a band
 * index and an item index, with -1 meaning none; select() passes it on to the canvas, the tree and
 * the property table. An edit from the table goes through setProperty(), which hands it to
 * applyProperty() and restores a copy of the report if that throws. Every successful change, from
 * the table, the toolbar or a canvas drag, ends in changed(), which rebuilds the tree, repaints
 * the canvas and selects again. Undo keeps whole-report JSON snapshots, each taken before a
 * change. While the code itself fills the tree or the table, m_filling is set so that their change
 * signals are ignored.
 */
#include "reportdesigner.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/apperror.h"
#include "core/command.h"
#include "core/data/dataset.h"
#include "core/data/tdbhouse.h"
#include "core/messageservice.h"
#include "core/print/reportdesigncanvas.h"
#include "core/print/reportpreview.h"
#include "core/text/textformat.h"

namespace {

// Describes one row of the property table. The key ties the row to its entry in showProperties()'s
// value hash and to a branch in applyProperty().
struct Property
{
    const char *key;
    const char *caption;
    QStringList choices; // a fixed choice; empty for free text
    // A read-only row keeps only the enabled flag, so its value is shown but cannot be edited.
    bool readOnly = false;
};

// Index 0 is "no" and index 1 is "yes". showProperties() indexes this list with a bool, and
// applyProperty() treats only an exact match with index 1 as true.
const QStringList yesNo = {QStringLiteral("否"), QStringLiteral("是")};

// Rows for the page, in display order. The paper choices must match the captions in papers,
// because applyProperty() looks the chosen text up there.
const QList<Property> pageProperties = {
    {"title", "标题"},
    {"paper", "纸张", {"A4", "A5", "B5", "A3", "Letter"}},
    {"orientation", "方向", {"纵向", "横向"}},
    {"marginLeft", "左边距(mm)"},
    {"marginTop", "上边距(mm)"},
    {"marginRight", "右边距(mm)"},
    {"marginBottom", "下边距(mm)"},
    {"columns", "栏数"},
    {"columnGap", "栏间距(mm)"},
};
// Rows for a band. The kind is read-only because no branch in applyProperty() changes a band's
// kind.
const QList<Property> bandProperties = {
    {"kind", "类型", {}, true},      {"name", "名称"},           {"height", "高度(mm)"},
    {"dataset", "数据集"},           {"master", "所属数据带"},   {"masterField", "主表字段"},
    {"detailField", "明细字段"},     {"groupField", "分组字段"}, {"newPageAfter", "打印后换页", yesNo},
    {"repeat", "换页时重复", yesNo},
};
// Rows for an item. The alignment, fit and pen choices are the same strings that showProperties()
// produces and applyProperty() compares against, so any change here has to be made in all three
// places.
const QList<Property> itemProperties = {
    {"kind", "类型", {}, true},
    {"name", "名称"},
    {"left", "左(mm)"},
    {"top", "上(mm)"},
    {"width", "宽(mm)"},
    {"height", "高(mm)"},
    {"text", "文本"},
    {"dataset", "数据集"},
    {"field", "字段"},
    {"format", "格式"},
    {"fontFamily", "字体"},
    {"fontSize", "字号"},
    {"bold", "粗体", yesNo},
    {"hAlign", "水平对齐", {"左", "中", "右"}},
    {"vAlign", "垂直对齐", {"上", "中", "下"}},
    {"fit", "文字超出时", {"截断", "换行", "缩小"}},
    {"border", "边框", yesNo},
    {"pen", "线型", {"实线", "虚线", "点线", "点划线"}},
    {"penWidth", "线宽(mm)"},
};

// Sets the order of the add-band menu and gives the captions used in the tree and in the kind row.
// addBand() orders bands by the enum's integer value, not by this list.
const QList<std::pair<BandKind, const char *>> bandKinds = {
    {BandKind::Title, "报表标题"},     {BandKind::PageHeader, "页眉"},   {BandKind::DataHeader, "数据头"},
    {BandKind::GroupHeader, "分组头"}, {BandKind::MasterData, "主数据"}, {BandKind::DetailData, "明细数据"},
    {BandKind::GroupFooter, "分组尾"}, {BandKind::DataFooter, "数据尾"}, {BandKind::Summary, "报表合计"},
    {BandKind::PageFooter, "页脚"},
};
// Sets the order of the add-item menu and gives the captions that itemCaption() puts in front of
// an item's design text.
const QList<std::pair<ItemKind, const char *>> itemKinds = {
    {ItemKind::Text, "文本"},  {ItemKind::Field, "字段"},      {ItemKind::Sum, "合计"},
    {ItemKind::Count, "计数"}, {ItemKind::PageNumber, "页码"}, {ItemKind::PageCount, "总页数"},
    {ItemKind::Date, "日期"},  {ItemKind::Line, "线"},         {ItemKind::Frame, "框"},
    {ItemKind::Image, "图片"},
};
// A page size that is not listed here shows an empty paper value, because captionOf() then returns
// an empty string.
const QList<std::pair<QPageSize::PageSizeId, const char *>> papers = {{QPageSize::A4, "A4"},
                                                                      {QPageSize::A5, "A5"},
                                                                      {QPageSize::B5, "B5"},
                                                                      {QPageSize::A3, "A3"},
                                                                      {QPageSize::Letter, "Letter"}};
// The position of each style matches its caption in the pen choice list, in both directions:
// showProperties() turns a style into an index, and applyProperty() turns an index back into a
// style.
const Qt::PenStyle pens[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};

// A linear search through the pairs; a kind that is not in the list gives an empty caption.
template <typename K> QString captionOf(const QList<std::pair<K, const char *>> &list, K kind)
{
    for (const auto &[k, caption] : list)
        if (k == kind)
            return QString::fromUtf8(caption);
    return QString();
}

// Formats millimetres the same way the property table parses them back.
QString mmText(double mm) { return TextFormat::numberText(mm); }

// Millimetres within a sheet of paper (a position may be negative, a size not); "nan" and "1e300" are refused.
double millimetres(const QString &text, double lowest)
{
    // The test is written in negated form so that it also fails for NaN, since every comparison
    // with NaN is false. With lowest 0, "-5" throws, "2000" passes and "2000.1" throws.
    const double value = TextFormat::parseNumber(text);
    if (!(value >= lowest && value <= 2000))
        throw ConversionError(QStringLiteral("'%1' 不是有效的尺寸").arg(text));
    return value;
}

// Used for sizes that cannot be negative: margins, the column gap, band height and pen width.
double nonNegative(const QString &text) { return millimetres(text, 0); }

// For example, a text item whose design text is "Total" gets the text kind's caption, a space and
// "Total"; when the design text is empty, only the caption remains.
QString itemCaption(const ReportItem &item)
{
    const QString text = ReportDesignCanvas::designText(item);
    return captionOf(itemKinds, item.kind) + (text.isEmpty() ? QString() : QStringLiteral(" ") + text);
}

} // namespace

// Builds the widgets and wires their signals, then fills the tree and selects the page.
ReportDesigner::ReportDesigner(const QString &templatePath, const QStringList &datasets, QWidget *parent)
    : QDialog(parent), m_path(templatePath), m_datasets(datasets)
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("报表设计"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(1200, 800);
    m_report.load(templatePath); // a missing template opens as an empty report

    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("designerTools"));
    auto *bandMenu = new QMenu(this);
    // One action per band kind. The kind is copied into k because a structured binding cannot be
    // captured directly before C++20.
    for (const auto &[kind, caption] : bandKinds)
        connectCommand(bandMenu->addAction(QString::fromUtf8(caption)), &QAction::triggered, this,
                       [this, k = kind] { addBand(k); });
    auto *itemMenu = new QMenu(this);
    for (const auto &[kind, caption] : itemKinds)
        connectCommand(itemMenu->addAction(QString::fromUtf8(caption)), &QAction::triggered, this,
                       [this, k = kind] { addItem(k); });
    // With InstantPopup, a click opens the menu at once, with no separate arrow to press.
    auto menuButton = [&](const char *name, const QString &text, QMenu *menu) {
        auto *button = new QToolButton(tools);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        tools->addWidget(button);
    };
    menuButton("addBand", QStringLiteral("添加报表带"), bandMenu);
    menuButton("addItem", QStringLiteral("添加项目"), itemMenu);
    // Adds a toolbar action with an object name and a shortcut; its handler runs through
    // connectCommand.
    auto action = [&](const char *name, const QString &text, const QKeySequence &key, auto handler) {
        QAction *a = tools->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connectCommand(a, &QAction::triggered, this, handler);
    };
    action("deleteSelected", QStringLiteral("删除"), QKeySequence::Delete, [this] { deleteSelected(); });
    action("undo", QStringLiteral("撤销"), QKeySequence::Undo, [this] { undo(); });
    tools->addSeparator();
    // The two zoom factors are reciprocal (1.25 × 0.8 = 1), so zooming in and then out returns to
    // the same zoom.
    action("zoomIn", QStringLiteral("放大"), QKeySequence::ZoomIn,
           [this] { m_canvas->setZoom(m_canvas->zoom() * 1.25); });
    action("zoomOut", QStringLiteral("缩小"), QKeySequence::ZoomOut,
           [this] { m_canvas->setZoom(m_canvas->zoom() * 0.8); });
    action("preview", QStringLiteral("预览"), QKeySequence(Qt::Key_F5), [this] { preview(); });
    action("save", QStringLiteral("保存"), QKeySequence::Save, [this] { save(); });
    // Closing goes through reject(), so unsaved changes are asked about first.
    action("closeDesigner", QStringLiteral("退出"), QKeySequence(), [this] { reject(); });

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("bandTree"));
    m_tree->setHeaderLabel(QStringLiteral("报表结构"));
    // The canvas is given a pointer to the same Report it edits on a drag, which is why it reports
    // back through aboutToChange and changed.
    m_canvas = new ReportDesignCanvas(&m_report);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("designScroll"));
    scroll->setBackgroundRole(QPalette::Dark);
    scroll->setWidget(m_canvas);
    m_properties = new QTableWidget(0, 2, this);
    m_properties->setObjectName(QStringLiteral("propertyTable"));
    m_properties->setHorizontalHeaderLabels({QStringLiteral("属性"), QStringLiteral("值")});
    m_properties->verticalHeader()->hide();
    m_properties->horizontalHeader()->setStretchLastSection(true);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_tree);
    splitter->addWidget(scroll);
    splitter->addWidget(m_properties);
    // Gives the canvas, the middle pane, all the extra width when the dialog grows.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 700, 280});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tools);
    layout->addWidget(splitter, 1);

    // Each tree node carries its band index in UserRole and its item index in UserRole + 1, so a
    // click maps straight to select(). m_filling stops this handler from running again while the
    // code itself is setting the current node.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (current && !m_filling)
            select(current->data(0, Qt::UserRole).toInt(), current->data(0, Qt::UserRole + 1).toInt());
    });
    // A canvas click selects through the designer, so the tree and the properties follow.
    connect(m_canvas, &ReportDesignCanvas::selected, this, [this](int band, int item) { select(band, item); });
    // The snapshot is taken before the drag changes the report, so that undo returns to where the
    // drag started.
    connect(m_canvas, &ReportDesignCanvas::aboutToChange, this, [this] { rememberForUndo(); });
    connect(m_canvas, &ReportDesignCanvas::changed, this, [this] { changed(); });
    // Only the value column is handled, and cell writes made by showProperties() are skipped.
    // Anything propertyEdited() throws propagates to connectCommand.
    connectCommand(m_properties, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (column == 1 && !m_filling)
            propertyEdited(row);
    });
    // The tree has to exist before select(), which looks its nodes up by index.
    rebuildTree();
    select(-1, -1);
}

void ReportDesigner::select(int band, int item)
{
    // Indexes outside the report fall back to -1. For example, with three bands, select(5, 0)
    // shows the page, and an item index is kept only when its band is valid.
    m_band = band >= 0 && band < int(m_report.bands.size()) ? band : -1;
    m_item = m_band >= 0 && item >= 0 && item < int(m_report.bands[m_band].items.size()) ? item : -1;
    m_canvas->select(m_band, m_item);
    // The tree follows the selection without selecting again.
    m_filling = true;
    // Walks the tree along the shape that rebuildTree() builds: the root is the page, child b is
    // band b, and that band's child i is item i.
    QTreeWidgetItem *node = m_tree->topLevelItem(0);
    if (node && m_band >= 0) {
        node = node->child(m_band);
        if (node && m_item >= 0)
            node = node->child(m_item);
    }
    // This runs while m_filling is set, so the currentItemChanged handler does not call select()
    // again.
    m_tree->setCurrentItem(node);
    m_filling = false;
    showProperties();
}

void ReportDesigner::rebuildTree()
{
    // clear() and new nodes can emit currentItemChanged, so m_filling blocks select() until the
    // tree is complete.
    m_filling = true;
    m_tree->clear();
    auto *root = new QTreeWidgetItem(m_tree, {QStringLiteral("页面")});
    root->setData(0, Qt::UserRole, -1);
    root->setData(0, Qt::UserRole + 1, -1);
    for (int b = 0; b < int(m_report.bands.size()); ++b) {
        const ReportBand &band = m_report.bands[b];
        auto *node = new QTreeWidgetItem(root, {captionOf(bandKinds, band.kind) + QStringLiteral("：") + band.name});
        node->setData(0, Qt::UserRole, b);
        node->setData(0, Qt::UserRole + 1, -1);
        for (int i = 0; i < int(band.items.size()); ++i) {
            auto *leaf = new QTreeWidgetItem(node, {itemCaption(band.items[i])});
            leaf->setData(0, Qt::UserRole, b);
            leaf->setData(0, Qt::UserRole + 1, i);
        }
    }
    m_tree->expandAll();
    m_filling = false;
}

void ReportDesigner::showProperties()
{
    m_filling = true;
    // Chooses the rows by selection level: the page when no band is selected, the band when no
    // item is selected, and otherwise the item.
    const QList<Property> &list = m_band < 0 ? pageProperties : m_item < 0 ? bandProperties : itemProperties;
    // Values are keyed by property key; a key with no entry shows an empty cell.
    QHash<QString, QString> values;
    if (m_band < 0) {
        const ReportPage &page = m_report.page;
        values = {{"title", m_report.title},
                  {"paper", captionOf(papers, page.size)},
                  {"orientation", page.orientation == QPageLayout::Landscape ? "横向" : "纵向"},
                  {"marginLeft", mmText(page.margins.left())},
                  {"marginTop", mmText(page.margins.top())},
                  {"marginRight", mmText(page.margins.right())},
                  {"marginBottom", mmText(page.margins.bottom())},
                  {"columns", QString::number(page.columns)},
                  {"columnGap", mmText(page.columnGap)}};
    } else if (m_item < 0) {
        const ReportBand &band = m_report.bands[m_band];
        values = {{"kind", captionOf(bandKinds, band.kind)},
                  {"name", band.name},
                  {"height", mmText(band.height)},
                  {"dataset", band.dataset},
                  {"master", band.master},
                  {"masterField", band.masterField},
                  {"detailField", band.detailField},
                  {"groupField", band.groupField},
                  {"newPageAfter", yesNo[band.newPageAfter]},
                  {"repeat", yesNo[band.repeatOnNewPage]}};
    } else {
        const ReportItem &item = m_report.bands[m_band].items[m_item];
        // std::find yields the end of pens for a style that is not listed. That gives index 4,
        // which value() below turns into the solid-line caption.
        const int pen = int(std::find(std::begin(pens), std::end(pens), item.penStyle) - std::begin(pens));
        // Horizontal alignment checks right, then centre, and otherwise shows left. Vertical
        // alignment checks top, then bottom, and otherwise shows middle, so an alignment with no
        // vertical flag reads as middle.
        values = {{"kind", captionOf(itemKinds, item.kind)},
                  {"name", item.name},
                  {"left", mmText(item.rect.left())},
                  {"top", mmText(item.rect.top())},
                  {"width", mmText(item.rect.width())},
                  {"height", mmText(item.rect.height())},
                  {"text", item.text},
                  {"dataset", item.dataset},
                  {"field", item.field},
                  {"format", item.format},
                  {"fontFamily", item.font.family()},
                  {"fontSize", TextFormat::numberText(item.font.pointSizeF())},
                  {"bold", yesNo[item.font.bold()]},
                  {"hAlign", item.alignment & Qt::AlignRight     ? "右"
                             : item.alignment & Qt::AlignHCenter ? "中"
                                                                 : "左"},
                  {"vAlign", item.alignment & Qt::AlignTop      ? "上"
                             : item.alignment & Qt::AlignBottom ? "下"
                                                                : "中"},
                  {"fit", QStringList({"截断", "换行", "缩小"})[int(item.fit)]},
                  {"border", yesNo[item.border]},
                  {"pen", QStringList({"实线", "虚线", "点线", "点划线"}).value(pen, "实线")},
                  {"penWidth", mmText(item.penWidth)}};
    }
    m_properties->clearContents();
    // One row per property of the chosen list; rows from the previous selection are replaced.
    m_properties->setRowCount(int(list.size()));
    for (int row = 0; row < list.size(); ++row) {
        const Property &p = list[row];
        auto *caption = new QTableWidgetItem(QString::fromUtf8(p.caption));
        // The caption cell can be neither edited nor selected. The key stored in it is how
        // propertyEdited() maps a row back to a property.
        caption->setFlags(Qt::ItemIsEnabled);
        caption->setData(Qt::UserRole, QString::fromLatin1(p.key));
        m_properties->setItem(row, 0, caption);
        const QString value = values.value(QString::fromLatin1(p.key));
        auto *cell = new QTableWidgetItem(value);
        if (p.readOnly)
            cell->setFlags(Qt::ItemIsEnabled);
        m_properties->setItem(row, 1, cell);
        // Pick lists are asked for only when a row has no fixed choices; namesToPick() returns an
        // empty list for every key it does not serve.
        const QStringList picks = p.choices.isEmpty() ? namesToPick(QString::fromLatin1(p.key)) : QStringList();
        if (!p.choices.isEmpty() || !picks.isEmpty()) {
            auto *combo = new QComboBox;
            combo->setObjectName(QString::fromLatin1(p.key));
            // Names are picked from a list, or typed when the list lacks one.
            combo->setEditable(!picks.isEmpty());
            combo->addItems(picks.isEmpty() ? p.choices : picks);
            // A non-editable combo changes its current entry only for a matching text, so a value
            // missing from a fixed list leaves the first entry shown.
            combo->setCurrentText(value);
            // textActivated is emitted only for a user's choice, so setting the current text above
            // writes nothing back. A combo edit goes straight to setProperty() and does not pass
            // through cellChanged.
            connectCommand(combo, &QComboBox::textActivated, this,
                           [this, key = QString::fromLatin1(p.key)](const QString &text) { setProperty(key, text); });
            m_properties->setCellWidget(row, 1, combo);
        }
    }
    m_filling = false;
}

// The datasets the report reads and the fields of the one that a band or item reads, to pick from.
QStringList ReportDesigner::namesToPick(const QString &key) const
{
    // Starts with the given datasets and adds each band dataset not already present, comparing
    // case-insensitively. For example, with "Orders" given, a band reading "orders" adds nothing.
    QStringList datasets = m_datasets;
    for (const ReportBand &band : m_report.bands)
        if (!band.dataset.isEmpty() && !datasets.contains(band.dataset, Qt::CaseInsensitive))
            datasets << band.dataset;
    // The page has no name lists to pick from.
    if (m_band < 0)
        return {};
    const ReportBand &band = m_report.bands[m_band];
    if (key == "dataset")
        return datasets;
    // Names of the master-data and detail-data bands, except the selected band itself, which is
    // compared by address.
    if (key == "master") {
        QStringList names;
        for (const ReportBand &other : m_report.bands)
            if ((other.kind == BandKind::MasterData || other.kind == BandKind::DetailData) && &other != &band)
                names << other.name;
        return names;
    }
    if (key != "field" && key != "groupField" && key != "masterField" && key != "detailField")
        return {};
    // The dataset in question: the item's, the band's own, the master's (for the link), or the data band's the
    // band belongs to.
    QString dataset = m_item >= 0 ? m_report.bands[m_band].items[m_item].dataset : QString();
    // With an empty name, returns the first master-data band; otherwise returns the data band with
    // that name, compared case-insensitively. Returns nullptr when no band matches.
    auto dataBand = [&](const QString &name) -> const ReportBand * {
        for (const ReportBand &other : m_report.bands)
            if ((other.kind == BandKind::MasterData || other.kind == BandKind::DetailData) &&
                (name.isEmpty() ? other.kind == BandKind::MasterData
                                : other.name.compare(name, Qt::CaseInsensitive) == 0))
                return &other;
        return nullptr;
    };
    // The link field belongs to the master's dataset, so masterField looks in the master band's
    // dataset instead of the band's own.
    if (dataset.isEmpty() && key == "masterField") {
        if (const ReportBand *master = dataBand(band.master))
            dataset = master->dataset;
    } else if (dataset.isEmpty()) {
        // A data band reads its own dataset, and any other band reads the dataset of its master
        // band. If no such band exists, the first known dataset is used, which is empty when there
        // are none.
        const bool data = band.kind == BandKind::MasterData || band.kind == BandKind::DetailData;
        const ReportBand *owner = data ? &band : dataBand(band.master);
        dataset = owner ? owner->dataset : datasets.value(0);
    }
    // Without the global dbhouse, or for a dataset it does not know, there are no fields to offer.
    Dataset *source = dbhouse && !dataset.isEmpty() ? dbhouse->dataset(dataset) : nullptr;
    if (!source)
        return {};
    // The dataset is opened only when it has no fields and is not yet open. A failure to open
    // gives an empty list instead of an error, so the property table still fills.
    if (source->fields().isEmpty() && !source->isOpen()) {
        try {
            source->open(); // a dataset without persistent fields learns its columns from its statement
        } catch (...) {
            return {};
        }
    }
    QStringList fields;
    for (const FieldDef &field : source->fields())
        fields << field.name;
    return fields;
}

void ReportDesigner::propertyEdited(int row)
{
    // The key comes from the caption cell and the text from the value cell of the same row.
    const QString key = m_properties->item(row, 0)->data(Qt::UserRole).toString();
    try {
        setProperty(key, m_properties->item(row, 1)->text());
    } catch (...) {
        // Refilling the table puts the report's value back in place of the refused text before the
        // exception moves on.
        showProperties(); // the old value comes back
        throw;
    }
}

// One property of the selection; bad numbers throw before anything changes.
void ReportDesigner::setProperty(const QString &key, const QString &value)
{
    // Restoring is needed because applyProperty() can change the report before it throws; for
    // example, a margin that passes millimetres() is already set when the printable-area check
    // fails.
    const Report before = m_report;
    try {
        applyProperty(key, value);
    } catch (...) {
        m_report = before;
        throw;
    }
    // The snapshot is stored only after success, so a refused value leaves no undo step.
    m_undo.append(before.toJson());
    changed();
}

// Changes the page, the band or the item, depending on the selection level. An unknown key changes
// nothing.
void ReportDesigner::applyProperty(const QString &key, const QString &value)
{
    if (m_band < 0) {
        ReportPage &page = m_report.page;
        if (key == "title")
            m_report.title = value;
        else if (key == "paper") {
            // A paper caption that is not in papers leaves the page size as it was.
            for (const auto &[id, caption] : papers)
                if (value == QLatin1String(caption))
                    page.size = id;
        } else if (key == "orientation")
            page.orientation = value == QStringLiteral("横向") ? QPageLayout::Landscape : QPageLayout::Portrait;
        else if (key == "marginLeft")
            page.margins.setLeft(nonNegative(value));
        else if (key == "marginTop")
            page.margins.setTop(nonNegative(value));
        else if (key == "marginRight")
            page.margins.setRight(nonNegative(value));
        else if (key == "marginBottom")
            page.margins.setBottom(nonNegative(value));
        else if (key == "columns") {
            const int columns = TextFormat::parseInteger(value);
            if (columns < 1 || columns > 10)
                throw ConversionError(QStringLiteral("栏数应在1到10之间"));
            page.columns = columns;
        } else if (key == "columnGap")
            page.columnGap = nonNegative(value);
        // Checked after every page key, so even a title edit throws while the margins leave no
        // printable area.
        if (page.printableRect().width() <= 0 || page.printableRect().height() <= 0)
            throw ConversionError(QStringLiteral("边距太大，纸张上没有可打印的地方"));
    } else if (m_item < 0) {
        ReportBand &band = m_report.bands[m_band];
        if (key == "name") {
            // An empty name is refused, and so is a name that m_report.band() finds on a different
            // band.
            if (value.isEmpty() || (m_report.band(value) && m_report.band(value) != &band))
                throw AppError(QStringLiteral("报表带名称不能为空，也不能与其他报表带相同！"));
            // Bands that name this one follow the new name.
            for (ReportBand &other : m_report.bands)
                if (other.master.compare(band.name, Qt::CaseInsensitive) == 0)
                    other.master = value;
            band.name = value;
        } else if (key == "height")
            band.height = nonNegative(value);
        else if (key == "dataset")
            band.dataset = value;
        else if (key == "master")
            band.master = value;
        else if (key == "masterField")
            band.masterField = value;
        else if (key == "detailField")
            band.detailField = value;
        else if (key == "groupField")
            band.groupField = value;
        else if (key == "newPageAfter")
            band.newPageAfter = value == yesNo[1];
        else if (key == "repeat")
            band.repeatOnNewPage = value == yesNo[1];
    } else {
        // The alignment rows replace only their own half of the flags and keep the other half
        // through the horizontal or vertical mask.
        ReportItem &item = m_report.bands[m_band].items[m_item];
        if (key == "name")
            item.name = value;
        else if (key == "left")
            item.rect.moveLeft(millimetres(value, -2000));
        else if (key == "top")
            item.rect.moveTop(millimetres(value, -2000));
        else if (key == "width") // a line runs from the top left to the bottom right, either way
            item.rect.setWidth(millimetres(value, -2000));
        else if (key == "height")
            item.rect.setHeight(millimetres(value, -2000));
        else if (key == "text") {
            item.text = value;
            // Setting text discards any image the item had.
            item.image = QImage();
        } else if (key == "dataset")
            item.dataset = value;
        else if (key == "field")
            item.field = value;
        else if (key == "format")
            item.format = value;
        else if (key == "fontFamily")
            item.font.setFamily(value);
        else if (key == "fontSize") {
            const double size = TextFormat::parseNumber(value);
            // The negated test also refuses NaN. The lower bound comes from
            // ReportLayout::MinPointSize, while the message states the range as 7 to 200.
            if (!(size >= ReportLayout::MinPointSize && size <= 200))
                throw ConversionError(QStringLiteral("字号应在7到200之间"));
            item.font.setPointSizeF(size);
        } else if (key == "bold")
            item.font.setBold(value == yesNo[1]);
        else if (key == "hAlign")
            item.alignment =
                (item.alignment & Qt::AlignVertical_Mask) | (value == QStringLiteral("右")   ? Qt::AlignRight
                                                             : value == QStringLiteral("中") ? Qt::AlignHCenter
                                                                                             : Qt::AlignLeft);
        else if (key == "vAlign")
            item.alignment =
                (item.alignment & Qt::AlignHorizontal_Mask) | (value == QStringLiteral("上")   ? Qt::AlignTop
                                                               : value == QStringLiteral("下") ? Qt::AlignBottom
                                                                                               : Qt::AlignVCenter);
        else if (key == "fit")
            item.fit = value == QStringLiteral("换行")   ? TextFit::WordWrap
                       : value == QStringLiteral("缩小") ? TextFit::ShrinkToFit
                                                         : TextFit::Clip;
        else if (key == "border")
            item.border = value == yesNo[1];
        else if (key == "pen") {
            const int i = QStringList({"实线", "虚线", "点线", "点划线"}).indexOf(value);
            // indexOf returns -1 for a caption that is not in the list, and qMax turns that into
            // 0, a solid line.
            item.penStyle = pens[qMax(0, i)];
        } else if (key == "penWidth")
            item.penWidth = nonNegative(value);
    }
}

// Stores the whole report as JSON before a change, so one undo step restores everything that
// change touched.
void ReportDesigner::rememberForUndo() { m_undo.append(m_report.toJson()); }

void ReportDesigner::changed()
{
    // The tree is rebuilt before select() because select() looks nodes up by index, and select()
    // clamps indexes that a deletion may have left out of range.
    m_modified = true;
    rebuildTree();
    m_canvas->refresh();
    select(m_band, m_item);
}

void ReportDesigner::addBand(BandKind kind)
{
    rememberForUndo();
    // Bands stay in the order they print: after the last band of the same or an earlier kind.
    int at = 0;
    for (int i = 0; i < int(m_report.bands.size()); ++i)
        if (int(m_report.bands[i].kind) <= int(kind))
            at = i + 1;
    // Data bands start 8 mm high and all other bands 10 mm.
    m_report.addBand(kind, kind == BandKind::MasterData || kind == BandKind::DetailData ? 8 : 10);
    // Report::addBand() appends the band, so it is copied, removed from the end and inserted at
    // its place in print order.
    ReportBand added = m_report.bands.back();
    m_report.bands.pop_back();
    m_report.bands.insert(m_report.bands.begin() + at, added);
    // Selects the new band.
    m_band = at;
    m_item = -1;
    changed();
}

void ReportDesigner::addItem(ItemKind kind)
{
    if (m_band < 0) {
        messages().showMessage(QStringLiteral("请先选择要放置项目的报表带！"));
        return;
    }
    rememberForUndo();
    ReportBand &band = m_report.bands[m_band];
    // Clamps the item height to between 1 and 6 mm, and to 1 mm less than the band. For example, a
    // 20 mm band gives 6, a 4 mm band gives 3, and a 1.5 mm band gives 1.
    const double height = qMin(6.0, qMax(1.0, band.height - 1));
    // A line is 60 mm long and horizontal at that height. Any other item starts 2 mm from the left
    // and 0.5 mm from the top, 30 mm wide.
    ReportItem &item = kind == ItemKind::Line ? band.addLine({0, height}, {60, height})
                                              : band.addItem(kind, QRectF(2, 0.5, 30, height));
    if (kind == ItemKind::Text)
        item.text = QStringLiteral("文本");
    // The new item is taken to be the last one in the band, which then becomes the selection.
    m_item = int(band.items.size()) - 1;
    changed();
}

void ReportDesigner::deleteSelected()
{
    // With only the page selected, there is nothing to delete.
    if (m_band < 0)
        return;
    rememberForUndo();
    // Deletes the selected item if there is one, and otherwise the whole band. The selection then
    // moves up one level, because later indexes have shifted.
    if (m_item >= 0) {
        m_report.bands[m_band].items.erase(m_report.bands[m_band].items.begin() + m_item);
        m_item = -1;
    } else {
        m_report.bands.erase(m_report.bands.begin() + m_band);
        m_band = -1;
    }
    changed();
}

void ReportDesigner::undo()
{
    if (m_undo.isEmpty())
        return;
    // Replaces the report with the latest snapshot. The band and item indexes are kept, and
    // select() clamps them to the restored report.
    m_report = Report::fromJson(m_undo.takeLast());
    // Counts as a change even when undo returns to the saved state.
    m_modified = true;
    rebuildTree();
    m_canvas->refresh();
    select(m_band, m_item);
}

// Over the data as it is now, with the values the program gives the template when it prints.
void ReportDesigner::preview()
{
    // The parameters go only into a copy, so they never reach the saved template.
    Report report = m_report;
    report.parameters = m_parameters;
    ReportPreview::run(report, this, ReportLayout::currentDatasets());
}

// The template is written to a temporary file that replaces the old one only when whole.
bool ReportDesigner::save()
{
    // Creates the template's folder first, so that saving to a new path can succeed.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QString error;
    if (!m_report.save(m_path, &error)) {
        messages().showMessage(QStringLiteral("报表模板保存失败，原来的模板未改动！\n%1").arg(error));
        return false;
    }
    // Only a successful write clears the modified flag; a failure leaves it set and the dialog
    // open.
    m_modified = false;
    messages().showMessage(QStringLiteral("报表模板已保存到：%1").arg(QDir::toNativeSeparators(m_path)));
    return true;
}

// Yes saves and leaves, No leaves without saving, Cancel (also Esc or the box's close button) goes back to editing.
void ReportDesigner::reject()
{
    if (m_modified) {
        switch (messages().askYesNoCancel(QStringLiteral("报表模板已修改，是否保存？"), QStringLiteral("询问"))) {
        case MessageService::Answer::Yes:
            // A failed save keeps the dialog open, so the changes are not lost.
            if (!save())
                return;
            break;
        case MessageService::Answer::No:
            break;
        case MessageService::Answer::Cancel:
            return;
        }
    }
    QDialog::reject();
}
