#pragma once
// The homepage the view shows and the guide opens: a build setting (TOVARIN_HOMEPAGE_URL).

extern const char* const kHomepageUrl;
