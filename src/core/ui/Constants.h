// Numbers the windows of the program speak in: colours, key codes, shift masks,
// mouse buttons, message box flags and answers, unload modes.
#pragma once

#include <QColor>

#include <cstdint>

namespace ui {

// ---- colours --------------------------------------------------------------
// A colour is a number with red in the low byte (0x00BBGGRR). Numbers with the
// high bit set name a system colour (0x80000000 + index), resolved when drawn.
using Color = std::uint32_t;

constexpr Color RGB(int r, int g, int b)
{
    return Color(r & 0xFF) | (Color(g & 0xFF) << 8) | (Color(b & 0xFF) << 16);
}

constexpr Color vbBlack = 0x000000;
constexpr Color vbWhite = 0xFFFFFF;
constexpr Color vbRed = 0x0000FF;
constexpr Color vbGreen = 0x00FF00;
constexpr Color vbBlue = 0xFF0000;
constexpr Color vbYellow = 0x00FFFF;

constexpr Color vbScrollBars = 0x80000000;
constexpr Color vbDesktop = 0x80000001;
constexpr Color vbActiveTitleBar = 0x80000002;
constexpr Color vbInactiveTitleBar = 0x80000003;
constexpr Color vbMenuBar = 0x80000004;
constexpr Color vbWindowBackground = 0x80000005;
constexpr Color vbWindowFrame = 0x80000006;
constexpr Color vbMenuText = 0x80000007;
constexpr Color vbWindowText = 0x80000008;
constexpr Color vbTitleBarText = 0x80000009;
constexpr Color vbActiveBorder = 0x8000000A;
constexpr Color vbInactiveBorder = 0x8000000B;
constexpr Color vbApplicationWorkspace = 0x8000000C;
constexpr Color vbHighlight = 0x8000000D;
constexpr Color vbHighlightText = 0x8000000E;
constexpr Color vbButtonFace = 0x8000000F;
constexpr Color vbButtonShadow = 0x80000010;
constexpr Color vbGrayText = 0x80000011;
constexpr Color vbButtonText = 0x80000012;
constexpr Color vbInactiveCaptionText = 0x80000013;
constexpr Color vb3DHighlight = 0x80000014;
constexpr Color vb3DDKShadow = 0x80000015;
constexpr Color vb3DLight = 0x80000016;
constexpr Color vbInfoText = 0x80000017;
constexpr Color vbInfoBackground = 0x80000018;

// The colour a number stands for now (system colours from the application palette).
QColor toQColor(Color c);
// The plain number of a colour (never a system colour).
Color fromQColor(const QColor& c);

// ---- key codes ------------------------------------------------------------
// KeyPress gets the character code (8 Backspace, 13 Enter, 27 Esc, 32 blank).
// KeyDown and KeyUp get the key code below and the shift state.
enum KeyCode : int {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13,
    vbKeyLineFeed = 10, // the character Ctrl+Enter types
    vbKeyShift = 16, vbKeyControl = 17,
    vbKeyMenu = 18, vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34,
    vbKeyEnd = 35, vbKeyHome = 36, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39,
    vbKeyDown = 40, vbKeyInsert = 45, vbKeyDelete = 46,
    vbKey0 = 48, vbKey9 = 57, vbKeyA = 65, vbKeyZ = 90,
    vbKeyF1 = 112, vbKeyF2, vbKeyF3, vbKeyF4, vbKeyF5, vbKeyF6, vbKeyF7, vbKeyF8, vbKeyF9,
    vbKeyF10, vbKeyF11, vbKeyF12
};

enum ShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
enum MouseButton : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

// The key code that typing a character presses (letters give their capital).
int keyCodeOfChar(int ch);

// ---- mouse pointers -------------------------------------------------------
enum MousePointer : int { vbDefault = 0, vbArrow = 1, vbCrosshair = 2, vbIbeam = 3,
    vbHourglass = 11, vbNoDrop = 12, vbArrowHourglass = 13, vbSizeAll = 15, vbCustom = 99 };

// ---- message boxes --------------------------------------------------------
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
    vbRetryCancel = 5, vbCritical = 16, vbQuestion = 32, vbExclamation = 48,
    vbInformation = 64, vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5,
    vbYes = 6, vbNo = 7 };

// ---- forms ----------------------------------------------------------------
// Why a form is being closed, as Form_QueryUnload receives it.
enum UnloadMode : int {
    vbFormControlMenu = 0, // the close box or the window menu
    vbFormCode = 1,        // Unload from code
    vbAppWindows = 2,      // the desktop session ends
    vbAppTaskManager = 3,  // another program closes it
    vbFormMDIForm = 4,     // the main window is closing
    vbFormOwner = 5
};
enum ShowMode : int { vbModeless = 0, vbModal = 1 };
enum WindowState : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

// Check box values.
enum CheckValue : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

// Twips: 15 to a pixel.
constexpr int TwipsPerPixel = 15;
constexpr int toPixels(int twips) { return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15); }
constexpr int toTwips(int pixels) { return pixels * TwipsPerPixel; }

} // namespace ui
