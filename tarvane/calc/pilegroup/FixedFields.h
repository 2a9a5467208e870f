#pragma once
// The engine deck's fixed-width fields written without printf: "%05d" and "%10.4E" / "%10.3E", byte
// for byte as the C library writes them in the C locale (std::to_chars rounds the exact binary value
// to the nearest decimal, ties to even, as printf does). A deck has some 600 lines and the pile-group
// method writes one per engine run, so the formatting is a sizeable part of a run: the Put forms
// write at a position of a buffer that the caller sized (at most 16 characters a field) and return
// the position after the field.

#include <string>

// "%05d": five columns, zeros after the sign.
char* PutInt05(char* p, int value);
// "%10.<decimals>E": exponent form with a two-digit exponent at least, right-aligned in ten columns.
char* PutExp10(char* p, double value, int decimals);

void AppendInt05(std::string& out, int value);
void AppendExp10(std::string& out, double value, int decimals);
