// The field editors of the menus: each edits one value in place on the text screen, starting at
// the cursor, and returns the key that ended it: 13 Return (commit, next field), 9 Tab (next field,
// nothing typed), 27 Esc (commit what was typed and close the sub-menu).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyEsc = 27;

// One key or mouse chord as the menus read it: the left button is Tab, the right button Return,
// both together Esc (key codes 1, 2 and 3 act the same); anything else comes back unchanged, an
// extended key as 0 and then its scan code.
int readMenuKey();

// Digits with a leading sign; stores the number on Return or Esc once something was typed.
int editInteger(int16_t& target, int width);
// Digits with a leading sign and one decimal point; stores as editInteger does.
int editReal(double& target, int width);
// editReal and editInteger for a field from which a search by name starts: a letter typed
// before anything else (not the second code of an extended key) ends the editor, unchanged, and
// is returned. editRealOrLetter with `lettersEnd` false is editReal.
int editRealOrLetter(double& target, int width, bool lettersEnd = true);
int editIntegerOrLetter(int16_t& target, int width);
// Characters '0' to 'z'; Return always stores what was typed (nothing makes it empty), Esc only
// when something was typed.
int editFileName(std::string& target, int width);
// Characters blank to 'z'; stores as editFileName does.
int editText(std::string& target, int width);
// One answer, y or n, shown as "Yes" or "No "; the flag changes only when an answer was typed.
int editYesNo(int16_t& target);
// One sign, '+' or '-'; the character changes only when a sign was typed.
int editSign(char& target);

// The number at the start of `text` as the run-time's conversions read it: blanks skipped, an
// optional sign, then digits (and for a real a point and an exponent) up to the first character
// that does not fit; 0 when there is no number. Integers beyond 16 bits stop at the nearest end
// of the 16-bit range; decimalLong reads the same digits to 64 bits (and stops at the nearest
// end of that range), for readers that refuse a number too large for its field. Only decimal
// text is read: no hexadecimal, no "inf" or "nan"; a real too large for a double is infinite.
int16_t decimalInteger(std::string_view text);
int64_t decimalLong(std::string_view text);
double decimalReal(std::string_view text);
