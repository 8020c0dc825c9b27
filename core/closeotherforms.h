#pragma once

// Asks every open screen but the main window to close; a screen may refuse and stays open. Returns whether every
// screen closed.
bool CloseOtherForms();
