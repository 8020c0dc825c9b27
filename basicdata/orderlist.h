#pragma once

#include <QString>

// Opens the order list qddcx on the orders whose number and model start with `htbh` and `hh` (an empty model
// matches every model), whose done state is `sfwc` ("所有" for any) and whose registration date lies between
// `from` and `to` (date texts; empty for open), in the order of number and model. The dates are read before the
// list is touched, so a bad date leaves the list as it was.
void OpenOrderList(const QString &htbh, const QString &hh, const QString &sfwc, const QString &from, const QString &to);
