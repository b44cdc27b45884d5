/*
 * Sets the colour before every clear, since GL keeps it as context state.
 */
#include "engine/host/BlankScreen.h"

#include <GLES3/gl3.h>

void BlankScreen::Frame() {
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}
