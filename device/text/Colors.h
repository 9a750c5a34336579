#pragma once
// Colours as 0x00BBGGRR values (blue in the high byte, red in the low byte) and their named constants.
#include <QColor>
#include <QtGlobal>

using TColor = quint32;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

// System colours, fixed to the values of the usual light desktop theme.
constexpr TColor clBtnFace = 0xF0F0F0;
constexpr TColor clBtnText = 0x000000;
constexpr TColor clBtnShadow = 0xA0A0A0;
constexpr TColor clBtnHighlight = 0xFFFFFF;
constexpr TColor cl3DLight = 0xE3E3E3;
constexpr TColor cl3DDkShadow = 0x696969;
constexpr TColor clWindow = 0xFFFFFF;
constexpr TColor clWindowText = 0x000000;
constexpr TColor clWindowFrame = 0x646464;
constexpr TColor clGrayText = 0x6D6D6D;
constexpr TColor clHighlight = 0xD77800;
constexpr TColor clHighlightText = 0xFFFFFF;
constexpr TColor clHotLight = 0xCC6600;
constexpr TColor clInfoBk = 0xE1FFFF;
constexpr TColor clInfoText = 0x000000;
constexpr TColor clMenu = 0xF0F0F0;
constexpr TColor clMenuText = 0x000000;
constexpr TColor clActiveCaption = 0xD1B499;
constexpr TColor clCaptionText = 0x000000;
constexpr TColor clScrollBar = 0xC8C8C8;

// No colour (transparent) and the control's default colour.
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// 0x00BBGGRR to QColor: 0x0099FF is orange (255, 153, 0). clNone and clDefault give a transparent colour.
QColor ToQColor(TColor c);
// QColor back to 0x00BBGGRR (alpha dropped).
TColor FromQColor(const QColor& c);
