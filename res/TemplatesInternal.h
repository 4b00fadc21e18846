/*
 * Declares the builders that the resource files define and the resource table calls; each takes no
 * arguments and returns its result by value, so they can be called in any order.
 */
#pragma once
// One builder per resource, gathered by TovarinResources().
#include "platform/Resources.h"
#include "platform/Translation.h"

DialogTemplate FormTemplate();
DialogTemplate AboutTemplate();
DialogTemplate GuideTemplate();
DialogTemplate ZoomLimitTemplate();
DialogTemplate EffectTemplate();
DialogTemplate VoiceTemplate();
std::vector<MenuItem> MainMenu();
std::vector<Accelerator> MainAccelerators();
Toolbar MainToolbar();
std::map<UINT, std::string> StringTable();
PixelArt MainIcon();
PixelArt AboutIcon();
CursorResource HandCursor();
CursorResource OpenHandCursor();
