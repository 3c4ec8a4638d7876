#include "platform/headless/script.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/snapshot.h"
#include "platform/system.h"

namespace pc::detail {
namespace {

struct Command {
    enum Kind {
        key,
        ctrlBreak,
        close,
        mouseMove,
        press,
        release,
        pass,
        sleep,
        snap,
        text,
        attr,
        log
    };
    Kind kind = key;
    int line = 0;
    uint16_t keyWord = 0;  // key: the BIOS key word
    int x = 0;             // mouseMove: position; press, release: button bits; pass: count;
    int y = 0;             // sleep: milliseconds in x
    std::string path;      // snap, text, attr, log
};

Command valueCommand(Command::Kind kind, int line, int x, int y = 0) {
    Command command;
    command.kind = kind;
    command.line = line;
    command.x = x;
    command.y = y;
    return command;
}

Command keyCommand(int line, uint16_t keyWord) {
    Command command = valueCommand(Command::key, line, 0);
    command.keyWord = keyWord;
    return command;
}

Command fileCommand(Command::Kind kind, int line, std::string path) {
    Command command = valueCommand(kind, line, 0);
    command.path = std::move(path);
    return command;
}

struct KeyName {
    std::string_view name;
    uint16_t word;
};

constexpr uint16_t extended(uint8_t scan) {
    return static_cast<uint16_t>(scan << 8);
}

constexpr KeyName kKeyNames[] = {
    {"Esc", 27},
    {"Enter", 13},
    {"Tab", 9},
    {"Backspace", 8},
    {"Up", extended(kScanUp)},
    {"Down", extended(kScanDown)},
    {"Left", extended(kScanLeft)},
    {"Right", extended(kScanRight)},
    {"Home", extended(kScanHome)},
    {"End", extended(kScanEnd)},
    {"PgUp", extended(kScanPgUp)},
    {"PgDn", extended(kScanPgDn)},
    {"Ins", extended(kScanIns)},
    {"Del", extended(kScanDel)},
    {"F1", extended(59)},
    {"F2", extended(60)},
    {"F3", extended(61)},
    {"F4", extended(62)},
    {"F5", extended(63)},
    {"F6", extended(64)},
    {"F7", extended(65)},
    {"F8", extended(66)},
    {"F9", extended(67)},
    {"F10", extended(68)},
    {"CtrlF1", extended(kScanCtrlF1)},
};

// Splits a line into words; a word in double quotes may hold blanks, \" and \\. A '#' outside
// quotes starts a comment.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::vector<bool>& quoted) {
    size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++at;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word;
            ++at;
            while (at < line.size() && line[at] != '"') {
                if (line[at] == '\\' && at + 1 < line.size()) ++at;
                word += line[at++];
            }
            if (at >= line.size()) return false;
            ++at;
            words.push_back(std::move(word));
            quoted.push_back(true);
        } else {
            const size_t start = at;
            while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r')
                ++at;
            words.emplace_back(line.substr(start, at - start));
            quoted.push_back(false);
        }
    }
    return true;
}

