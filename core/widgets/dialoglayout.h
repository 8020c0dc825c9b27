#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class QDialog;
class QGridLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// The named widgets the screens and dialogs build alike, and how the small dialogs are laid out, so that they all
// look and key alike.

// A line edit named `name`.
QLineEdit *NamedEdit(const QString &name, QWidget *parent = nullptr);

// A button named `name` that does not take Enter as the default button: Enter stays with the fields.
QPushButton *CommandButton(const QString &name, const QString &caption, QWidget *parent = nullptr);

// Command buttons captioned `captions`, named spSkinButton1, spSkinButton2 ... in that order.
QList<QPushButton *> NumberedButtons(const QStringList &captions);

// The widgets keep their room while hidden, so that what one mode of a screen hides moves no button under the
// mouse.
void KeepRoomWhenHidden(const QList<QWidget *> &widgets);

// Makes `edit` at least as wide as it must be to show `widest` whole in its font.
void FitFieldTo(QLineEdit *edit, const QString &widest);

// Labelled fields, one a row: the label in column 0, the field in column 1 (column 2 is free for hints). A line
// edit shows twenty digits whole: any number the program writes, a code such as an identity card's number.
QGridLayout *FieldGrid(const QList<std::pair<QString, QWidget *>> &rows);

// "保存" of a dialog that stays open for the next record: `save` runs as a command. Once it has saved and the
// dialog waits for the next record (true), the cursor goes into the field `first` names then: the first one the
// clerk fills, which may depend on what the save left (a generated number is kept, not typed over). A refusal that
// names a field (NamesField in core/apperror.h) puts the cursor there once its message is read. Either way the
// field is entered as by keys, its text selected, so that what the clerk types next goes there.
void ConnectSaveForNext(QPushButton *saveButton, const std::function<QWidget *()> &first,
                        const std::function<bool()> &save);
// The same, the next record always starting in `first`.
void ConnectSaveForNext(QPushButton *saveButton, QWidget *first, const std::function<bool()> &save);

// Puts the fields over a right-aligned row of the NumberedButtons captioned `captions`; returns the buttons. Esc
// closes only a dialog with a "取消" button; any other keeps what was typed (KeepInputOnEscape).
QList<QPushButton *> LayOutDialog(QDialog *dialog, QLayout *fields, const QStringList &captions);
