#pragma once
// The program's resource table: templates, menu, accelerators, toolbar, strings, cursors, icons.
#include "platform/framework/Resources.h"

const Resources& TovarinResources();