std::optional<int> number(const std::string& word) {
    int value = 0;
    const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (fault != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// Button letters L, R, M in any order as the driver's button bits.
std::optional<int> buttons(const std::string& word) {
    int bits = 0;
    for (char c : word) {
        const int bit = c == 'L' ? 1 : c == 'R' ? 2 : c == 'M' ? 4 : 0;
        if (bit == 0 || (bits & bit) != 0) return std::nullopt;
        bits |= bit;
    }
    if (bits == 0) return std::nullopt;
    return bits;
}

class Script final : public InputSource {
  public:
    explicit Script(std::vector<Command> commands) : commands_(std::move(commands)) {}

    void poll(Poll why) override {
        advance(why);
        if (isQuiet(why)) readsAtLastQuiet_ = mouseReads;
    }

  private:
    enum class Awaiting { nothing, key, mouse };

    void advance(Poll why) {
        if (logCommand_ && takeEventLogFault()) cannotWrite(commands_[*logCommand_]);
        // The next input arrives at a later look than the one that took the last: a key typed
        // after a click does not land in the same instant as the click's release.
        const bool inputJustTaken = awaiting_ != Awaiting::nothing;
        for (;;) {
            if (!eventTaken(why)) return;
            if (next_ >= commands_.size()) {
                if (isQuiet(why)) finish();
                return;
            }
            const Command& command = commands_[next_];
            switch (command.kind) {
                case Command::key:
                    if (inputJustTaken) return;
                    ++next_;
                    pushKey(command.keyWord);
                    awaiting_ = Awaiting::key;
                    return;
                case Command::ctrlBreak:
                    if (inputJustTaken) return;
                    ++next_;
                    detail::ctrlBreak();
                    return;
                case Command::close:
                    if (inputJustTaken) return;
                    ++next_;
                    detail::closeRequest();
                    return;
                case Command::mouseMove:
                case Command::press:
                case Command::release:
                    // A mouse change arrives between the program's rounds of reading the
                    // driver, so that every read of one round sees the same buttons.
                    if (inputJustTaken || !betweenMouseRounds(why)) return;
                    ++next_;
                    deliverMouse(command);
                    return;
                case Command::sleep:
                    ++next_;
                    passTime(int64_t{command.x} * 1000);
                    continue;
                case Command::log:
                    ++next_;
                    logCommand_ = next_ - 1;
                    if (!setEventLog(command.path)) cannotWrite(command);
                    continue;
                case Command::snap:
                case Command::text:
                case Command::attr:
                    if (!isQuiet(why)) return;
                    ++next_;
                    takeSnapshot(command);
                    continue;
                case Command::pass:
                    if (!passTarget_)
                        passTarget_ = machine().displayPasses + static_cast<uint64_t>(command.x);
                    if (machine().displayPasses >= *passTarget_) {
                        passTarget_.reset();
                        ++next_;
                        continue;
                    }
                    if (why == Poll::inputWait) stalled(command);
                    return;
            }
        }
    }

    static bool betweenMouseRounds(Poll why) { return why == Poll::keyTest || isQuiet(why); }

    // The program waits and has not read the mouse since it last waited: it will not see a
    // mouse change, which therefore counts as taken.
    bool waitsWithoutMouse(Poll why) const {
        return isQuiet(why) && mouseReads == readsAtLastQuiet_;
    }

    // Whether the last event delivered has been taken by the program: a key when it has been
    // read; a mouse change when the program has read the driver and then tests the keyboard or
    // waits, or when it waits without reading the driver at all.
    bool eventTaken(Poll why) {
        switch (awaiting_) {
            case Awaiting::nothing:
                return true;
            case Awaiting::key:
                // A program that waits for a button's release with the key still unread takes
                // the key after the release, which may therefore come.
                if (!keyBufferEmpty() && !(why == Poll::inputWait && mouseButtonsDown() != 0)) {
                    return false;
                }
                break;
            case Awaiting::mouse:
                if (mouseReads != readsAtDelivery_ ? !betweenMouseRounds(why)
                                                   : !waitsWithoutMouse(why)) {
                    return false;
                }
                break;
        }
        awaiting_ = Awaiting::nothing;
        return true;
    }

    void deliverMouse(const Command& command) {
        if (command.kind == Command::mouseMove) {
            mouseMoveTo(command.x, command.y);
        } else if (command.kind == Command::press) {
            mouseButtons(mouseButtonsDown() | command.x);
        } else {
            mouseButtons(mouseButtonsDown() & ~command.x);
        }
        awaiting_ = Awaiting::mouse;
        readsAtDelivery_ = mouseReads;
    }

    void takeSnapshot(const Command& command) {
        bool written = false;
        if (command.kind == Command::snap) written = writeScreenPng(command.path);
        if (command.kind == Command::text) written = writeTextDump(command.path);
        if (command.kind == Command::attr) written = writeAttributeDump(command.path);
        if (!written) cannotWrite(command);
    }

    // A file the script names for writing (a snapshot, a dump, the event log) cannot be
    // written: the run fails with status 2, the line named.
    [[noreturn]] static void cannotWrite(const Command& command) {
        std::fprintf(stderr, "zentar: script line %d: cannot write '%s'\n", command.line,
                     command.path.c_str());
        terminate(2);
    }

    [[noreturn]] void stalled(const Command& command) {
        std::fprintf(stderr,
                     "zentar: script line %d: 'pass' waits for a display pass, but the program "
                     "waits for input\n",
                     command.line);
        terminate(2);
    }

    [[noreturn]] void finish() {
        std::fputs("script ended\n", stderr);
        terminate(3);
    }

    std::vector<Command> commands_;
    size_t next_ = 0;
    Awaiting awaiting_ = Awaiting::nothing;
    uint64_t readsAtDelivery_ = 0;   // mouse reads when the last mouse change was delivered
    uint64_t readsAtLastQuiet_ = 0;  // mouse reads at the last quiet point
    std::optional<uint64_t> passTarget_;
    std::optional<size_t> logCommand_;  // the log command that opened the event log
};

bool parseKey(const std::string& word, bool quoted, std::vector<Command>& commands, int line) {
    if (quoted) {
        if (word.size() != 1) return false;
        commands.push_back(keyCommand(line, static_cast<uint8_t>(word[0])));
        return true;
    }
    if (word == "CtrlBreak") {
        commands.push_back(valueCommand(Command::ctrlBreak, line, 0));
        return true;
    }
    for (const KeyName& key : kKeyNames) {
        if (key.name == word) {
            commands.push_back(keyCommand(line, key.word));
            return true;
        }
    }
    const std::optional<int> code = number(word);
    if (!code || *code < 0 || *code > 255) return false;
    commands.push_back(keyCommand(line, static_cast<uint16_t>(*code)));
    return true;
}

// Parses one line into commands; returns an empty text, or what is wrong with it.
std::string parseLine(std::string_view text, int line, std::vector<Command>& commands) {
    std::vector<std::string> words;
    std::vector<bool> quoted;
    if (!splitWords(text, words, quoted)) return "a quoted word has no closing quote";
    if (words.empty()) return {};
    const std::string& verb = words[0];
    const size_t arguments = words.size() - 1;
    auto want = [&](size_t count) { return arguments == count; };

    if (verb == "key") {
        if (!want(1) || !parseKey(words[1], quoted[1], commands, line)) {
            return "'key' takes a key name, one character in quotes, or a code 0..255";
        }
    } else if (verb == "type") {
        if (!want(1) || !quoted[1]) return "'type' takes a text in quotes";
        for (char c : words[1]) commands.push_back(keyCommand(line, static_cast<uint8_t>(c)));
    } else if (verb == "mouse") {
        const std::optional<int> x = arguments == 2 ? number(words[1]) : std::nullopt;
        const std::optional<int> y = arguments == 2 ? number(words[2]) : std::nullopt;
        if (!x || !y) return "'mouse' takes two whole numbers, X and Y";
        commands.push_back(valueCommand(Command::mouseMove, line, *x, *y));
    } else if (verb == "press" || verb == "release" || verb == "click") {
        const std::optional<int> bits = want(1) ? buttons(words[1]) : std::nullopt;
        if (!bits) return "'" + verb + "' takes buttons L, R, M or a chord such as LR";
        if (verb != "release") commands.push_back(valueCommand(Command::press, line, *bits));
        if (verb != "press") commands.push_back(valueCommand(Command::release, line, *bits));
    } else if (verb == "close") {
        if (!want(0)) return "'close' takes nothing";
        commands.push_back(valueCommand(Command::close, line, 0));
    } else if (verb == "pass") {
        const std::optional<int> count = arguments == 0 ? 1
                                         : want(1)      ? number(words[1])
                                                        : std::nullopt;
        if (!count || *count < 1) return "'pass' takes a count of 1 or more";
        commands.push_back(valueCommand(Command::pass, line, *count));
    } else if (verb == "sleep") {
        const std::optional<int> ms = want(1) ? number(words[1]) : std::nullopt;
        if (!ms || *ms < 0) return "'sleep' takes milliseconds, 0 or more";
        commands.push_back(valueCommand(Command::sleep, line, *ms));
    } else if (verb == "snap" || verb == "text" || verb == "attr" || verb == "log") {
        if (!want(1) || words[1].empty()) return "'" + verb + "' takes a file name";
        const Command::Kind kind = verb == "snap"   ? Command::snap
                                   : verb == "text" ? Command::text
                                   : verb == "attr" ? Command::attr
                                                    : Command::log;
        commands.push_back(fileCommand(kind, line, words[1]));
    } else {
        return "unknown command '" + verb + "'";
    }
    return {};
}

// What makes a line no line of a script: a character no text holds, or its length.
std::string lineFault(std::string_view text) {
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if ((code < 0x20 && c != '\t' && c != '\r') || code == 0x7F) {
            return "not text (a character of code " + std::to_string(code) + ")";
        }
    }
    if (text.size() > kLongestScriptLine) {
        return "longer than " + std::to_string(kLongestScriptLine) + " characters";
    }
    return {};
}

// Calls `check` with each line of the text and its number until one gives a fault; returns
// that line's number and fault, or 0 and no fault.
template <typename Check>
std::pair<int, std::string> firstFaultyLine(std::string_view text, Check check) {
    int line = 1;
    for (size_t start = 0; start <= text.size(); ++line) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string fault = check(text.substr(start, end - start), line, end);
        if (!fault.empty()) return {line, std::move(fault)};
        start = end + 1;
    }
    return {0, {}};
}

}  // namespace

std::unique_ptr<InputSource> loadScript(std::string_view text, std::string_view origin,
                                        std::string& error) {
    // The whole script is checked to be text before any line is read as a command, so that a
    // binary input is refused as such even where its first line happens to look like a word.
    auto [line, fault] = firstFaultyLine(text, [](std::string_view lineText, int, size_t end) {
        std::string textFault = lineFault(lineText);
        if (textFault.empty() && end > kLongestScript) {
            textFault = "the script is longer than " + std::to_string(kLongestScript) + " bytes";
        }
        return textFault;
    });
    std::vector<Command> commands;
    if (fault.empty()) {
        std::tie(line, fault) =
            firstFaultyLine(text, [&commands](std::string_view lineText, int number, size_t) {
                return parseLine(lineText, number, commands);
            });
    }
    if (!fault.empty()) {
        error = std::string(origin) + " line " + std::to_string(line) + ": " + fault;
        return nullptr;
    }
    return std::make_unique<Script>(std::move(commands));
}

}  // namespace pc::detail
