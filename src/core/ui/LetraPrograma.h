#pragma once

namespace ui {

// The program's own face on the whole application: the windows are laid out in twips for an
// 8-point face, and captions keep inside their places only in that face, whatever face the
// system would choose. The program sets it at start, and so do the test programs, which then
// measure what a user sees. Once the application exists.
void LetraDelPrograma();

}  // namespace ui
