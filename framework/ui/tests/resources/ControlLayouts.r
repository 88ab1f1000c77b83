# Controls for the framework's tests (see resources/README.md for the 'PPob' form).
# Pane data: id, width, height, visible, enabled, bound left/top/right/bottom,
# left, top (in the superview's image), user constant.
# Control data after it: value message, value, minimum, maximum; control panes
# add their title.

# One of each control in a view, with a radio group view and a radio group
# attachment.
resource 'PPob' 200 {
    int16 2
    type 'objd' sized32 {
        type 'view'
        int32 'ctls' int16 400 int16 300 int8 1 int8 1  int8 1 int8 1 int8 1 int8 1  int32 0 int32 0 int32 0
        int32 400 int32 300 int32 0 int32 0 int32 1 int32 1 int8 0
    }
    type 'begs'
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 80 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 10 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "OK"
            int8 1
        }
        type 'objd' sized32 {
            type 'cbox'
            int32 'grid' int16 120 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 40 int32 0
            int32 'grid' int32 0 int32 0 int32 1 pstring "Print grid"
        }
        type 'objd' sized32 {
            type 'rgpv'
            int32 'rgv ' int16 120 int16 60 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 70 int32 0
            int32 120 int32 60 int32 0 int32 0 int32 1 int32 1 int8 0
            int32 'Show'
        }
        type 'begs'
            type 'objd' sized32 {
                type 'rdbt'
                int32 'Warn' int16 110 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
                int32 'Warn' int32 1 int32 0 int32 1 pstring "Ask"
            }
            type 'objd' sized32 {
                type 'rdbt'
                int32 'Show' int16 110 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 20 int32 0
                int32 'Show' int32 0 int32 0 int32 1 pstring "Show"
            }
            type 'objd' sized32 {
                type 'rdbt'
                int32 'Ignr' int16 110 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 40 int32 0
                int32 'Ignr' int32 0 int32 0 int32 1 pstring "Remove"
            }
        type 'ends'
        type 'objd' sized32 {
            type 'sbar'
            int32 'vScT' int16 16 int16 200 int8 1 int8 1  int8 0 int8 1 int8 1 int8 1  int32 300 int32 10 int32 0
            int32 0 int32 0 int32 0 int32 100 pstring ""
            int8 1
        }
        type 'objd' sized32 {
            type 'stxt'
            int32 'capt' int16 150 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 140 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring "Margins"
            int16 0
        }
        # Two radio buttons grouped by an attachment of the view that holds them.
        type 'objd' sized32 {
            type 'view'
            int32 'unit' int16 120 int16 40 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 150 int32 40 int32 0
            int32 120 int32 40 int32 0 int32 0 int32 1 int32 1 int8 0
        }
        type 'begs'
            type 'objd' sized32 { type 'radg' int16 2 int32 'inch' int32 'cent' }
            type 'objd' sized32 {
                type 'rdbt'
                int32 'inch' int16 110 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
                int32 'inch' int32 1 int32 0 int32 1 pstring "Inches"
            }
            type 'objd' sized32 {
                type 'rdbt'
                int32 'cent' int16 110 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 20 int32 0
                int32 'cent' int32 1 int32 0 int32 1 pstring "Centimetres"
            }
        type 'ends'
    type 'ends'
    type 'end.'
}

# A radio group naming a button its view does not hold.
resource 'PPob' 201 {
    int16 2
    type 'objd' sized32 {
        type 'view'
        int32 'unit' int16 120 int16 40 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
        int32 120 int32 40 int32 0 int32 0 int32 1 int32 1 int8 0
    }
    type 'begs'
        type 'objd' sized32 { type 'radg' int16 2 int32 'inch' int32 'gone' }
        type 'objd' sized32 {
            type 'rdbt'
            int32 'inch' int16 110 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
            int32 'inch' int32 1 int32 0 int32 1 pstring "Inches"
        }
    type 'ends'
    type 'end.'
}
