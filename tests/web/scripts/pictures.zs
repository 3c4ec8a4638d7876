# The Horizon and the Sky Map, for comparing the page's pictures with the native program's.
type "1"
pass 2
snap horizon.png
key Esc
type "3"
pass 2
snap map.png
key Esc
