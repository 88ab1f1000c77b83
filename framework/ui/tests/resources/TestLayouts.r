# Layouts for the framework's tests (see resources/README.md for the 'PPob' form).
# Pane data: id, width, height, visible, enabled, bound left/top/right/bottom,
# left, top (in the superview's image), user constant.
# View data after it: image width, height, scroll h, v, scroll unit h, v, reconcile.
# Table data after that: rows, columns, row height, column width, multiple
# geometry, selector (0 none, 1 single, 2 multiple), cell data size.

# A window-like view with a nested group holding a commander field with an
# attachment and a table, and panes bound to the edges.
resource 'PPob' 128 {
    int16 2
    type 'objd' sized32 {
        type 'view'
        int32 'root' int16 200 int16 100 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
        int32 200 int32 100 int32 0 int32 0 int32 1 int32 1 int8 0
    }
    type 'begs'
        type 'objd' sized32 {
            type 'view'
            int32 'grp ' int16 120 int16 80 int8 1 int8 1  int8 1 int8 1 int8 1 int8 1  int32 10 int32 10 int32 0
            int32 400 int32 300 int32 0 int32 0 int32 16 int32 16 int8 1
        }
        type 'begs'
            type 'objd' sized32 {
                type 'tfld'
                int32 'EdtF' int16 100 int16 20 int8 1 int8 1  int8 1 int8 1 int8 1 int8 0  int32 5 int32 5 int32 42
            }
            type 'begs'
                type 'objd' sized32 { type 'tatt' int32 812 int8 0 }
            type 'ends'
            type 'objd' sized32 {
                type 'tabv'
                int32 'list' int16 100 int16 40 int8 1 int8 1  int8 1 int8 1 int8 1 int8 1  int32 5 int32 30 int32 0
                int32 0 int32 0 int32 0 int32 0 int32 1 int32 12 int8 1
                int32 3 int32 1 int16 12 int16 100 int8 0 int8 2 int32 4
            }
            type 'objd' sized32 {
                type 'pane'
                int32 'hide' int16 30 int16 10 int8 0 int8 0  int8 0 int8 0 int8 0 int8 0  int32 5 int32 40 int32 0
            }
        type 'ends'
        type 'objd' sized32 {
            type 'pane'
            int32 'OK  ' int16 50 int16 20 int8 1 int8 1  int8 0 int8 0 int8 1 int8 1  int32 140 int32 70 int32 0
        }
    type 'ends'
    type 'end.'
}

# Text traits: 12-point bold Geneva-like, right-aligned, red.
resource 'Txtr' 130 {
    int16 12 int16 1 int16 -1 int16 1  int16 0xFFFF int16 0 int16 0  int16 3 pstring "Geneva"
}

# Window data: pane ID, window class (6 document), attributes (close box, resizable,
# zoomable, targetable), content left, top, width, height (global), minimum width,
# height, maximum width, height, standard width, height, user constant, title.
# Inside it: 'tpan' test panes whose user constant is their colour index; 'rght'
# stretches with the window.
resource 'PPob' 200 {
    int16 2
    type 'objd' sized32 {
        type 'wind'
        int32 'WIND' int16 6 int32 0x0D200000  int16 100 int16 100 int16 200 int16 120
        int16 120 int16 80 int16 400 int16 300  int16 300 int16 200  int32 7  pstring "Sheet"
    }
    type 'begs'
        type 'objd' sized32 {
            type 'tpan'
            int32 'left' int16 60 int16 40 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 10 int32 1
        }
        type 'objd' sized32 {
            type 'tpan'
            int32 'rght' int16 80 int16 40 int8 1 int8 1  int8 1 int8 1 int8 1 int8 1  int32 100 int32 10 int32 2
        }
    type 'ends'
    type 'end.'
}
