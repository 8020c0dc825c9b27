#pragma once

// The edit and button keys of every window, installed once at start on the application:
// - a text field (an edit, an editable combo box, a spin box) that becomes the focused field of its window in any
//   way but a mouse press has its whole text selected, so that what the clerk types replaces it; a window that only
//   becomes active again (a message box closed, the clerk back from another window) keeps its field's caret and
//   selection;
// - Return and keypad Enter on a focused push button click it, as Space does.
// Screens never select text or click buttons on Enter themselves.
void InstallFieldAndButtonKeys();
