#pragma once
// The application-wide filter that gives the program's windows what Qt delivers elsewhere: every
// key press (auto-repeat included) first to PreTranslateMessage of the window with the focus and
// of each parent up to its top-level window, no input to a disabled top-level window, an expose
// of a window that was hidden as an invalidation of its painting windows, and the activation of a
// window that a modal one blocks to the modal one.

// Installs the filter on the application, once.
void InstallMessageFilter();

// The virtual-key code of a Qt key (letters as their upper-case code), or 0.
int VirtualKeyFromQt(int qtKey);
