#pragma once

#include <QString>

// Keeps one row of a model name in x_hhb: the name is deleted, then inserted once. Run inside the caller's
// transaction when it writes more.
void RegisterModel(const QString &hh);
