#pragma once

// The program's font: WenQuanYi Zen Hei before the system's font, so that every Chinese character has its glyph.
void installProgramFont();
