/*
 * Defines an inline Side() that returns the fixed value 2.
 */
#pragma once
inline int Side() { return 2; }
