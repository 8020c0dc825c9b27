#pragma once

#include <QString>

// What the sheet rules of the data module need from the open entry screen. Each entry screen registers itself
// with the data module while it is open (Tdbhouse::registerEntryScreen); the rules pick it by EntryScreenId.
class EntrySheetScreen
{
public:
    virtual ~EntrySheetScreen() = default;

    // The screen's EntryScreenId (1 to 4).
    virtual int entryScreenId() const = 0;
    // The text of a header component, by its name on the screen ("Edit1", "ComboBox1" ...); empty when unknown.
    virtual QString headerText(const QString &component) const = 0;
    // Puts the focus into the sheet grid at a position of the current row (hidden columns count).
    virtual void focusSheetColumn(int position) = 0;
    // The over-quantity prompt: true when the clerk keeps the row ("继续保存").
    virtual bool confirmOverQuantity(const QString &line1, const QString &line2) = 0;
};
