// A file written beside the one it replaces: it has no name until it is complete, so a program
// killed while it writes leaves nothing behind, and whatever lies at a name beside it (a link
// planted there, another program's new file) is never followed or shared.
#pragma once

#include <string>
#include <string_view>

namespace pc {

class ReplacingFile {
  public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // A file not put in place is dropped, and leaves nothing.
    ~ReplacingFile();

    // Starts the new file for `path` in the directory `path` lies in: a file without a name, or
    // where the file system cannot make one, a file under a hidden name of its own, created
    // exclusively (never through a link). False when the directory takes no new file.
    bool open(const std::string& path);
    // Appends `text`; false when it could not all be written (and from then on).
    bool write(std::string_view text);
    // Puts the file on the disk and gives it the name `path`, in place of the file there, whose
    // permissions it takes over. False when any of it failed: the old file is then as it was.
    bool putInPlace();

  private:
    int descriptor_ = -1;
    std::string path_;
    std::string temporary_;  // the hidden name, where the file system cannot make unnamed files
    bool failed_ = false;
};

}  // namespace pc
