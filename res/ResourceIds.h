/*
 * Fixes the numbers by which the resource builders and the code that uses the resources refer to
 * the same template, control or command. A number is unique only within its kind, and a control id
 * only within its dialog.
 */
#pragma once
// Resource, control and command ids.

// Templates, menus, toolbars, icons, cursors.
constexpr unsigned IDR_MAINFRAME = 128;  // menu, accelerators, toolbar, icon, document string
constexpr unsigned IDD_ABOUTBOX = 100;
constexpr unsigned IDD_TOVARIN_FORM = 101;
// The About template writes this number as the text "129", so the two have to change together.
constexpr unsigned IDR_ABOUT_ICON = 129;
constexpr unsigned IDC_HAND_CURSOR = 131;
constexpr unsigned IDD_GUIDE = 132;
constexpr unsigned IDD_ZOOM_LIMIT = 133;
constexpr unsigned IDC_OPEN_HAND_CURSOR = 134;
constexpr unsigned IDD_EFFECT = 135;
constexpr unsigned IDD_VOICE = 136;

// Controls of the form (template 101).
constexpr unsigned IDC_ENTER = 1000;
constexpr unsigned IDC_TEMPO_SLIDER = 1001;
constexpr unsigned IDC_TEMPO_TEXT = 1002;
constexpr unsigned IDC_DATA_SPIN = 1003;
constexpr unsigned IDC_DATA_EDIT = 1004;
constexpr unsigned IDC_AUTO = 1005;

// Controls of the effect dialog (template 135).
constexpr unsigned IDC_REVERB_SLIDER = 1001;
// 1001, 1003 and 1004 are the form's ids as well, so a control has to be looked up through its own
// dialog.
constexpr unsigned IDC_CHORD_SPIN = 1003;
constexpr unsigned IDC_CHORD_EDIT = 1004;
constexpr unsigned IDC_MOD_SLIDER = 1006;
constexpr unsigned IDC_CHORUS_SLIDER = 1007;
constexpr unsigned IDC_MOD_TEXT = 1008;
constexpr unsigned IDC_REVERB_TEXT = 1009;
constexpr unsigned IDC_CHORUS_TEXT = 1011;

// The guide's Next button (template 132).
constexpr unsigned IDC_NEXT = 1000;

// Commands.
constexpr unsigned ID_RESET_VIEW = 32771;
constexpr unsigned ID_SCALE_JPN = 32772;
constexpr unsigned ID_SCALE_DOR = 32773;
constexpr unsigned ID_SCALE_OKI = 32774;
constexpr unsigned ID_SCALE_GYP = 32775;
constexpr unsigned ID_SCALE_C = 32776;
// The guide ids are not consecutive: pages 1 to 3 are 32777 to 32779, pages 4 to 8 are 32787 to
// 32791. ID_GUIDE_4 - ID_GUIDE_1 is 10, not 3, so a page number cannot be had by one subtraction.
constexpr unsigned ID_GUIDE_1 = 32777;
constexpr unsigned ID_GUIDE_2 = 32778;
constexpr unsigned ID_GUIDE_3 = 32779;
// The scale ids have a gap too: 32777 to 32779 between ID_SCALE_C and this one belong to the
// guide.
constexpr unsigned ID_SCALE_JPN2 = 32780;
constexpr unsigned ID_SCALE_JPN3 = 32781;
constexpr unsigned ID_AUTO_11 = 32782;
constexpr unsigned ID_AUTO_31 = 32783;
constexpr unsigned ID_AUTO_41 = 32784;
constexpr unsigned ID_EFFECT = 32785;
constexpr unsigned ID_VOICE = 32786;
constexpr unsigned ID_GUIDE_4 = 32787;
constexpr unsigned ID_GUIDE_5 = 32788;
constexpr unsigned ID_GUIDE_6 = 32789;
constexpr unsigned ID_GUIDE_7 = 32790;
constexpr unsigned ID_GUIDE_8 = 32791;
