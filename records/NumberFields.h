// Numbers in the fixed fields of the records' texts: time stamps, file names, escapes, digests
// and the class table. Written here digit by digit rather than by printf, whose machinery
// (floating point included) would otherwise go with every page.
#pragma once

#include <ctime>
#include <string>

namespace records {

enum class HexCase { Lower, Upper };

// Appends `value` in decimal, zeros before the digits up to `width` characters, the minus
// sign counted in them: what "%0*lld" writes.
void AppendDecimal(std::string& text, long long value, int width = 1);

// Appends `value` in hexadecimal, zeros before the digits up to `width`: what "%0*llx"
// ("%0*llX") writes.
void AppendHex(std::string& text, unsigned long long value, int width, HexCase letters);

// The year (four digits), month, day, hour, minute and second of `local` (two digits each),
// with the five `separators` between them in turn.
std::string DateAndTime(const std::tm& local, const char (&separators)[6]);

} // namespace records
