// The view's message map: every message and command the view handles, with its handler.
#include "core/TovarinView.h"
#include "res/ResourceIds.h"

// Pairs with DECLARE_DYNCREATE in the class, so the framework can create the view from its runtime
// class through the default constructor. In the map below, a message without a matching entry goes
// on to CFormView's own map.
IMPLEMENT_DYNCREATE(CTovarinView, CFormView)

BEGIN_MESSAGE_MAP(CTovarinView, CFormView)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER_FN(OnHoldTimer)
    ON_WM_RBUTTONDOWN()
    ON_BN_CLICKED(IDC_ENTER, OnEnter)
    ON_NOTIFY(UDN_DELTAPOS, IDC_DATA_SPIN, OnDeltaposSpin)
    ON_WM_HSCROLL()
    ON_COMMAND(ID_RESET_VIEW, OnResetView)
    ON_COMMAND(ID_SCALE_C, OnScaleC)
    ON_COMMAND(ID_SCALE_JPN, OnScaleJpn)
    ON_COMMAND(ID_SCALE_JPN2, OnScaleJpn2)
    ON_COMMAND(ID_SCALE_JPN3, OnScaleJpn3)
    ON_COMMAND(ID_SCALE_DOR, OnScaleDor)
    ON_COMMAND(ID_SCALE_OKI, OnScaleOki)
    ON_COMMAND(ID_SCALE_GYP, OnScaleGyp)
END_MESSAGE_MAP()
