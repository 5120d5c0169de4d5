"""The mini-games' shared numbers: what the art draws and what the scenes set, so the two always agree.

Interface pieces are drawn at 4 canvas units per picture pixel (a 1280x720 canvas over the 320x180 base).
"""

SCALE = 4  # canvas units per pixel

# ---- the boiler-room door lock: five pins, three picks
LOCK_PIN_TYPES = [1, 0, 2, 0, 1]          # index into LOCK_TYPES, pin by pin from the left
LOCK_TYPES = [4, 6, 7]                     # lock heights: where each kind of pin sets
LOCK_PICKS = [[0, 1, 2], [2, 3], [1, 3, 4]]  # the pins each pick lies under
LOCK_PICK_NAMES = ["hook", "rake", "half-diamond"]
LOCK_UNIT = 12                             # canvas units per height step (3 pixels)
LOCK_PIN_X0 = 80                           # pin 0's centre, from the panel's left edge
LOCK_PIN_STEP = 80                         # between pins
LOCK_SHEAR_Y = 200                         # the shear line: a key pin's top there sets it
LOCK_PICK_REST_Y = 64                      # a pick's bottom at height 0 (its top is 16 higher)
LOCK_PICK_X = 16
LOCK_MARKER_Y = 288
LOCK_PANEL = (480, 320)


def key_pin_length(lock_height):
    """A key pin's length so that it rests on the pick and its top meets the shear line when set."""
    return LOCK_SHEAR_Y - (LOCK_PICK_REST_Y + 16) - LOCK_UNIT * lock_height


def key_pin_offset(lock_height):
    """The lock type's offsetYPosition: key pins are placed by their top."""
    return LOCK_SHEAR_Y - LOCK_UNIT * lock_height


# ---- the corridor's circuit box: 3 columns of 5 tiles, the middle row must read 1 3 5
CIRCUIT_ANSWER = "135"
# Tile kinds: which edges of the tile its wire joins, and its part.
CIRCUIT_KINDS = {
    "1": ("LR", "fuse"), "3": ("LR", "switch"), "5": ("LR", "coil"),
    "2": ("LU", None), "4": ("LR", "gap"), "6": ("DR", None), "7": ("LD", "cut"), "8": ("UD", None),
    "9": ("", "burnt"),
}
# Column by column, bottom row first: each column holds its answer once.
CIRCUIT_COLUMNS = [["2", "4", "1", "8", "9"], ["6", "3", "4", "7", "8"], ["9", "2", "7", "5", "6"]]
CIRCUIT_TILE = 96
CIRCUIT_STEP = 104
# The wires lit on a win are 1, 3, 5, 6, 8 and 10 (the game's default); the others run to other rows.
CIRCUIT_WIRES = 11


def circuit_sprite_names():
    """Sprite names row by row (k = row x 3 + column): "tile_<name>_<column><row>", unique in the sheet."""
    names = []
    for r in range(5):
        for c in range(3):
            names.append("tile_%s_c%dr%d" % (CIRCUIT_COLUMNS[c][r], c, r))
    return names
