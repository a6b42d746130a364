#pragma once
// The four ways the blocks can be swiped, numbered as the neighbour slots of a tile; None is never
// passed to a move. Upper is +y on the board, Right is +x.

enum class Direction { Upper = 0, Left = 1, Right = 2, Lower = 3, None = 4 };
