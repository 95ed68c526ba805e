#pragma once

// Shown on the taskbar and as the caption of the application's message boxes.
inline constexpr char applicationTitle[] = "Лабораторная работа";
