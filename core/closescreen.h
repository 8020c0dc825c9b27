#pragma once

class QWidget;

// Closes a screen: its MDI sub-window when it sits in one (closing only the inner widget would leave an empty
// frame behind), else the widget itself. The screen's own close handler runs either way.
void CloseScreen(QWidget *screen);
