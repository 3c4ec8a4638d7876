// Menu save files: named sets of menu settings kept in the program directory as
// programDirectory + saveFileName + ".mnu", 31 text lines: a comment, then one value a line. The
// default file (zentar.mnu) is read silently at every start-up.
#pragma once

#include <cstdio>
#include <string>

// The save dialogue, inside the pop-up window the main menu opened: asks for the file's name and
// a comment and writes the settings into a new file of the save's own beside the old one, made
// without following links and without a name until it is complete; it then takes the old file's
// place (and permissions). When that fails the old file stays as it was and an error is shown; a
// save that fails or is killed leaves no other file behind. A name that is a
// symbolic link is saved through: the file it leads to is replaced, the link stays.
void saveMenuSettings();

// With `startUp` 0 the restore dialogue, inside the pop-up window the main menu opened: asks for
// the file's name, reads the settings and shows the file's comment. With `startUp` 1 reads the
// file of the current saveFileName without a word; a missing file changes nothing, and one that
// is there but cannot be read (a directory, no permission) changes nothing either but is
// reported on the error output, with a key to wait for. Either way a restore sets updateMode to
// 0 (the system clock), and a file that ends before its last line ends the program.
void restoreMenuSettings(int startUp);

// Reads one line of the save file at `path` into `destination`: at most 79 characters, the rest
// of a longer line read and dropped, without its line end. At the end of the file (or on a read
// error) tells the user to delete the file and ends the program with status -1.
void readSaveLine(std::FILE* file, std::string& destination, const std::string& path);
