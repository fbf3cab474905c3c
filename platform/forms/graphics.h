// Colours of the headless forms: a TColor is 0x00BBGGRR as on the original
// platform; system colours are the negative constants a renderer resolves.
// Only the colours the system's forms name are listed.
#pragma once

#include <cstdint>

using TColor = int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
inline constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);
inline constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
inline constexpr TColor clInactiveBorder = static_cast<TColor>(0xFF00000B);
inline constexpr TColor clHighlight = static_cast<TColor>(0xFF00000D);
inline constexpr TColor clHighlightText = static_cast<TColor>(0xFF00000E);
inline constexpr TColor clMenu = static_cast<TColor>(0xFF000004);
inline constexpr TColor cl3DLight = static_cast<TColor>(0xFF000016);
// The control's usual colour (what the renderer leaves alone).
inline constexpr TColor clDefault = 0x20000000;

// True for the system colours; their index is the low byte.
inline bool IsSystemColor(TColor c) { return (static_cast<uint32_t>(c) & 0xFF000000u) == 0xFF000000u; }
