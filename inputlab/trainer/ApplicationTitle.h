// The application's title, in one place for the window's boxes, the browser page and the
// messages about the record.
#pragma once

// Shown on the taskbar and as the caption of the application's message boxes.
inline constexpr char applicationTitle[] = "Лабораторная работа";
