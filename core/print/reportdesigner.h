#pragma once

#include <QDialog>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include "core/print/report.h"

class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class ReportDesignCanvas;

// The template designer: the band tree, the page with its bands and items as they print, a property table for
// the page, band or item selected, adding and deleting bands and items, undo, a preview over the live data, and
// saving to the template file.
class ReportDesigner : public QDialog
{
    Q_OBJECT
public:
    // `datasets`: the data module's datasets the template is meant to read, offered with their fields to pick.
    explicit ReportDesigner(const QString &templatePath, const QStringList &datasets = {}, QWidget *parent = nullptr);
    // Values the program gives the template's [name] texts when it prints; the preview shows them too.
    void setParameters(const QHash<QString, QString> &parameters) { m_parameters = parameters; }

    const Report &report() const { return m_report; }
    bool isModified() const { return m_modified; }
    void select(int band, int item); // -1 for none: the page
    ReportDesignCanvas *canvas() const { return m_canvas; }

    void addBand(BandKind kind);
    void addItem(ItemKind kind);
    void deleteSelected();
    void undo();
    void preview();
    bool save();
    void reject() override; // asks to save changes first

private:
    void rememberForUndo();
    void changed();
    void rebuildTree();
    void showProperties();
    QStringList namesToPick(const QString &key) const;
    void propertyEdited(int row);
    void setProperty(const QString &key, const QString &value);
    void applyProperty(const QString &key, const QString &value); // throws on a bad value

    QString m_path;
    QStringList m_datasets;
    QHash<QString, QString> m_parameters;
    Report m_report;
    QList<QJsonObject> m_undo;
    bool m_modified = false;
    bool m_filling = false;
    int m_band = -1, m_item = -1;
    QTreeWidget *m_tree;
    ReportDesignCanvas *m_canvas;
    QTableWidget *m_properties;
};
