#include "res/TovarinResources.h"

#include "res/ResourceIds.h"
#include "res/TemplatesInternal.h"

const Resources& TovarinResources()
{
    static const Resources resources = [] {
        Resources r;
        r.dialogs[IDD_TOVARIN_FORM] = FormTemplate();
        return r;
    }();
    return resources;
}
