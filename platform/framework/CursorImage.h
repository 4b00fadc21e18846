#pragma once
// Pictures of the resource table as Qt images, and cursor handles as Qt cursors.
#include <QCursor>
#include <QImage>

#include "platform/framework/Cursor.h"
#include "platform/framework/Resources.h"

// Characters missing from the palette are transparent.
QImage PixelArtImage(const PixelArt& art);
// 'X' black, 'o' white, anything else transparent; the hot spot as the resource says.
QCursor CursorFromResource(const CursorResource& cursor);
// The program's cursors from the resource table, standard shapes from the system's; a null
// handle or an unknown resource gives the arrow.
QCursor QCursorFromHandle(HCURSOR cursor);
