# Printout 1100: the page a sheet prints on. The place holder 1 takes the
# cell pane, the caption 'sNam' the sheet's name in the top margin and the
# page number 'pNum' sits in the bottom margin; the document sizes and places
# each from the print preferences (the sizes here are those of US Letter with
# one-inch margins).
resource 'PPob' 1100 {
    int16 2
    type 'objd' sized32 {
        type 'prnt'
        int32 'prnt' int16 612 int16 792 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
        int32 612 int32 792 int32 0 int32 0 int32 1 int32 1 int8 0
    }
    type 'begs'
        type 'objd' sized32 {
            type 'plhd'
            int32 1 int16 468 int16 648 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 72 int32 72 int32 0
            int32 468 int32 648 int32 0 int32 0 int32 1 int32 1 int8 0
        }
        type 'objd' sized32 {
            type 'capt'
            int32 'sNam' int16 468 int16 14 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 72 int32 29 int32 0
            pstring "" int16 1100
        }
        type 'objd' sized32 {
            type 'PNuT'
            int32 'pNum' int16 468 int16 14 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 72 int32 749 int32 0
            pstring "" int16 1100
        }
    type 'ends'
    type 'end.'
}

# The header and footer: Helvetica 10, black, centred.
resource 'Txtr' 1100 {
    int16 10 int16 0 int16 1 int16 1  int16 0 int16 0 int16 0  int16 0 pstring "Helvetica"
}
