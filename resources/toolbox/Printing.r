# The Printing Manager's dialogs: page setup and print. Their pop-ups'
# menus (papers, destinations) are filled when the dialog opens. Items are
# listed as the dialog reads, so that Tab goes through them in that order;
# Cancel and OK (Print) come last.
# 'DLOG': bounds, procID 5 (movable modal), invisible, no close box, refCon,
# items ID, title. 'CNTL' pop-up: bounds, value, visible, title width,
# menu ID, procID 400, refCon, title.

resource 'DLOG' -8191 "Page Setup" {
    int16 0 int16 0 int16 178 int16 360 int16 5 int8 0 int8 0 int8 0 int8 0 int32 0 int16 -8191
    pstring "Page Setup"
}
resource 'DITL' -8191 {
    count16minus1 {
        item { int32 0 int16 21 int16 16 int16 37 int16 104 int8 136 pstring "Paper size:" align 2 }
        item { int32 0 int16 18 int16 108 int16 38 int16 342 int8 7 int8 2 int16 -8191 }
        item { int32 0 int16 42 int16 112 int16 58 int16 342 int8 136 pstring "" align 2 }
        item { int32 0 int16 70 int16 16 int16 86 int16 104 int8 136 pstring "Orientation:" align 2 }
        item { int32 0 int16 69 int16 108 int16 87 int16 208 int8 6 pstring "Portrait" align 2 }
        item { int32 0 int16 69 int16 216 int16 87 int16 342 int8 6 pstring "Landscape" align 2 }
        item { int32 0 int16 101 int16 16 int16 117 int16 104 int8 136 pstring "Scale (%):" align 2 }
        item { int32 0 int16 101 int16 112 int16 117 int16 160 int8 16 pstring "100" align 2 }
        item { int32 0 int16 138 int16 168 int16 160 int16 248 int8 4 pstring "Cancel" align 2 }
        item { int32 0 int16 138 int16 262 int16 160 int16 342 int8 4 pstring "OK" align 2 }
    }
}
resource 'CNTL' -8191 {
    int16 18 int16 108 int16 38 int16 342 int16 1 int8 1 int8 0 int16 0 int16 32000 int16 400 int32 0 pstring ""
}

resource 'DLOG' -8192 "Print" {
    int16 0 int16 0 int16 196 int16 380 int16 5 int8 0 int8 0 int8 0 int8 0 int32 0 int16 -8192
    pstring "Print"
}
resource 'DITL' -8192 {
    count16minus1 {
        item { int32 0 int16 21 int16 16 int16 37 int16 84 int8 136 pstring "Printer:" align 2 }
        item { int32 0 int16 18 int16 88 int16 38 int16 362 int8 7 int8 2 int16 -8192 }
        item { int32 0 int16 56 int16 16 int16 72 int16 84 int8 136 pstring "Copies:" align 2 }
        item { int32 0 int16 56 int16 92 int16 72 int16 132 int8 16 pstring "1" align 2 }
        item { int32 0 int16 88 int16 16 int16 104 int16 84 int8 136 pstring "Pages:" align 2 }
        item { int32 0 int16 87 int16 88 int16 105 int16 160 int8 6 pstring "All" align 2 }
        item { int32 0 int16 113 int16 88 int16 131 int16 160 int8 6 pstring "From:" align 2 }
        item { int32 0 int16 114 int16 166 int16 130 int16 206 int8 16 pstring "" align 2 }
        item { int32 0 int16 114 int16 216 int16 130 int16 238 int8 136 pstring "to:" align 2 }
        item { int32 0 int16 114 int16 244 int16 130 int16 284 int8 16 pstring "" align 2 }
        item { int32 0 int16 156 int16 188 int16 178 int16 268 int8 4 pstring "Cancel" align 2 }
        item { int32 0 int16 156 int16 282 int16 178 int16 362 int8 4 pstring "Print" align 2 }
    }
}
resource 'CNTL' -8192 {
    int16 18 int16 88 int16 38 int16 362 int16 1 int8 1 int8 0 int16 0 int16 32001 int16 400 int32 0 pstring ""
}
