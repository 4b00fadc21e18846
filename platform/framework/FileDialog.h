#pragma once
// The dialog that asks for a file name to open or to save as.
#include <QFileDialog>

// Toolkit's own dialog (where the desktop offers none of its own) with its columns as wide as what
// they show, so that no name, type or date is cut short in either language's face.
void SetUpFileDialog(QFileDialog& dialog, bool open);
