#pragma once

class QIcon;

// The program's own icon, from the resources built into it.
QIcon programIcon();
// Sets it on the application: every window, dialog and MDI frame without an icon of its own shows it (else Qt
// shows its logo).
void installProgramIcon();
