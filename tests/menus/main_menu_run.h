// The main menu as the program runs it: with the shell's own save and restore dialogues.
#pragma once

#include "menus/main_menu.h"
#include "shell/menu_save_file.h"

inline int16_t runMainMenu() {
    static constexpr MenuFileDialogues kDialogues{saveMenuSettings, [] { restoreMenuSettings(0); }};
    return mainMenu(kDialogues);
}
