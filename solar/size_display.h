// The size comparison: two objects of the size-object table drawn side by side as filled discs
// to the same scale, with their diameters and the ratio of the two.
#pragma once

// Draws size objects `objectA` and `objectB` (0..28) on the open graphics screen, the larger
// filling the height or half the width less a margin, and returns when a key is pressed or a
// mouse chord made. The ratio is red when one of them is too small to draw to scale and shows as
// a single pixel.
void runSizeDisplay(int objectA, int objectB);
