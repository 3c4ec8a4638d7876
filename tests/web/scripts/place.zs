# The Location menu and the Positions table at a place by name, whose zone is a named one.
key Tab
key Tab
key Tab
key Tab
key Enter
text location.txt
key Esc
type "9"
text positions.txt
key Esc
