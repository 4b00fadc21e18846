#pragma once
// The program's resource table: templates, menu, accelerators, toolbar, strings, cursors, icons.
#include "platform/Resources.h"

const Resources& TovarinResources();
