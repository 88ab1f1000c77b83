# The demonstration program's menus and window (resources/README.md gives the forms).

resource 'MBAR' 128 {
    int16 3 int16 129 int16 130 int16 131
}

resource 'MENU' 129 {
    int16 129 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "File"
    pstring "Open\xC9" int8 0 int8 'O' int8 0 int8 0
    pstring "Close" int8 0 int8 'W' int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "Quit" int8 0 int8 'Q' int8 0 int8 0
    int8 0
}
resource 'Mcmd' 129 {
    int16 4 int32 3 int32 4 int32 0 int32 10
}

resource 'MENU' 130 {
    int16 130 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Edit"
    pstring "Undo" int8 0 int8 'Z' int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "Cut" int8 0 int8 'X' int8 0 int8 0
    pstring "Copy" int8 0 int8 'C' int8 0 int8 0
    pstring "Paste" int8 0 int8 'V' int8 0 int8 0
    pstring "Select All" int8 0 int8 'A' int8 0 int8 0
    int8 0
}
resource 'Mcmd' 130 {
    int16 6 int32 11 int32 0 int32 12 int32 13 int32 14 int32 16
}

# View: Gridlines follows the check box; Zoom opens menu 132, whose items send
# their synthetic commands and are marked after the pop-up button.
resource 'MENU' 131 {
    int16 131 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "View"
    pstring "Gridlines" int8 0 int8 'G' int8 0 int8 0
    pstring "Zoom" int8 0 int8 0x1B int8 132 int8 0
    int8 0
}
resource 'Mcmd' 131 {
    int16 2 int32 'Grid' int32 0
}

resource 'MENU' 132 {
    int16 132 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Zoom"
    pstring "50%" int8 0 int8 0 int8 0 int8 0
    pstring "75%" int8 0 int8 0 int8 0 int8 0
    pstring "100%" int8 0 int8 0 int8 0 int8 0
    pstring "150%" int8 0 int8 0 int8 0 int8 0
    pstring "200%" int8 0 int8 0 int8 0 int8 0
    int8 0
}

# Pane data: id, width, height, visible, enabled, bound left/top/right/bottom,
# left, top, user constant. View data after it: image width, height, scroll
# h, v, scroll unit h, v, reconcile. Control data after the pane's: value
# message, value, minimum, maximum; a control pane's title after that.
resource 'PPob' 128 {
    int16 2
    # A document window with close, grow and zoom boxes, shown at once, taking the target.
    type 'objd' sized32 {
        type 'wind'
        int32 'Demo' int16 6 int32 0x0DA00000
        int16 60 int16 70 int16 500 int16 360
        int16 320 int16 240 int16 32767 int16 32767 int16 0 int16 0
        int32 0 pstring "Quarterly figures.xls"
    }
    type 'begs'
        type 'objd' sized32 {
            type 'tgbx'
            int32 'Opts' int16 284 int16 160 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 16 int32 0
            int32 284 int32 160 int32 0 int32 0 int32 1 int32 1 int8 0
            pstring "Import options"
        }
        type 'begs'
            type 'objd' sized32 {
                type 'cbox'
                int32 'Grid' int16 250 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 14 int32 24 int32 0
                int32 'Grid' int32 1 int32 0 int32 1 pstring "Show gridlines"
            }
            type 'objd' sized32 {
                type 'rgpv'
                int32 'Sepr' int16 250 int16 44 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 14 int32 50 int32 0
                int32 250 int32 44 int32 0 int32 0 int32 1 int32 1 int8 0
                int32 'Tab '
            }
            type 'begs'
                type 'objd' sized32 {
                    type 'rdbt'
                    int32 'Tab ' int16 250 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
                    int32 0 int32 1 int32 0 int32 1 pstring "Tab separated"
                }
                type 'objd' sized32 {
                    type 'rdbt'
                    int32 'Comm' int16 250 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 24 int32 0
                    int32 0 int32 0 int32 0 int32 1 pstring "Comma separated"
                }
            type 'ends'
            type 'objd' sized32 {
                type 'popb'
                int32 'Zoom' int16 190 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 14 int32 114 int32 0
                int32 'Zoom' int32 3 int32 1 int32 5 pstring "Zoom:"
                int16 132 int16 50 int16 3
            }
        type 'ends'
        type 'objd' sized32 {
            type 'stxt'
            int32 'Labl' int16 284 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 196 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring "Text:"
            int16 0
        }
        # A text field: typing, selection, the Edit menu's commands.
        type 'objd' sized32 {
            type 'etxt'
            int32 'Text' int16 284 int16 22 int8 1 int8 1  int8 1 int8 0 int8 1 int8 0  int32 16 int32 218 int32 0
            int32 0 pstring "Naïve café totals, € 1 234,50 — type here"
            int16 0 int16 0 int8 0
        }
        type 'objd' sized32 {
            type 'pbar'
            int32 'Prog' int16 284 int16 14 int8 1 int8 1  int8 1 int8 0 int8 1 int8 0  int32 16 int32 290 int32 0
            int32 0 int32 40 int32 0 int32 100 pstring ""
            int8 0
        }
        # Moves the progress bar; it stays at the window's right edge.
        type 'objd' sized32 {
            type 'sbar'
            int32 'Scrl' int16 15 int16 346 int8 1 int8 1  int8 0 int8 1 int8 1 int8 1  int32 485 int32 0 int32 0
            int32 'Scrl' int32 40 int32 0 int32 100 pstring ""
            int8 1
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Cncl' int16 80 int16 24 int8 1 int8 1  int8 0 int8 0 int8 1 int8 1  int32 300 int32 320 int32 0
            int32 901 int32 0 int32 0 int32 1 pstring "Cancel"
            int8 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Open' int16 80 int16 24 int8 1 int8 1  int8 0 int8 0 int8 1 int8 1  int32 392 int32 320 int32 0
            int32 900 int32 0 int32 0 int32 1 pstring "Open"
            int8 1
        }
    type 'ends'
    type 'end.'
}
