#pragma once

#include <QStringView>

class QSqlDatabase;

// Chinese text in pinyin order (李 before 王 before 张, 二车间 before 三车间 before 一车间), letters and digits
// as before, case ignored. Grids sort their text columns by it.
int comparePinyin(QStringView a, QStringView b);

// Registers the same order as the collation "pinyin" on an open SQLite connection, for the statements that sort
// by a name: "order by ygxm collate pinyin". The schema names it nowhere, so any SQLite tool still reads the file.
void registerPinyinCollation(const QSqlDatabase &db);
