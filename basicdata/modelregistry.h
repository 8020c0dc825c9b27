#pragma once

#include <QString>
#include <QStringList>

// Keeps one row of a model name in x_hhb: the name is deleted, then inserted once. Run inside the caller's
// transaction when it writes more.
void RegisterModel(const QString &hh);
// The same for many names, with the two statements prepared once.
void RegisterModels(const QStringList &names);
