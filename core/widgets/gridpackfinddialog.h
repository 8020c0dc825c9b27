#pragma once

#include <QDialog>

class GridPackView;
class QCheckBox;
class QComboBox;
class QLineEdit;

// The find dialog of the grid pack (Ctrl+F): looks for a text in one column or all visible columns, from the
// cell after the current one towards the end or the start.
class GridPackFindDialog : public QDialog
{
    Q_OBJECT
public:
    explicit GridPackFindDialog(GridPackView *grid);

    // Fills the column list from the grid's visible columns.
    void prepare();
    void bFindNextClick();

private:
    GridPackView *m_grid;
    QLineEdit *m_text;
    QComboBox *m_column;
    QComboBox *m_match;
    QComboBox *m_direction;
    QCheckBox *m_case;
};
