#pragma once
// One builder per resource, gathered by TovarinResources().
#include "platform/Resources.h"

DialogTemplate FormTemplate();
