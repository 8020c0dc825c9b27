#pragma once

#include <QString>

// The next automatic order number of the current month: "YYYYMM" and a five-digit sequence.
QString NextOrderNumber();
// The next automatic base-process number of the current month: "YYMM" and a nine-digit sequence.
QString NextProcessNumber();
