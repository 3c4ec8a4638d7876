# The Positions table, for comparing the page's precise sky with the native program's.
type "9"
text positions.txt
key Esc
