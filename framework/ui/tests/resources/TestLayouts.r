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

# A movable modal dialog box: window data, then the default and cancel button IDs.
# Push buttons: pane data, value message, value, minimum, maximum, title, default.
resource 'PPob' 300 {
    int16 2
    type 'objd' sized32 {
        type 'dlog'
        int32 'DLOG' int16 4 int32 0  int16 150 int16 150 int16 240 int16 100
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "Ask"
        int32 'OK  ' int32 'Cncl'
    }
    type 'begs'
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 70 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 160 int32 70 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "OK" int8 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Cncl' int16 70 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 80 int32 70 int32 0
            int32 901 int32 0 int32 0 int32 0 pstring "Cancel" int8 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Xtra' int16 70 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 70 int32 0
            int32 'Xtra' int32 0 int32 0 int32 0 pstring "Other" int8 0
        }
    type 'ends'
    type 'end.'
}

# The one-number dialog: an edit field 'EdtF' (pane data, value message, text,
# text traits, maximum characters, key filter) with OK and Cancel.
resource 'PPob' 301 {
    int16 2
    type 'objd' sized32 {
        type 'dlog'
        int32 'DLOG' int16 4 int32 0  int16 150 int16 150 int16 240 int16 100
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "Number"
        int32 'OK  ' int32 'Cncl'
    }
    type 'begs'
        type 'objd' sized32 {
            type 'etxt'
            int32 'EdtF' int16 120 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 20 int32 0
            int32 'EdtF' pstring "" int16 0 int16 0 int8 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 70 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 160 int32 70 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "OK" int8 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Cncl' int16 70 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 80 int32 70 int32 0
            int32 901 int32 0 int32 0 int32 0 pstring "Cancel" int8 0
        }
    type 'ends'
    type 'end.'
}

# A dialog for the keyboard: a field and a pop-up (menu 1300) side by side, a
# check box and a disabled one, two radio buttons side by side in a radio group
# view (view data, then the button on), and OK listed before Cancel though it
# lies right of it. Check boxes and radio buttons: control pane data (value
# message, value, minimum, maximum, title).
resource 'PPob' 302 {
    int16 2
    type 'objd' sized32 {
        type 'dlog'
        int32 'DLOG' int16 4 int32 0  int16 150 int16 150 int16 300 int16 190
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "Keys"
        int32 'OK  ' int32 'Cncl'
    }
    type 'begs'
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 70 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 210 int32 150 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "OK" int8 0
        }
        type 'objd' sized32 {
            type 'etxt'
            int32 'EdtF' int16 120 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 16 int32 0
            int32 'EdtF' pstring "" int16 0 int16 0 int8 0
        }
        type 'objd' sized32 {
            type 'popb'
            int32 'Unit' int16 120 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 160 int32 16 int32 0
            int32 'Unit' int32 0 int32 0 int32 0 pstring ""
            int16 1300 int16 0 int16 1
        }
        type 'objd' sized32 {
            type 'cbox'
            int32 'Grid' int16 120 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 54 int32 0
            int32 'Grid' int32 0 int32 0 int32 1 pstring "Grid"
        }
        type 'objd' sized32 {
            type 'cbox'
            int32 'Dsbl' int16 120 int16 18 int8 1 int8 0  int8 0 int8 0 int8 0 int8 0  int32 160 int32 54 int32 0
            int32 'Dsbl' int32 0 int32 0 int32 1 pstring "Not now"
        }
        type 'objd' sized32 {
            type 'rgpv'
            int32 'Unts' int16 260 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 90 int32 0
            int32 260 int32 20 int32 0 int32 0 int32 1 int32 1 int8 0
            int32 'Pnts'
        }
        type 'begs'
            type 'objd' sized32 {
                type 'rdbt'
                int32 'Pnts' int16 110 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
                int32 'Pnts' int32 1 int32 0 int32 1 pstring "Points"
            }
            type 'objd' sized32 {
                type 'rdbt'
                int32 'Inch' int16 110 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 140 int32 0 int32 0
                int32 'Inch' int32 0 int32 0 int32 1 pstring "Inches"
            }
        type 'ends'
        type 'objd' sized32 {
            type 'push'
            int32 'Cncl' int16 70 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 130 int32 150 int32 0
            int32 901 int32 0 int32 0 int32 0 pstring "Cancel" int8 0
        }
    type 'ends'
    type 'end.'
}

# A stop alert: bounds, item list, stages; items: OK, Cancel, a text with ^0.
resource 'ALRT' 310 {
    int16 0 int16 0 int16 100 int16 320  int16 310  int16 0
}
resource 'DITL' 310 {
    count16minus1 {
        item { int32 0 int16 70 int16 230 int16 90 int16 310 int8 4 pstring "OK" align 2 }
        item { int32 0 int16 70 int16 140 int16 90 int16 220 int8 4 pstring "Cancel" align 2 }
        item { int32 0 int16 10 int16 70 int16 50 int16 310 int8 136 pstring "Could not open ^0." align 2 }
    }
}
