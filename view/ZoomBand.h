#pragma once
// The rubber-band step that ends every mouse move of the view.
#include "platform/framework/Geometry.h"

class CTovarinView;

// While a drag holds the capture and the point is on the picture, the band follows the point.
void FollowZoomBand(CTovarinView& view, CPoint point);
