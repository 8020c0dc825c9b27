#pragma once

class QVBoxLayout;
class QWidget;

// The two red hint lines under the sample-format links of the import dialogs.
QVBoxLayout *ImportHintLines(QWidget *parent);
