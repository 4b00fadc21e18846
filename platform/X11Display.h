#pragma once
// Direct calls on the X server that Qt runs on, made without processing any event. Under other
// platforms (offscreen) there is no display and they do nothing.

// Sends what Qt has queued for the X server (drawing, cursor shape, pointer moves) now.
void FlushX11();
