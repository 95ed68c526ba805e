// Forced into every commandlab file but the terminal backend's: curses' own declarations of
// these names stop the build, so no layer above the backend can use curses, even where the
// program links it.
#pragma GCC poison initscr newterm endwin setupterm
