/*
 * Gives each window test two small templates and a virtual clock, and puts the program's own
 * resources back afterwards. SetUp() must run before any window is created, since views and
 * dialogs are built from the installed templates.
 */
#include "WindowingFixture.h"

#include "res/TovarinResources.h"

namespace {

const Resources& TestResources()
{
    // Built on first use and kept until the program ends, so the pointer handed to
    // AfxSetResources() stays valid from test to test.
    static const Resources resources = [] {
        Resources r;
        // clang-format off
        r.dialogs[kFormTemplate] = {0, 0, 120, 60, DS_CHILD, "", "MS UI Gothic", 9,
                                    {{kFormButton, ControlKind::PushButton, "Go", 10, 10, 40, 14, CS_TABSTOP}}};
        r.dialogs[kDialogTemplate] = {10, 10, 120, 60, DS_MODALFRAME | DS_CAPTION | DS_SYSMENU, "Test", "MS UI Gothic", 9,
                                      {{kDialogEdit, ControlKind::Edit, "", 10, 10, 60, 12, CS_TABSTOP},
                                       {IDOK, ControlKind::DefPushButton, "OK", 10, 40, 40, 14, CS_TABSTOP},
                                       {IDCANCEL, ControlKind::PushButton, "Cancel", 60, 40, 40, 14, CS_TABSTOP}}};
        // clang-format on
        return r;
    }();
    return resources;
}

}  // namespace

void WindowingTest::SetUp()
{
    AfxSetResources(&TestResources());
    AfxSetServices(&services);
}

void WindowingTest::TearDown()
{
    // Done before the fixture's services member is destroyed.
    AfxSetServices(nullptr);
    AfxSetResources(&TovarinResources());
}

void WindowingTest::Show(CFormView& view)
{
    ASSERT_TRUE(view.Create(nullptr, AFX_IDW_PANE_FIRST));
    view.ShowWindow(SW_SHOW);
    services.ProcessEvents();
}
