#pragma once
// The one place curses comes in: wide-character ncurses, and terminfo for the queries made
// before (or beside) curses. term.h names every capability as a lower-case macro (lines,
// columns, tab, ...): files that include this keep clear of those names.

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>
