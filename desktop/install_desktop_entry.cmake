# Run by `cmake --install`: installs the desktop entry with the installed program's full path, so
# that the desktop starts it even where its bin/ directory (~/.local/bin) joins the PATH only at
# the next login, and with its short start (-s): a start from the desktop has no title screen
# pauses to wait out. Given ZENTAR_DESKTOP_TEMPLATE, ZENTAR_DESKTOP_STAGING and ZENTAR_BINDIR.
if(IS_ABSOLUTE "${ZENTAR_BINDIR}")
    set(program "${ZENTAR_BINDIR}/zentar")
else()
    set(program "${CMAKE_INSTALL_PREFIX}/${ZENTAR_BINDIR}/zentar")
endif()
# The program as a quoted argument of Exec: a backslash, a double quote, a backquote and a dollar
# sign take a backslash, and the entry's own escaping doubles every backslash.
string(REPLACE "\\" "\\\\" quoted "${program}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "`" "\\`" quoted "${quoted}")
string(REPLACE "$" "\\$" quoted "${quoted}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
set(ZENTAR_EXEC "\"${quoted}\" -s")
# Staged under a name of this installation's own: two installations of one build may run at once.
string(MD5 installation "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(staged "${ZENTAR_DESKTOP_STAGING}/${installation}/zentar.desktop")
configure_file("${ZENTAR_DESKTOP_TEMPLATE}" "${staged}" @ONLY)
file(INSTALL "${staged}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${ZENTAR_DATADIR}/applications")
