#pragma once

class QDialog;

// A data-entry dialog without a cancel button keeps what was typed when Esc is pressed (a Qt dialog would close
// on it and drop the input). The window's close box still closes it.
void KeepInputOnEscape(QDialog *dialog);
