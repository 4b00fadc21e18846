/*
 * Defines the shared homepage pointer from a macro set at build time.
 */
#include "core/Homepage.h"

const char* const kHomepageUrl = TOVARIN_HOMEPAGE_URL;
