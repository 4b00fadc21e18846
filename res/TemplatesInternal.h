/*
 * Declares the functions that build the dialog templates, menu, accelerators, toolbar, strings,
 * icons and cursors, each returning its resource by value, so the caller owns what it receives.
 */
#pragma once
// One builder per resource, gathered by TovarinResources().
#include "platform/backend/Translation.h"
#include "platform/framework/Resources.h"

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
