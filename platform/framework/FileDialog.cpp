/*
 * One flag sets a file dialog up for opening or saving, then column sizing is applied if a tree
 * view is found.
 */
#include "platform/framework/FileDialog.h"

#include <QHeaderView>
#include <QTreeView>

void SetUpFileDialog(QFileDialog& dialog, bool open)
{
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Opening needs an existing file; saving may name a new one.
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // A desktop's own dialog has no such view.
    if (auto* details = dialog.findChild<QTreeView*>())
        details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}
