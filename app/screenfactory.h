#pragma once

#include <QString>

class QWidget;

// The one table of the screens the main window opens, by class name. A child screen is created without a parent
// (the main window puts it in an MDI sub-window); one that opens maximised sets Qt::WindowMaximized on itself in its
// constructor, one without title-bar buttons sets Qt::CustomizeWindowHint | Qt::WindowTitleHint. A modal dialog is
// a QDialog whose constructor takes its owner.

// Creates the child screen of a class ("TFormgzlr2").
QWidget *createChildScreen(const QString &className);
// Creates the modal dialog of a class with `owner`, shows it modally and frees it; returns its modal result.
int runModalScreen(const QString &className, QWidget *owner);
// Start-up: the forms that are created with the main window and stay hidden until their users show them.
void createStartupForms(QWidget *mainWindow);
