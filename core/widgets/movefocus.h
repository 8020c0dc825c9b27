#pragma once

class QWidget;

// Moves the focus to `box` as Enter, a lookup or a loaded row do on every screen: a text box (an edit, an editable
// combo box, a spin box) arrives with its whole text selected, so that what the clerk types next replaces it
// instead of being added to it. Tab does the same by itself; a mouse click puts the cursor where it was clicked.
// The selection is made here and not on the focus event, because a box focused while a modal dialog is closing
// gets its focus event only when the window is active again, and then Qt selects nothing.
void MoveFocusTo(QWidget *box);
